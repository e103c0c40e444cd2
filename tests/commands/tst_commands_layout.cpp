// The group row of the recommendation tab: lazy building through the host's widget bridge, the
// panel and tool spacing rule, slot buttons, separators and the host events it answers.

#include "commands/krbappitemwidget.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendlayoutwidget.h"
#include "commandstestenv.h"
#include "eventcounter.h"

#include <corva/kapplication.h>
#include <corva/khostevent.h>
#include <corva/ktriggercommand.h>
#include <corva/kvexastyle.h>

#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds group rows from list commands and checks the slots, spaces and events that come of it.
// Children are mostly appended through addChild(), which sets the "type" property the spacing rule
// reads; then a row is made, and in most tests sizeHint() is the call that builds it. The counting
// commands record update() calls, and the counting list also tells how many receivers its signals
// have. Commands parented to m_owner outlive the rows on a test's stack, so a row there is
// destroyed before its list.
class CountingListCommand : public KRbAppRecommendLayoutListCommand
{
public:
    using KRbAppRecommendLayoutListCommand::KRbAppRecommendLayoutListCommand;
    void update() override { ++updates; }
    // receivers() is protected in QObject, so only a subclass can ask. A row that follows the list
    // connects once to each of the two signals, which makes 2; a row not yet built makes 0.
    int listeners() const
    {
        return receivers(SIGNAL(subCommandInsert(int, KCommand *)))
            + receivers(SIGNAL(subCommandRemove(int, bool)));
    }
    int updates = 0;
};

// Counts update() calls to show when a row refreshes its children. addChild() makes every child of
// this class, which is what allows the static_cast in buildsOnFirstSizeQueryOnly().
class CountingCommand : public KTriggerCommand
{
public:
    using KTriggerCommand::KTriggerCommand;
    void update() override { ++updates; }
    int updates = 0;
};

// Theme values of the add-in's skin package.
const int kPanelSpacing = 8;
// Both values are pixels at scale factor 1.0; expected values in the tests are built from them.
const int kToolSpacing = 2;

} // namespace

class TestCommandsLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void buildsOnFirstSizeQueryOnly();
    void buildsOnFirstShow();
    void neverShownNeverFollows();
    void spacingRule_data();
    void spacingRule();
    void spacingScalesWithTheScreen();
    void previousCommandGoneCountsAsNoPanel_data();
    void previousCommandGoneCountsAsNoPanel();
    void removedSlotIsDeletedLater();
    void hostEvents();
    void commandDestroyedKeepsSlots();
    void cloneKeepsClassAndState();

private:
    KCommand *addChild(KListCommand *list, const QString &type);

    // Made together with the test object and kept for all tests. It is declared before m_owner and
    // so destroyed after it, which means that commands still held there go while the environment
    // exists.
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_commands_layout");
    QObject m_owner;
};

void TestCommandsLayout::cleanup()
{
    // The scale factor is static and would carry over into the next test. Resetting it here also
    // covers a test that stopped at a failed check, since cleanup() runs then as well.
    KVEXAStyle::setScaleFactor(1.0);
    qDeleteAll(m_owner.children());
}

KCommand *TestCommandsLayout::addChild(KListCommand *list, const QString &type)
{
    auto *cmd = new CountingCommand(nullptr, &m_owner);
    cmd->setText(type);
    // Set before append(), because a row that is already built adds the slot during that call and
    // needs the type to choose the space.
    cmd->setProperty("type", type);
    list->append(cmd);
    return cmd;
}

