/*
 * Exercises commands as plain objects: editing lists of them, reading and copying properties,
 * cloning, triggering, making widgets, and following an app catalog. Each test builds its commands
 * on a local QObject or QWidget that serves as window, changes them through public calls, and then
 * checks state, emitted signals or the created widget. Tests with a data function run one body
 * over many rows. The office home is pointed at a temporary directory before the first test, and
 * that directory lives as long as the test object.
 */
#include <corva/kapicommand.h>
#include <corva/kappcommand.h>
#include <corva/kautohidelistcommand.h>
#include <corva/kcommand.h>
#include <corva/klistcommand.h>
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/krbtabcommand.h>
#include <corva/kseparatorcommand.h>
#include <corva/kworkspaceapppanelcommand.h>
#include <corva/kxdoctemplatecontainercommand.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kdirs.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <functional>

class TstKCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void listOperations_data();
    void listOperations();
    void removeWithDestructDeletes();
    void outOfRangeAccess();

    void parserPropertiesReachState();
    void copyProperties();
    void copyPropertiesToNullIsIgnored();
    void listCopySharesChildren();
    void cloneKeepsClass_data();
    void cloneKeepsClass();

    void triggerOnlyWhenTriggerable();
    void apiCommandRunsHandler();

    void requestWidgetKinds_data();
    void requestWidgetKinds();

    void appCommandFollowsCatalog();
    void appCommandRunsApp();
    void autoHideListHidesWhenEmpty();

private:
    // A member rather than a local of initTestCase(), because the directory is removed when this
    // object is destroyed and the later tests still run against it.
    QTemporaryDir m_home;
};

namespace {
// Renders a list as "A,|,B": command object names, "|" for separators.
QString render(const KListCommand &list)
{
    QStringList parts;
    for (int i = 0; i < list.childCount(); ++i) {
        KCommand *child = list.childAt(i);
        // Separators are recognised first because the tests give them no object name and they
        // would otherwise appear as empty parts.
        parts << (KSeparatorCommand::isSeparator(child) ? QStringLiteral("|")
                                                        : child->objectName());
    }
    return parts.join(QLatin1Char(','));
}
} // namespace

void TstKCommand::initTestCase()
{
    // Checked before use, since an invalid temporary directory would give no usable path for the
    // office home.
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
}

void TstKCommand::listOperations_data()
{
    // Operations: aX append X; iN:X insert X at N; sN separator at N; rN remove index N;
    // c clear; dX delete X. Signals: +N:X inserted, -N removed, -N! removed and deleted.
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QString>("children");
    // The signals are expected in the order they are emitted, so a row fixes both the final
    // children and the way the list got there.
    QTest::addColumn<QString>("signalLog");

    QTest::newRow("append keeps order") << "aA aB aC"
                                        << "A,B,C"
                                        << "+0:A +1:B +2:C";
    QTest::newRow("insert at front") << "aA aB i0:C"
                                     << "C,A,B"
                                     << "+0:A +1:B +0:C";
    QTest::newRow("insert in the middle") << "aA aB i1:C"
                                          << "A,C,B"
                                          << "+0:A +1:B +1:C";
    // The signal reports where the command really landed: index 9 in a list of one child becomes
    // +1:B, not +9:B.
    QTest::newRow("insert past the end appends") << "aA i9:B"
                                                 << "A,B"
                                                 << "+0:A +1:B";
    // A negative index is treated like one past the end, so B lands at 1 and not in front of A.
    QTest::newRow("negative index appends") << "aA i-1:B"
                                            << "A,B"
                                            << "+0:A +1:B";
    // The refused second append emits nothing, so listeners do not see a child that was not added.
    QTest::newRow("same command twice is refused") << "aA aA"
                                                   << "A"
                                                   << "+0:A";
    QTest::newRow("separator is a child of its own") << "aA s1 aB"
                                                     << "A,|,B"
                                                     << "+0:A +1:| +2:B";
    // There is no "!" after -0: A leaves the list but stays alive, because the list does not own
    // it.
    QTest::newRow("remove takes the child out") << "aA aB r0"
                                                << "B"
                                                << "+0:A +1:B -0";
    QTest::newRow("remove out of range changes nothing") << "aA r3 r-1"
                                                         << "A"
                                                         << "+0:A";
    // Unlike ordinary commands, a separator made by insertSeparator() is deleted when it leaves,
    // hence the "!".
    QTest::newRow("removed separator is deleted") << "aA s1 r1"
                                                  << "A"
                                                  << "+0:A +1:| -1!";
    // A is deleted from outside with no call to the list. The list has to notice by itself and
    // report the removal with the destruct flag set.
    QTest::newRow("destroyed child leaves the list") << "aA aB dA"
                                                     << "B"
                                                     << "+0:A +1:B -0!";
    // Going from the end keeps the remaining indexes valid: B leaves at 2, the separator at 1 and
    // is deleted, A at 0. Removing from the front would log -0 three times.
    QTest::newRow("clear removes last first") << "aA s1 aB c"
                                              << ""
                                              << "+0:A +1:| +2:B -2 -1! -0";
    // Being removed leaves no trace that blocks a later append: with B now at 0, A comes back at
    // 1.
    QTest::newRow("removed command can come back") << "aA aB r0 aA"
                                                   << "B,A"
                                                   << "+0:A +1:B -0 +1:A";
}