void TestCommandsLayout::buildsOnFirstSizeQueryOnly()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    auto *first = static_cast<CountingCommand *>(addChild(list, QStringLiteral("KAppCommand")));
    addChild(list, QStringLiteral("KAppPanelCommand"));
    QWidget parent;
    auto *widget = qobject_cast<KRbAppRecommendLayoutWidget *>(list->requestWidget(&parent));
    QVERIFY(widget);
    // Creating the row must cost nothing: no slots yet, and no child has been updated.
    QCOMPARE(widget->slotCount(), 0);
    QCOMPARE(first->updates, 0);

    widget->sizeHint();
    QCOMPARE(widget->slotCount(), 2);
    // Building updates the child once. The count must still be 1 after the second size query and
    // the show below, or the row was built twice.
    QCOMPARE(first->updates, 1);
    QCOMPARE(widget->slotAt(0)->command(), list->childAt(0));
    QCOMPARE(widget->slotAt(1)->command(), list->childAt(1));

    widget->sizeHint();
    widget->setVisible(true);
    QCOMPARE(widget->slotCount(), 2);
    QCOMPARE(first->updates, 1);

    // From now on it follows the list.
    addChild(list, QStringLiteral("KAppCommand"));
    // No event loop runs in between, so the slot must be added inside append() itself, through the
    // list's insert signal.
    QCOMPARE(widget->slotCount(), 3);
    QCOMPARE(widget->slotAt(2)->command(), list->childAt(2));
}

void TestCommandsLayout::buildsOnFirstShow()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    addChild(list, QStringLiteral("KAppCommand"));
    QWidget parent;
    auto *widget = new KRbAppRecommendLayoutWidget(list, &parent);
    // Showing the parent also shows children that were not hidden explicitly, so the row gets its
    // first show here without the test ever asking for its size.
    parent.show();
    QCOMPARE(widget->slotCount(), 1);
    widget->hide();
    // A second show must find the row built; building again would give 2 slots.
    widget->show();
    QCOMPARE(widget->slotCount(), 1);
}

void TestCommandsLayout::neverShownNeverFollows()
{
    auto *list = new CountingListCommand(nullptr, &m_owner);
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    // Construction connects nothing, so the append that follows cannot reach the row.
    QCOMPARE(list->listeners(), 0);
    addChild(list, QStringLiteral("KAppCommand"));
    QCOMPARE(widget.slotCount(), 0);
    QVERIFY(!widget.isBuilt());
    widget.sizeHint();
    // The size query has built the row and connected it to both the insert and the remove signal.
    QCOMPARE(list->listeners(), 2);
}

// Each row pairs a list of types with the leading space expected at the same position. The first
// slot has 0. A later one gets the wide space if it is a panel, or if the one before it is a panel
// or a solution, and the narrow space otherwise. For panel, tool, tool that gives 0, then 8
// because a panel comes before, then 2 because a tool does.
void TestCommandsLayout::spacingRule_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("spacings");
    const QString panel = QStringLiteral("KAppPanelCommand");
    const QString solution = QStringLiteral("VEzuZedorudedVerticalSolutionCommand");
    const QString tool = QStringLiteral("KAppCommand");
    QTest::newRow("first panel has none") << QStringList({ panel }) << QList<int>({ 0 });
    QTest::newRow("first tool has none") << QStringList({ tool }) << QList<int>({ 0 });
    QTest::newRow("two tools") << QStringList({ tool, tool }) << QList<int>({ 0, kToolSpacing });
    QTest::newRow("tool after panel")
        << QStringList({ panel, tool }) << QList<int>({ 0, kPanelSpacing });
    QTest::newRow("panel after tool")
        << QStringList({ tool, panel }) << QList<int>({ 0, kPanelSpacing });
    QTest::newRow("tool after solution")
        << QStringList({ solution, tool }) << QList<int>({ 0, kPanelSpacing });
    QTest::newRow("panel, tool, tool")
        << QStringList({ panel, tool, tool }) << QList<int>({ 0, kPanelSpacing, kToolSpacing });
    QTest::newRow("type without a name")
        << QStringList({ tool, QString() }) << QList<int>({ 0, kToolSpacing });
    QTest::newRow("type is case-sensitive")
        << QStringList({ tool, QStringLiteral("kapppanelcommand") })
        << QList<int>({ 0, kToolSpacing });
}