// Plays the operations string step by step as a small script, logging the list's signals in the
// same notation the data rows use.
void TstKCommand::listOperations()
{
    QFETCH(QString, ops);
    QFETCH(QString, children);
    QFETCH(QString, signalLog);

    // Declared before the list, which is its child on the stack: locals are destroyed in reverse
    // order, so the list is gone before the window deletes its remaining children.
    QObject window;
    KListCommand list(&window, &window);
    // QPointer turns null when a command is deleted, while its entry stays, so the last loop can
    // tell which commands survived.
    QHash<QString, QPointer<KCommand>> commands;
    // Makes a command the first time a name is used and returns the same object afterwards. That
    // is what lets "aA aA" offer one command twice instead of two commands with equal names.
    auto commandNamed = [&](const QString &name) -> KCommand * {
        if (!commands.value(name)) {
            auto *command = new KCommand(&window, &window);
            command->setObjectName(name);
            commands.insert(name, command);
        }
        return commands.value(name);
    };
    QStringList log;
    connect(&list, &KListCommand::subCommandInsert, this, [&](int index, KCommand *command) {
        log << QStringLiteral("+%1:%2").arg(index).arg(
            KSeparatorCommand::isSeparator(command) ? QStringLiteral("|") : command->objectName());
    });
    // Logs just the index and the flag, as the removal signal does not carry the command.
    connect(&list, &KListCommand::subCommandRemove, this, [&](int index, bool destruct) {
        log << QStringLiteral("-%1%2").arg(index).arg(destruct ? QStringLiteral("!") : QString());
    });

    const QStringList steps = ops.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        // The first character picks the operation and the rest is its argument: "i1:C" gives 'i'
        // and "1:C", which is split at the colon into index 1 and name C.
        const QChar op = step.at(0);
        const QString arg = step.mid(1);
        if (op == QLatin1Char('a')) {
            list.append(commandNamed(arg));
        } else if (op == QLatin1Char('i')) {
            const QStringList parts = arg.split(QLatin1Char(':'));
            list.insert(parts.at(0).toInt(), commandNamed(parts.at(1)));
        } else if (op == QLatin1Char('s')) {
            list.insertSeparator(arg.toInt());
        } else if (op == QLatin1Char('r')) {
            list.remove(arg.toInt());
        } else if (op == QLatin1Char('c')) {
            list.clear();
        } else if (op == QLatin1Char('d')) {
            // Looks the command up without commandNamed(), so a delete step does not create a
            // command merely to destroy it.
            delete commands.value(arg).data();
        }
    }

    QCOMPARE(render(list), children);
    QCOMPARE(log.join(QLatin1Char(' ')), signalLog);
    // Removing or clearing never deletes a command the list does not own.
    for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
        // A row that deletes a command itself is excused for that name: with "aA aB dA", A may be
        // gone but B must still exist.
        if (!ops.contains(QStringLiteral("d") + it.key()))
            QVERIFY2(it.value(), qPrintable(it.key()));
    }
}

// Passing true hands the decision to delete to the list, which listOperations() shows it does not
// take for ordinary commands by default.
void TstKCommand::removeWithDestructDeletes()
{
    QObject window;
    KListCommand list(&window, &window);
    QPointer<KCommand> command = new KCommand(&window, &window);
    list.append(command);
    QSignalSpy removed(&list, &KListCommand::subCommandRemove);
    QVERIFY(list.remove(command.data(), true));
    // No event loop runs in between, so the command must be deleted at once and not through
    // deleteLater().
    QVERIFY(!command);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toBool(), true);
    // The cast names the overload that takes a command rather than an index. A null command is
    // turned down with false.
    QVERIFY(!list.remove(static_cast<KCommand *>(nullptr)));
}