void TestCommandsLayout::spacingRule()
{
    QFETCH(QStringList, types);
    QFETCH(QList<int>, spacings);
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    for (const QString &type : qAsConst(types))
        addChild(list, type);
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();
    QCOMPARE(widget.slotCount(), types.size());
    for (int i = 0; i < types.size(); ++i) {
        QCOMPARE(widget.slotAt(i)->leadingSpacing(), spacings.at(i));
        // The space between two slots belongs to the right-hand one, so nothing is added behind a
        // slot here.
        QCOMPARE(widget.slotAt(i)->trailingSpacing(), 0);
    }
}

void TestCommandsLayout::spacingScalesWithTheScreen()
{
    KVEXAStyle::setScaleFactor(1.5);
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    addChild(list, QStringLiteral("KAppPanelCommand"));
    addChild(list, QStringLiteral("KAppCommand"));
    addChild(list, QStringLiteral("KAppCommand"));
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();
    // The first tool follows a panel and gets 8 * 1.5 = 12; the second follows a tool and gets 2 *
    // 1.5 = 3.
    QCOMPARE(widget.slotAt(1)->leadingSpacing(), 12);
    QCOMPARE(widget.slotAt(2)->leadingSpacing(), 3);
}

void TestCommandsLayout::previousCommandGoneCountsAsNoPanel_data()
{
    QTest::addColumn<QString>("newType");
    QTest::addColumn<bool>("panel");
    QTest::newRow("tool") << QStringLiteral("KAppCommand") << false;
    QTest::newRow("panel") << QStringLiteral("KAppPanelCommand") << true;
}

void TestCommandsLayout::previousCommandGoneCountsAsNoPanel()
{
    QFETCH(QString, newType);
    QFETCH(bool, panel);
    // Asks the static rule directly. With no previous command, only the new command's own type can
    // call for the wide space.
    QCOMPARE(KRbAppRecommendLayoutWidget::usesPanelSpacing(newType, nullptr), panel);

    // A slot whose command has been destroyed (while the row did not hear about it) is no
    // panel any more.
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    // With automatic building off, the row holds just the slots that the test inserts by hand.
    widget.setAutoBuild(false);
    // Has no parent because the test deletes it itself. It is never appended to the list either,
    // so no remove signal tells the row that it is gone.
    auto *gone = new KTriggerCommand(nullptr, nullptr);
    gone->setProperty("type", QStringLiteral("KAppPanelCommand"));
    auto *next = new KTriggerCommand(nullptr, &m_owner);
    next->setProperty("type", newType);
    // Calls the slot by name, as the list's signal would. Row and caller live in the same thread,
    // so it runs before invokeMethod() returns.
    QMetaObject::invokeMethod(&widget, "onCommandInserted", Q_ARG(int, 0), Q_ARG(KCommand *, gone));
    delete gone;
    // The slot stays in the row, but its command now reads as null.
    QVERIFY(!widget.slotAt(0)->command());
    QMetaObject::invokeMethod(&widget, "onCommandInserted", Q_ARG(int, 1), Q_ARG(KCommand *, next));
    // The tool gets 2 although a panel stood before it, while the panel still gets 8 from its own
    // type.
    QCOMPARE(widget.slotAt(1)->leadingSpacing(), panel ? kPanelSpacing : kToolSpacing);
}

void TestCommandsLayout::removedSlotIsDeletedLater()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    addChild(list, QStringLiteral("KAppCommand"));
    KCommand *second = addChild(list, QStringLiteral("KAppPanelCommand"));
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();
    // The QPointer turns null when the slot is destroyed, which lets the test tell leaving the row
    // from being deleted.
    QPointer<KRbAppItemWidget> slot = widget.slotAt(0);
    list->remove(0);
    QCOMPARE(widget.slotCount(), 1);
    QCOMPARE(widget.slotAt(0)->command(), second);
    // The slot has left the row but must still exist, since code further up the call stack may be
    // using it. The deletion waits for the event loop, which QTRY_VERIFY runs.
    QVERIFY(slot);
    QTRY_VERIFY(!slot);
}