void TstKCommand::outOfRangeAccess()
{
    QObject window;
    KListCommand list(&window, &window);
    // Belongs to the same window but was not added to the list, so sharing a window is not enough
    // to be found by indexOf().
    KCommand stranger(&window, nullptr);
    QCOMPARE(list.childAt(0), nullptr);
    QCOMPARE(list.childAt(-1), nullptr);
    QCOMPARE(list.indexOf(&stranger), -1);
    QVERIFY(!list.append(nullptr));
    // A list must refuse itself as a child; otherwise walking its children would lead back to the
    // list without end.
    QVERIFY(!list.append(&list));
    QCOMPARE(list.childCount(), 0);
}

void TstKCommand::parserPropertiesReachState()
{
    // A property parser only knows setProperty: the basic state must follow it.
    QObject window;
    KCommand command(&window, &window);
    QSignalSpy changed(&command, &KCommand::changed);
    command.setProperty("text", QStringLiteral("Translate"));
    command.setProperty("visible", false);
    command.setProperty("detail", QStringLiteral("Whole document"));
    QCOMPARE(command.text(), QStringLiteral("Translate"));
    QVERIFY(!command.isVisible());
    QCOMPARE(command.detail(), QStringLiteral("Whole document"));
    // Three properties are written but two signals are expected, so not every write is announced
    // by changed().
    QCOMPARE(changed.count(), 2);
    // If "text" were not a declared property, setProperty() would store it as a dynamic one beside
    // the real text, and text() would not see the parser's value.
    QVERIFY(!command.dynamicPropertyNames().contains("text"));
}

void TstKCommand::copyProperties()
{
    QObject window;
    KCommand source(&window, &window);
    source.setText(QStringLiteral("Scan"));
    source.setDetail(QStringLiteral("To PDF"));
    // A new command is visible and enabled, as the first trigger() in triggerOnlyWhenTriggerable()
    // shows, so both are turned off to make their copying detectable.
    source.setVisible(false);
    source.setEnabled(false);
    source.setCheckedHint(true);
    source.setNeedLogin(true);
    source.setButtonStyle(0x13);
    // These two are set by name alone, the way a property parser would, and must travel along with
    // the values that have setters.
    source.setProperty("appId", QStringLiteral("scan"));
    source.setProperty("maxShowCount", 3);

    KCommand target(&window, &window);
    // Exists on the target alone: copying adds and overwrites properties but does not wipe those
    // the source lacks.
    target.setProperty("keep", QStringLiteral("mine"));
    QSignalSpy changed(&target, &KCommand::changed);
    source.copyProperties(&target);

    QCOMPARE(target.text(), QStringLiteral("Scan"));
    QCOMPARE(target.detail(), QStringLiteral("To PDF"));
    QVERIFY(!target.isVisible());
    QVERIFY(!target.isEnabled());
    QVERIFY(target.checkedHint());
    QVERIFY(target.needLogin());
    QCOMPARE(target.buttonStyle(), 0x13);
    QCOMPARE(target.property("appId").toString(), QStringLiteral("scan"));
    QCOMPARE(target.property("maxShowCount").toInt(), 3);
    QCOMPARE(target.property("keep").toString(), QStringLiteral("mine"));
    // The copy must be announced, but the number of signals is left open, so it may be one per
    // property or one for all.
    QVERIFY(changed.count() >= 1);
}

void TstKCommand::copyPropertiesToNullIsIgnored()
{
    KListCommand list(nullptr, nullptr);
    list.setProperty("id", QStringLiteral("x"));
    list.copyProperties(nullptr);
    // The qualified name calls KCommand's own implementation directly, without virtual dispatch,
    // so the null case is covered at that level as well as through the list.
    list.KCommand::copyProperties(nullptr);
    QCOMPARE(list.property("id").toString(), QStringLiteral("x"));
}

void TstKCommand::listCopySharesChildren()
{
    QObject window;
    KListCommand source(&window, &window);
    auto *a = new KCommand(&window, &window);
    auto *b = new KCommand(&window, &window);
    source.append(a);
    KCommand *sourceSeparator = source.appendSeparator();
    source.append(b);

    KListCommand empty(&window, &window);
    // Copying into an empty list shares the command objects, so a and b then sit in both lists at
    // once.
    source.copyProperties(&empty);
    QCOMPARE(empty.childCount(), 3);
    QCOMPARE(empty.childAt(0), a);
    QVERIFY(KSeparatorCommand::isSeparator(empty.childAt(1)));
    // The separator has to be a new object: a list deletes a separator it removes, and a shared
    // one would then vanish from the other list too.
    QVERIFY(empty.childAt(1) != sourceSeparator);
    QCOMPARE(empty.childAt(2), b);

    KListCommand filled(&window, &window);
    auto *own = new KCommand(&window, &window);
    filled.append(own);
    // A target that already has children keeps exactly those, so the children are copied into
    // empty lists and are not appended or merged.
    source.copyProperties(&filled);
    QCOMPARE(filled.childCount(), 1);
    QCOMPARE(filled.childAt(0), own);
}

// Each name serves twice: as the key that selects a maker and as the class name the clone must
// report. A row without a maker would call an empty std::function, which throws.
void TstKCommand::cloneKeepsClass_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("command") << "KCommand";
    QTest::newRow("list") << "KListCommand";
    QTest::newRow("app") << "KAppCommand";
    QTest::newRow("menu list") << "KAutoHideListCommand";
    QTest::newRow("two-row list") << "KRbDualVLayoutListCommand";
    QTest::newRow("picture menu") << "KWorkspaceAppPanelCommand";
    QTest::newRow("template container") << "KxDocTemplateContainerCommand";
    QTest::newRow("tab") << "KRbTabCommand";
    QTest::newRow("separator") << "KSeparatorCommand";
    QTest::newRow("api") << "KApiCommand";
}

void TstKCommand::cloneKeepsClass()
{
    QFETCH(QString, className);
    const QHash<QString, std::function<KCommand *(QObject *)>> makers {
        { QStringLiteral("KCommand"),
          [](QObject *w) {
              return new KCommand(w, w);
          } },
        { QStringLiteral("KListCommand"),
          [](QObject *w) {
              return new KListCommand(w, w);
          } },
        { QStringLiteral("KAppCommand"),
          [](QObject *w) {
              return new KAppCommand(w, w);
          } },
        { QStringLiteral("KAutoHideListCommand"),
          [](QObject *w) {
              return new KAutoHideListCommand(w, w);
          } },
        { QStringLiteral("KRbDualVLayoutListCommand"),
          [](QObject *w) {
              return new KRbDualVLayoutListCommand(w, w);
          } },
        { QStringLiteral("KWorkspaceAppPanelCommand"),
          [](QObject *w) {
              return new KWorkspaceAppPanelCommand(w, w);
          } },
        { QStringLiteral("KxDocTemplateContainerCommand"),
          [](QObject *w) {
              return new KxDocTemplateContainerCommand(w, w);
          } },
        { QStringLiteral("KRbTabCommand"),
          [](QObject *w) {
              return new KRbTabCommand(w, w);
          } },
        { QStringLiteral("KSeparatorCommand"),
          [](QObject *w) {
              return new KSeparatorCommand(w, w);
          } },
        { QStringLiteral("KApiCommand"),
          [](QObject *w) {
              return new KApiCommand(w, w);
          } },
    };
    QObject window;
    // A second window makes the host and the parent differ, so the checks below notice if clone()
    // swaps its two arguments or reuses the original's host.
    QObject otherWindow;
    KCommand *original = makers.value(className)(&window);
    original->setText(QStringLiteral("T"));
    original->setProperty("id", QStringLiteral("cmd1"));

    KCommand *copy = original->clone(&otherWindow, &window);
    QVERIFY(copy != original);
    // The meta-object names the real dynamic class, so a subclass whose clone() falls back to a
    // base class fails here even though its text and id were copied.
    QCOMPARE(QString::fromLatin1(copy->metaObject()->className()), className);
    QCOMPARE(copy->host(), &otherWindow);
    QCOMPARE(copy->parent(), &window);
    QCOMPARE(copy->text(), QStringLiteral("T"));
    QCOMPARE(copy->property("id").toString(), QStringLiteral("cmd1"));
}