void TestCommandsLayout::hostEvents()
{
    auto *list = new CountingListCommand(nullptr, &m_owner);
    addChild(list, QStringLiteral("KAppCommand"));
    addChild(list, QStringLiteral("KAppCommand"));
    QWidget parent;
    auto *widget = new KRbAppRecommendLayoutWidget(list, &parent);
    // The row enters itself in the application's list on construction, before it is built or
    // shown.
    QVERIFY(KApplication::instance()->screenModeChangeWidgets().contains(widget));
    parent.show();

    QEvent update(KHostEvent::type(KHostEvent::UpdateCommand));
    // sendEvent() returns true only if the row reports the event as handled; the row then passes
    // it on as one update() of its list command.
    QVERIFY(QCoreApplication::sendEvent(widget, &update));
    QCOMPARE(list->updates, 1);

    // The screen-mode change reaches the visible slots only.
    EventCounter shown(KHostEvent::type(KHostEvent::ScreenModeChanged));
    EventCounter hidden(KHostEvent::type(KHostEvent::ScreenModeChanged));
    widget->slotAt(0)->installEventFilter(&shown);
    widget->slotAt(1)->installEventFilter(&hidden);
    // Hidden only after the parent's show has built the row; before that there would be no slot to
    // hide.
    widget->slotAt(1)->hide();
    QEvent screenMode(KHostEvent::type(KHostEvent::ScreenModeChanged));
    QVERIFY(QCoreApplication::sendEvent(widget, &screenMode));
    QCOMPARE(shown.count, 1);
    QCOMPARE(hidden.count, 0);

    QEvent relayout(KHostEvent::type(KHostEvent::RelayoutRequest));
    QCoreApplication::sendEvent(widget, &relayout);
    // The relayout request must not be taken for an update, so the count stays at 1.
    QCOMPARE(list->updates, 1);
}

void TestCommandsLayout::commandDestroyedKeepsSlots()
{
    // Has no parent, because the test deletes the list while its row is still alive.
    auto *list = new CountingListCommand(nullptr, nullptr);
    addChild(list, QStringLiteral("KAppCommand"));
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();
    delete list;
    QVERIFY(!widget.command());
    QEvent update(KHostEvent::type(KHostEvent::UpdateCommand));
    // With its command gone, the row must still handle the event and leave its slots alone.
    QVERIFY(QCoreApplication::sendEvent(&widget, &update));
    QCOMPARE(widget.slotCount(), 1);
}

void TestCommandsLayout::cloneKeepsClassAndState()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    list->setProperty("id", QStringLiteral("RB_AppRecommendGroupCmd_x"));
    list->setText(QStringLiteral("Group"));
    KCommand *child = addChild(list, QStringLiteral("KAppCommand"));
    QVERIFY(list->isCustomWidget());
    // The clone gets no parent, so the unique_ptr is its only owner.
    std::unique_ptr<KCommand> copy(list->clone(nullptr, nullptr));
    auto *copyList = qobject_cast<KRbAppRecommendLayoutListCommand *>(copy.get());
    QVERIFY(copyList);
    QCOMPARE(copyList->text(), QStringLiteral("Group"));
    QCOMPARE(copyList->property("id"), list->property("id"));
    // The clone refers to the same child object rather than to a copy, so the child has to outlive
    // both lists.
    QCOMPARE(copyList->childAt(0), child);

    // Another class receives nothing.
    KTriggerCommand other(nullptr, nullptr);
    list->copyProperties(&other);
    QVERIFY(other.text().isEmpty());
    QVERIFY(!other.property("id").isValid());
}

// This macro creates no application object. The one that the widgets need comes from m_env, which
// is a member and so exists before the first test runs.
QTEST_APPLESS_MAIN(TestCommandsLayout)
#include "tst_commands_layout.moc"