// Three calls and one signal: the first passes, the second is blocked because the command is
// disabled, the third because it is hidden though enabled again.
void TstKCommand::triggerOnlyWhenTriggerable()
{
    QObject window;
    KCommand command(&window, &window);
    QSignalSpy triggered(&command, &KCommand::triggered);
    command.trigger();
    command.setEnabled(false);
    command.trigger();
    command.setEnabled(true);
    command.setVisible(false);
    command.trigger();
    QCOMPARE(triggered.count(), 1);

    // A tab command is the exception: being hidden does not stop it from triggering.
    KRbTabCommand tab(&window, &window);
    tab.setVisible(false);
    QSignalSpy tabTriggered(&tab, &KCommand::triggered);
    tab.trigger();
    QCOMPARE(tabTriggered.count(), 1);
}

void TstKCommand::apiCommandRunsHandler()
{
    QObject window;
    KApiCommand command(&window, &window);
    command.trigger(); // no handler: nothing to run, no crash
    int runs = 0;
    command.setHandler([&runs](KApiCommand *) { ++runs; });
    command.trigger();
    // Cloned with a null parent, so the scoped pointer is the sole owner and no parent deletes the
    // copy a second time.
    QScopedPointer<KCommand> copy(command.clone(&window, nullptr));
    copy->trigger();
    // One run comes from the original and one from the copy, which shows that the handler is
    // carried over by clone(). The trigger before setHandler() adds nothing.
    QCOMPARE(runs, 2);
}

// As the row names tell, purpose 0 asks for a widget in a row and 1 for a ribbon group. Plain and
// menu lists change their widget with the purpose, while the two-row list gives the same class for
// both.
void TstKCommand::requestWidgetKinds_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("purpose");
    QTest::addColumn<QString>("widgetClass");

    QTest::newRow("plain command") << "KCommand" << 0 << "KToolButton";
    QTest::newRow("app command") << "KAppCommand" << 0 << "KToolButton";
    QTest::newRow("plain list in a row is a drop-down")
        << "KListCommand" << 0 << "KAutoHideListWidget";
    QTest::newRow("plain list as ribbon group is a row") << "KListCommand" << 1 << "KRbGroupWidget";
    QTest::newRow("menu list in a row") << "KAutoHideListCommand" << 0 << "KAutoHideListWidget";
    QTest::newRow("menu list as ribbon group") << "KAutoHideListCommand" << 1 << "KRbGroupWidget";
    QTest::newRow("two-row list keeps its widget in a row")
        << "KRbDualVLayoutListCommand" << 0 << "KRbDualVLayoutWidget";
    QTest::newRow("two-row list keeps its widget as group")
        << "KRbDualVLayoutListCommand" << 1 << "KRbDualVLayoutWidget";
    QTest::newRow("picture menu") << "KWorkspaceAppPanelCommand" << 0 << "KWorkspaceAppPanelWidget";
    QTest::newRow("template container")
        << "KxDocTemplateContainerCommand" << 0 << "KxDocTemplateContainerWidget";
    QTest::newRow("separator") << "KSeparatorCommand" << 0 << "KSeparatorWidget";
}

void TstKCommand::requestWidgetKinds()
{
    QFETCH(QString, className);
    QFETCH(int, purpose);
    QFETCH(QString, widgetClass);

    // A real widget and not a bare QObject as in the other tests, because it also becomes the
    // parent of the requested widgets and deletes them in the end.
    QWidget window;
    KCommand *command = nullptr;
    if (className == QLatin1String("KCommand"))
        command = new KCommand(&window, &window);
    else if (className == QLatin1String("KAppCommand"))
        command = new KAppCommand(&window, &window);
    else if (className == QLatin1String("KListCommand"))
        command = new KListCommand(&window, &window);
    else if (className == QLatin1String("KAutoHideListCommand"))
        command = new KAutoHideListCommand(&window, &window);
    else if (className == QLatin1String("KRbDualVLayoutListCommand"))
        command = new KRbDualVLayoutListCommand(&window, &window);
    else if (className == QLatin1String("KWorkspaceAppPanelCommand"))
        command = new KWorkspaceAppPanelCommand(&window, &window);
    else if (className == QLatin1String("KxDocTemplateContainerCommand"))
        command = new KxDocTemplateContainerCommand(&window, &window);
    else if (className == QLatin1String("KSeparatorCommand"))
        command = new KSeparatorCommand(&window, &window);
    // Stays null when a row names a class the chain above does not know, and this stops the row
    // before the pointer is used.
    QVERIFY(command);
    command->setProperty("id", QStringLiteral("cmdX"));

    QWidget *widget = command->requestWidget(&window, purpose);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), widgetClass);
    QCOMPARE(widget->parentWidget(), &window);
    // The widget takes its object name from the command's "id" property, so the id has to be set
    // before the widget is requested.
    QCOMPARE(widget->objectName(), QStringLiteral("cmdX"));
    // Each request makes a new widget.
    QWidget *second = command->requestWidget(&window, purpose);
    QVERIFY(second != widget);
}

void TstKCommand::appCommandFollowsCatalog()
{
    // The manager is not passed to any command; they find it by themselves, so it must exist with
    // its catalog loaded before update() is called.
    KAppMgr manager;
    manager.loadCatalog(
        QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("ocr") },
                                   { QStringLiteral("name"), QStringLiteral("Text Recognition") } },
                     QJsonObject { { QStringLiteral("id"), QStringLiteral("off") },
                                   { QStringLiteral("name"), QStringLiteral("Offline") },
                                   { QStringLiteral("available"), false } } });
    QObject window;

    KAppCommand known(&window, &window);
    // Starts hidden so that being visible afterwards can be credited to update() and not to the
    // default.
    known.setVisible(false);
    known.setAppId(QStringLiteral("ocr"));
    known.update();
    QVERIFY(known.isVisible());
    QVERIFY(known.isEnabled());
    // The catalog's name for the app is not written into the command, whose text stays empty.
    QVERIFY(known.text().isEmpty());

    KAppCommand unavailable(&window, &window);
    unavailable.setAppId(QStringLiteral("off"));
    // "available": false leaves the command visible but disabled. The "ocr" entry has no such key
    // and counts as available.
    unavailable.update();
    QVERIFY(unavailable.isVisible());
    QVERIFY(!unavailable.isEnabled());

    KAppCommand unknown(&window, &window);
    unknown.setText(QStringLiteral("Mine"));
    unknown.setAppId(QStringLiteral("nope"));
    unknown.update();
    // An id missing from the catalog hides the command instead of disabling it, and its own text
    // is left untouched.
    QVERIFY(!unknown.isVisible());
    QCOMPARE(unknown.text(), QStringLiteral("Mine"));

    KAppCommand noApp(&window, &window);
    noApp.setVisible(false);
    // Without an app id, update() has no catalog entry to go by and must not bring a hidden
    // command into view.
    noApp.update();
    QVERIFY(!noApp.isVisible());
}

void TstKCommand::appCommandRunsApp()
{
    KAppMgr manager;
    manager.loadCatalog(
        QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("ocr") },
                                   { QStringLiteral("name"), QStringLiteral("OCR") } } });
    // Checked first because the spy on the next line needs an existing runner to connect to.
    QVERIFY(manager.getAppRunner());
    QSignalSpy launched(manager.getAppRunner(), &KAppRunner::appLaunched);
    QObject window;
    KAppCommand command(&window, &window);
    command.setAppId(QStringLiteral("ocr"));
    command.setProperty("from", QStringLiteral("kapprecommendtab"));
    command.setProperty("src", QStringLiteral("word_recommend_function"));
    command.trigger();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.at(0).at(0).toString(), QStringLiteral("ocr"));
    // The second signal argument carries the "src" property. "from" is set to a different text, so
    // mixing up the two would show here.
    QCOMPARE(launched.at(0).at(1).toString(), QStringLiteral("word_recommend_function"));
    QCOMPARE(launched.at(0).at(2).toInt(), 1);
}

void TstKCommand::autoHideListHidesWhenEmpty()
{
    QObject window;
    KAutoHideListCommand list(&window, &window);
    // Visibility is checked after an explicit update(), here with no children at all, which must
    // hide the list.
    list.update();
    QVERIFY(!list.isVisible());
    auto *a = new KCommand(&window, &window);
    a->setVisible(false);
    list.append(a);
    list.appendSeparator();
    // One hidden command and a separator still count as empty: a separator alone does not keep the
    // list visible.
    list.update();
    QVERIFY(!list.isVisible());
    a->setVisible(true);
    // One visible command is enough to bring the list back, so hiding is undone by a later
    // update().
    list.update();
    QVERIFY(list.isVisible());
}

// Supplies the application object that the QWidget in requestWidgetKinds() needs before it can be
// created.
QTEST_MAIN(TstKCommand)
#include "tst_kcommand.moc"
