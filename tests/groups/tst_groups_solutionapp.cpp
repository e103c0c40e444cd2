// The solution app button: the command's target resolution and forwarding, its own app launch
// when it has no target, and the button's size and layout from the theme.

#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelwrappercommand.h"
#include "commandstestenv.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/ksolutionappwrapperwidget.h"

#include <corva/kcommands.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kmainwindow.h>
#include <corva/ktriggercommand.h>
#include <corva/kvexastyle.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kdrawhelper.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Leaves an empty argument out of the object altogether, so the tests cover a missing key and not
// a key with an empty value.
QJsonObject targetDescription(const QString &id, const QString &type)
{
    QJsonObject description;
    if (!id.isEmpty())
        description.insert(QStringLiteral("id"), id);
    if (!type.isEmpty())
        description.insert(QStringLiteral("targetCmdType"), type);
    return description;
}

// Gives a theme measure in pixels at the current scale factor, with the fraction cut off: a hint
// of 5 at 1.5 is 7.5 and comes out as 7. Call it after the scale has been set.
int scaledHint(const char *key)
{
    return int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        nullptr, QStringLiteral("KSolutionAppWrapperWidget"), QLatin1String(key))));
}

// Timers of one interval and kind fire in the order they were started, so when a probe started
// now has fired, so has a tooltip delay started before it.
bool waitPastTheToolTipDelay()
{
    // Call this after sending the event that starts the tooltip delay. A probe started earlier
    // could fire first, and the caller would look for the tooltip too soon.
    QTimer probe;
    probe.setSingleShot(true);
    // The kind has to match that of the tooltip's own timer, as coarse timers may be shifted to
    // fire together with others.
    probe.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&probe, &QTimer::timeout);
    // Takes the interval from the style instead of fixing a number, so the probe follows the delay
    // if the style changes it.
    probe.start(QApplication::style()->styleHint(
        static_cast<QStyle::StyleHint>(KVEXAStyle::SH_ToolTipDelay), nullptr, nullptr, nullptr));
    // False if the probe has not fired within the spy's own time limit, so callers wrap the call
    // in QVERIFY.
    return fired.wait();
}

} // namespace

// Tests the command and its button apart from any group. The command tests set a target
// description, call update() to resolve it and then trigger, watching the app runner and the
// command's signal to see who acted. The button tests mostly read the paint plan or render without
// showing the widget. Each test has its own app manager.
class TestGroupsSolutionApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startsHiddenWithoutTarget();
    void untargetedTriggerRunsTheAppAndEmits_data();
    void untargetedTriggerRunsTheAppAndEmits();
    void existingTargetReceivesPropertiesAndTrigger();
    void missingTargetIsCreatedButNotRegistered();
    void destroyedTargetIsResolvedAgain();
    void targetLeadingBackIsRefused_data();
    void targetLeadingBackIsRefused();
    void descriptionFromTheEntryProperty();
    void cloneAndWidget();

    void widthFromTheCaption_data();
    void widthFromTheCaption();
    void iconOverCaption();
    void whiteBarButtonPaintsAsAToolButton();
    void toolTipEventIsConsumed();
    void hoverShowsTheRichToolTipAndLeavingHidesIt_data();
    void hoverShowsTheRichToolTipAndLeavingHidesIt();

private:
    KxMainWindow *newWindow();

    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_solutionapp");
    // Made anew by init() and deleted by cleanup(); the tests watch its app runner for launches.
    QPointer<KAppMgr> m_appMgr;
    // Windows and widgets that cleanup() deletes even when a test stops early. An object that is
    // already gone has a null entry, which is deleted without effect.
    QList<QPointer<QObject>> m_owned;
};

void TestGroupsSolutionApp::init()
{
    m_appMgr = new KAppMgr;
    // The two ids, "pdf2word" and "ocr", are the ones the tests launch. The catalogue is filled
    // before the manager is marked as loaded.
    m_appMgr->loadCatalog(
        QJsonArray({ QJsonObject({ { QStringLiteral("id"), QStringLiteral("pdf2word") },
                                   { QStringLiteral("name"), QStringLiteral("PDF to Word") } }),
                     QJsonObject({ { QStringLiteral("id"), QStringLiteral("ocr") },
                                   { QStringLiteral("name"), QStringLiteral("OCR") } }) }));
    m_appMgr->setLoaded();
}

void TestGroupsSolutionApp::cleanup()
{
    // Put back here because a failed check leaves a test function at once, and a scale of 1.5
    // would distort the sizes in later tests.
    KVEXAStyle::setScaleFactor(1.0);
    // The tooltip is a shared object reached through instance(), so it is removed before the
    // buttons it may have been shown for.
    KAppPanelCommandToolTip::destroyToolTip();
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    // Last, so the app manager is still there while the windows and their commands are being
    // destroyed.
    delete m_appMgr.data();
}

KxMainWindow *TestGroupsSolutionApp::newWindow()
{
    KxMainWindow *window = m_env->app()->createMainWindow();
    // Registering the window at once means that a test may fail at any later point without leaking
    // it.
    m_owned.append(window);
    return window;
}

void TestGroupsSolutionApp::startsHiddenWithoutTarget()
{
    KxMainWindow *window = newWindow();
    // On the stack and without a parent, so it is gone before cleanup() deletes the window that
    // hosts it.
    KSolutionAppWrapperCommand command(window, nullptr);
    QVERIFY(!command.isVisible());
    QVERIFY(!command.target());
    // Having no target does not block the trigger, as the command can still run its own app.
    QVERIFY(command.isTriggerable());
    command.setAppId(QStringLiteral("pdf2word"));
    // The hidden command becomes visible once it has an app id and has been updated, even though
    // it still has no target.
    command.update();
    QVERIFY(command.isVisible());
}

// Each row leaves the command without a target for a different reason: a part of the description
// is absent, the class cannot be made, or the host is of the wrong kind. No command is registered
// as "Missing", so an existing one is never found.
void TestGroupsSolutionApp::untargetedTriggerRunsTheAppAndEmits_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("plainWindow");

    QTest::newRow("empty description") << QString() << QString() << false;
    QTest::newRow("id without type") << "Missing" << QString() << false;
    QTest::newRow("type without id") << QString() << "KAppCommand" << false;
    QTest::newRow("class the factory does not know") << "Missing"
                                                     << "KNoSuchCommand" << false;
    QTest::newRow("host is not a KxMainWindow") << "Missing"
                                                << "KAppCommand" << true;
}

void TestGroupsSolutionApp::untargetedTriggerRunsTheAppAndEmits()
{
    QFETCH(QString, id);
    QFETCH(QString, type);
    QFETCH(bool, plainWindow);

    // Declared before the command that uses it as host, so it is destroyed after that command.
    KMainWindow plain;
    // The cast gives both branches a common type. newWindow() runs only when the row does not ask
    // for the plain window.
    QObject *host = plainWindow ? static_cast<QObject *>(&plain) : newWindow();
    KSolutionAppWrapperCommand command(host, nullptr);
    command.setAppId(QStringLiteral("pdf2word"));
    command.setTargetCmd(targetDescription(id, type));
    command.update();
    // Makes sure the row really ended without a target; otherwise the launch below might come from
    // somewhere else.
    QVERIFY(!command.target());

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy appTriggered(&command, &KSolutionAppWrapperCommand::appTriggered);
    command.trigger();
    // One trigger gives one launch and one signal, both with the wrapper's own app id and not with
    // anything from the description.
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().first().toString(), QStringLiteral("pdf2word"));
    QCOMPARE(appTriggered.count(), 1);
    QCOMPARE(appTriggered.first().first().toString(), QStringLiteral("pdf2word"));
}

void TestGroupsSolutionApp::existingTargetReceivesPropertiesAndTrigger()
{
    KxMainWindow *window = newWindow();
    auto *target = new KTriggerCommand(window, window);
    // Hidden on purpose, so that its being visible later can be put down to the wrapper's update.
    target->setVisible(false);
    window->commands()->addCommand(QStringLiteral("Shared"), target);
    const int commandsBefore = window->commands()->count();
    // Both counts are taken before the wrapper exists. The wrapper has no parent, so it does not
    // show up among the window's children and cannot disturb the second one.
    const int childrenBefore = window->findChildren<KCommand *>().size();

    KSolutionAppWrapperCommand command(window, nullptr);
    command.setText(QStringLiteral("Scan to text"));
    command.setAppId(QStringLiteral("ocr"));
    command.setProperty("tipPicName", QStringLiteral("ocr.png"));
    // The description names KAppCommand while the registered command is a KTriggerCommand. The id
    // is found first, so the type is not used and nothing new is created.
    QJsonObject description
        = targetDescription(QStringLiteral("Shared"), QStringLiteral("KAppCommand"));
    // An extra key beyond id and type, to see that the entries of the description are passed on to
    // the target as properties.
    description.insert(QStringLiteral("hoverTipLink"), QStringLiteral("https://example.test/v"));
    command.setTargetCmd(description);
    command.update();

    QCOMPARE(command.target(), target);
    QCOMPARE(window->commands()->count(), commandsBefore);
    QCOMPARE(window->findChildren<KCommand *>().size(), childrenBefore);
    // The caption and the tip picture come from the wrapper, whereas the id and the hover link
    // come from the description.
    QCOMPARE(target->text(), QStringLiteral("Scan to text"));
    QCOMPARE(target->property("tipPicName").toString(), QStringLiteral("ocr.png"));
    QCOMPARE(target->property("id").toString(), QStringLiteral("Shared"));
    QCOMPARE(target->property("hoverTipLink").toString(), QStringLiteral("https://example.test/v"));
    QVERIFY(target->isVisible());

    QSignalSpy targetTriggered(target, &KCommand::triggered);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy appTriggered(&command, &KSolutionAppWrapperCommand::appTriggered);
    command.trigger();
    QCOMPARE(targetTriggered.count(), 1);
    // With a target, the trigger is handed over completely: the wrapper neither launches its own
    // "ocr" nor emits appTriggered.
    QCOMPARE(launched.count(), 0);
    QCOMPARE(appTriggered.count(), 0);
}

// Covers the case where the id is unknown but the class can be made. The wrapper then creates the
// command itself, with the window as parent and host.
void TestGroupsSolutionApp::missingTargetIsCreatedButNotRegistered()
{
    KxMainWindow *window = newWindow();
    const int commandsBefore = window->commands()->count();
    KSolutionAppWrapperCommand command(window, nullptr);
    QJsonObject description
        = targetDescription(QStringLiteral("Fresh"), QStringLiteral("KAppCommand"));
    description.insert(QStringLiteral("appId"), QStringLiteral("ocr"));
    command.setTargetCmd(description);
    command.update();

    // The cast proves that the class named in the description was made, and gives access to its
    // app id, which was also taken from there.
    auto *target = qobject_cast<KAppCommand *>(command.target());
    QVERIFY(target);
    QCOMPARE(target->parent(), window);
    QCOMPARE(target->host(), window);
    QCOMPARE(target->appId(), QStringLiteral("ocr"));
    QVERIFY(target->isVisible());
    // The created command is reachable through the wrapper alone. Another lookup of "Fresh" in the
    // window finds nothing, and the number of registered commands stays the same.
    QVERIFY(!window->commands()->command(QStringLiteral("Fresh")));
    QCOMPARE(window->commands()->count(), commandsBefore);

    // The created command runs the app; the wrapper announces nothing of its own.
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy appTriggered(&command, &KSolutionAppWrapperCommand::appTriggered);
    command.trigger();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().first().toString(), QStringLiteral("ocr"));
    QCOMPARE(appTriggered.count(), 0);
}

void TestGroupsSolutionApp::destroyedTargetIsResolvedAgain()
{
    KxMainWindow *window = newWindow();
    auto *first = new KTriggerCommand(window, window);
    window->commands()->addCommand(QStringLiteral("T"), first);
    KSolutionAppWrapperCommand command(window, nullptr);
    // A class the factory cannot make, so once the registered command is gone no replacement can
    // be created and the target has to stay empty.
    command.setTargetCmd(targetDescription(QStringLiteral("T"), QStringLiteral("KNoSuchCommand")));
    command.update();
    QCOMPARE(command.target(), first);

    delete first;
    // Checked before update() is called: the wrapper must drop a destroyed target by itself and
    // not keep a dangling pointer.
    QVERIFY(!command.target());
    command.update();
    QVERIFY(!command.target());

    auto *second = new KTriggerCommand(window, window);
    window->commands()->addCommand(QStringLiteral("T"), second);
    // The failed lookup before must not be remembered. The id is looked up again, and the new
    // command registered under it becomes the target.
    command.update();
    QCOMPARE(command.target(), second);
}

void TestGroupsSolutionApp::targetLeadingBackIsRefused_data()
{
    // The class of the second command in the chain; empty means there is no second one and the
    // first names itself.
    QTest::addColumn<QString>("secondType");
    QTest::addColumn<int>("launches");
    // Refused links leave a wrapper that runs its own app.
    QTest::newRow("names itself") << QString() << 1;
    QTest::newRow("names a solution wrapper naming it") << "KSolutionAppWrapperCommand" << 1;
    // The panel wrapper closes the loop; the trigger coming round again stops.
    QTest::newRow("names a panel wrapper naming it") << "KAppPanelWrapperCommand" << 0;
}

void TestGroupsSolutionApp::targetLeadingBackIsRefused()
{
    QFETCH(QString, secondType);
    QFETCH(int, launches);
    KxMainWindow *window = newWindow();
    const QString type = QStringLiteral("KSolutionAppWrapperCommand");
    // Registered as "A", the id that leads back to it. The commands here are parented to the
    // window because they have to outlive this block and be found through the window's list.
    auto *first = new KSolutionAppWrapperCommand(window, window);
    first->setAppId(QStringLiteral("pdf2word"));
    window->commands()->addCommand(QStringLiteral("A"), first);
    if (secondType.isEmpty()) {
        first->setTargetCmd(targetDescription(QStringLiteral("A"), type));
    } else {
        KCommand *second = nullptr;
        if (secondType == type) {
            auto *wrapper = new KSolutionAppWrapperCommand(window, window);
            wrapper->setTargetCmd(targetDescription(QStringLiteral("A"), type));
            second = wrapper;
        } else {
            auto *wrapper = new KAppPanelWrapperCommand(window, window);
            wrapper->setTargetCmd(targetDescription(QStringLiteral("A"), type));
            second = wrapper;
        }
        // Set as a property because the pointer has the base type, which serves both wrapper
        // classes. The id differs from that of the first command.
        second->setProperty("appId", QStringLiteral("ocr"));
        window->commands()->addCommand(QStringLiteral("B"), second);
        // Comes after "B" has been registered, so that the first command can find it by id instead
        // of having to create one.
        first->setTargetCmd(targetDescription(QStringLiteral("B"), secondType));
    }
    first->update();
    QVERIFY(first->target() != first);

    // A trigger ends instead of going round the chain without end.
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    // If first were reached again through its own chain without a stop, this call would recurse
    // until the stack ran out.
    first->trigger();
    QCOMPARE(launched.count(), launches);
    // Triggering twice shows that whatever stops the loop is released again: where one launch is
    // expected the total goes from 1 to 2, and the second trigger is not swallowed.
    first->trigger();
    QCOMPARE(launched.count(), 2 * launches);
}

void TestGroupsSolutionApp::descriptionFromTheEntryProperty()
{
    // The tab building puts the entry's object on the command as a variant map.
    KSolutionAppWrapperCommand command(nullptr, nullptr);
    const QJsonObject description
        = targetDescription(QStringLiteral("Shared"), QStringLiteral("KAppCommand"));
    // setProperty() returns true for a declared property and false when it merely adds a dynamic
    // one, so this also proves that the value goes through the command's own setter.
    QVERIFY(command.setProperty("targetCmd", description.toVariantMap()));
    QCOMPARE(command.targetCmd(), description);
    // Whatever form it was set in, the description reads back as a JSON object.
    QCOMPARE(command.property("targetCmd").toJsonObject(), description);
    QVERIFY(command.setProperty("targetCmd", QVariant(QJsonObject())));
    QVERIFY(command.targetCmd().isEmpty());
    // A JSON object is accepted as well as a map. It also fills the description again, so the
    // emptiness checked after the next call cannot be left over from before.
    QVERIFY(command.setProperty("targetCmd", QVariant(description)));
    QCOMPARE(command.targetCmd(), description);
    // A value that is no object clears the description; the earlier one is not kept.
    QVERIFY(command.setProperty("targetCmd", QStringLiteral("not an object")));
    QVERIFY(command.targetCmd().isEmpty());
}

void TestGroupsSolutionApp::cloneAndWidget()
{
    KxMainWindow *window = newWindow();
    KSolutionAppWrapperCommand command(window, nullptr);
    command.setText(QStringLiteral("Scan"));
    command.setAppId(QStringLiteral("ocr"));
    const QJsonObject description
        = targetDescription(QStringLiteral("Shared"), QStringLiteral("KAppCommand"));
    command.setTargetCmd(description);
    // Without a parent the copy belongs to this pointer. It must carry over the description as
    // well as the caption and the app id.
    std::unique_ptr<KCommand> copy(command.clone(window, nullptr));
    auto *typed = qobject_cast<KSolutionAppWrapperCommand *>(copy.get());
    QVERIFY(typed);
    QCOMPARE(typed->text(), QStringLiteral("Scan"));
    QCOMPARE(typed->appId(), QStringLiteral("ocr"));
    QCOMPARE(typed->targetCmd(), description);

    // Owns the button made below. It is declared after the command and therefore destroyed first,
    // taking the button with it while the command still exists.
    QWidget parent;
    auto *button = qobject_cast<KSolutionAppWrapperWidget *>(command.requestWidget(&parent));
    QVERIFY(button);
    QCOMPARE(button->command(), &command);
    QCOMPARE(button->parentWidget(), &parent);
}

void TestGroupsSolutionApp::widthFromTheCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("scale");
    // Pixels on the fixture theme (text border 5, icon width 40): both borders, the border
    // scaled when read and again when doubled; the icon's width when the caption is narrower,
    // else 0 for a button as wide as its caption.
    QTest::addColumn<int>("borders");
    QTest::addColumn<int>("iconWidth");

    // The letter is narrower than the icon, so the icon decides: 10 + 40 = 50 pixels.
    QTest::newRow("one letter") << QStringLiteral("W") << 1.0 << 10 << 40;
    // With a caption width of 0 the button still keeps room for its icon and does not shrink to
    // the borders.
    QTest::newRow("no caption") << QString() << 1.0 << 10 << 40;
    // The border is 5 * 1.5 = 7.5, cut to 7; both together are 14 * 1.5 = 21. The icon is 40 * 1.5
    // = 60, so the button is 81 wide.
    QTest::newRow("one letter, scaled") << QStringLiteral("W") << 1.5 << 21 << 60;
    QTest::newRow("long caption") << QStringLiteral("Extract tables from scans") << 1.0 << 10 << 0;
    // Here the border is 5 * 1.25 = 6.25, cut to 6, and both together are 12 * 1.25 = 15, not the
    // 12.5 that scaling once would give.
    QTest::newRow("long caption, scaled")
        << QStringLiteral("Extract tables from scans") << 1.25 << 15 << 0;
    // A caption of 100.3 pixels needs 101. Cutting the fraction off would leave the rectangle too
    // narrow and the caption would be elided.
    QTest::newRow("caption of a fractional width")
        << QStringLiteral("Reference Manager") << 1.0 << 10 << 0;
    QTest::newRow("another caption of a fractional width")
        << QStringLiteral("Format Assistant") << 1.0 << 10 << 0;
}

void TestGroupsSolutionApp::widthFromTheCaption()
{
    QFETCH(QString, caption);
    QFETCH(qreal, scale);
    QFETCH(int, borders);
    QFETCH(int, iconWidth);

    // A small theme package with known measures, so that the expected pixels in the table do not
    // depend on the real theme.
    const QString fixture = QStringLiteral("tst_solutionbutton");
    QVERIFY(m_env->app()->skin()->addSubPackage(
        fixture, QStringLiteral(ER_SOURCE_DIR "/tests/groups/fixtures/solutionbutton")));
    // Removes the package on every way out, including a failed check. The guard is declared before
    // the button, so it runs after the button has been destroyed.
    const auto removeFixture
        = qScopeGuard([this, fixture] { m_env->app()->skin()->removeSubPackage(fixture); });
    // Set before the button is made and painted, because its measures are worked out from the
    // scale factor; cleanup() sets it back.
    KVEXAStyle::setScaleFactor(scale);
    KSolutionAppWrapperCommand command(nullptr, nullptr);
    command.setText(caption);
    KSolutionAppWrapperWidget button;
    button.setDefaultCommand(&command);
    // Renders the button without showing it. The sizes are read after this, once the button has
    // been through a paint.
    button.grab();

    // Measured in fractions and rounded up to whole pixels, which is the width the button has to
    // reserve.
    const int captionWidth = int(std::ceil(
        QFontMetricsF(KSolutionAppWrapperWidget::captionFont()).horizontalAdvance(caption)));
    if (iconWidth > 0) {
        // Guards the row itself: if the test machine's font made the caption wider than the icon,
        // the expected sum below would be meaningless.
        QVERIFY(captionWidth < iconWidth);
        QCOMPARE(button.width(), borders + iconWidth);
    } else {
        QVERIFY(captionWidth > 40 * scale);
        QCOMPARE(button.width(), borders + captionWidth);
    }
    QCOMPARE(button.height(), scaledHint("height"));
    // Equal minimum and maximum mean that a layout can neither stretch nor squeeze the button.
    QCOMPARE(button.minimumSize(), button.maximumSize());
    // The static function has to agree with a real button, as it is also used to work out the
    // width of the solution group's frame without one.
    QCOMPARE(KSolutionAppWrapperWidget::buttonWidth(&button, caption), button.width());
    // The caption fits its rectangle whole.
    const QRect captionRect = button.paintPlan().captionRect;
    // Eliding to the rectangle's width returns the caption unchanged, so no letter is lost.
    QCOMPARE(KDrawHelper::elidedText(caption, KSolutionAppWrapperWidget::captionFont(),
                                     captionRect.width(), Qt::ElideRight),
             caption);
}

void TestGroupsSolutionApp::iconOverCaption()
{
    KSolutionAppWrapperCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Extract tables from scans"));
    KSolutionAppWrapperWidget button;
    button.setDefaultCommand(&command);
    // The plan holds the rectangles that painting would use, so the layout can be checked with
    // numbers and without comparing pixels.
    const KSolutionAppWrapperWidget::PaintPlan plan = button.paintPlan();
    QVERIFY(!plan.plain);
    QVERIFY(plan.draw);
    QCOMPARE(plan.caption, command.text());

    const QRect whole(QPoint(0, 0), plan.fixedSize);
    QCOMPARE(plan.iconRect.size(), QSize(scaledHint("iconWidth"), scaledHint("iconHeight")));
    QCOMPARE(plan.iconRect.top(), scaledHint("iconMarginTop"));
    // Centred to the pixel: equal room on both sides, or one more on the right.
    const int iconLeftRoom = plan.iconRect.left();
    // QRect::right() is the last column inside, so this difference is the number of free columns.
    // With 101 columns and an icon of 40 there are 61 free: 30 on the left, 31 on the right.
    const int iconRightRoom = whole.right() - plan.iconRect.right();
    QVERIFY(iconRightRoom - iconLeftRoom == 0 || iconRightRoom - iconLeftRoom == 1);
    // bottom() is the last row of the icon, hence the 1. An icon at top 4 and 32 high ends at row
    // 35, so the text margin is counted from row 36.
    QCOMPARE(plan.captionRect.top(), plan.iconRect.bottom() + 1 + scaledHint("iconTextMargin"));
    QCOMPARE(plan.captionRect.bottom(), whole.bottom());
    QVERIFY(whole.contains(plan.captionRect));
    QVERIFY(plan.captionRect.width() >= QFontMetrics(KSolutionAppWrapperWidget::captionFont())
                                            .horizontalAdvance(command.text()));

    // A button without a command has nothing to draw but still gets its height from the theme, so
    // a row of buttons keeps its height.
    KSolutionAppWrapperWidget empty;
    const KSolutionAppWrapperWidget::PaintPlan nothing = empty.paintPlan();
    QVERIFY(!nothing.draw);
    QCOMPARE(nothing.fixedSize.height(), scaledHint("height"));
}

void TestGroupsSolutionApp::whiteBarButtonPaintsAsAToolButton()
{
    KSolutionAppWrapperCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Scan"));
    KSolutionAppWrapperWidget button;
    button.setDefaultCommand(&command);
    button.setEmbededWhitebar(true);
    // A size the button would not choose itself. In the white bar it is laid out from outside, so
    // painting must leave this size alone.
    button.resize(200, 30);
    QVERIFY(button.paintPlan().plain);
    button.grab();
    QCOMPARE(button.size(), QSize(200, 30));
    // Differing limits show that no fixed size was set while painting.
    QVERIFY(button.minimumSize() != button.maximumSize());
}

void TestGroupsSolutionApp::toolTipEventIsConsumed()
{
    KSolutionAppWrapperCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Scan"));
    KSolutionAppWrapperWidget button;
    button.setDefaultCommand(&command);
    button.setToolTip(QStringLiteral("plain tooltip"));
    // Qt passes the position twice, relative to the widget and on the screen, and both have to
    // describe the same point.
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QVERIFY(QCoreApplication::sendEvent(&button, &event));
    // An event that stays accepted is not passed on to a parent widget, which might otherwise show
    // a tooltip of its own.
    QVERIFY(event.isAccepted());
}

void TestGroupsSolutionApp::hoverShowsTheRichToolTipAndLeavingHidesIt_data()
{
    QTest::addColumn<QString>("tipTitle");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("tip title") << QStringLiteral("Scan paper to text") << "Scan paper to text";
    QTest::newRow("empty tip title gives the caption") << QString() << "Scan";
}

void TestGroupsSolutionApp::hoverShowsTheRichToolTipAndLeavingHidesIt()
{
    QFETCH(QString, tipTitle);
    QFETCH(QString, expectedTitle);

    KSolutionAppWrapperCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Scan"));
    command.setAppId(QStringLiteral("ocr"));
    command.setProperty("id", QStringLiteral("rec_ocr"));
    command.setProperty("tipTitle", tipTitle);
    // On the heap and handed to m_owned, so cleanup() deletes it after the shared tooltip and
    // after the local command have gone.
    auto *button = new KSolutionAppWrapperWidget;
    m_owned.append(button);
    button->setDefaultCommand(&command);
    button->move(40, 30);
    // The button has to be on screen for this test, as the tooltip is shown for real and placed in
    // relation to it.
    button->show();
    // Attached before the event is sent, so the count covers the whole delay and an announcement
    // made too early would be noticed.
    QSignalSpy shows(&command, &KSolutionAppWrapperCommand::postToolTipShowInfo);

    const QPoint inside(5, 5);
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    QVERIFY(QCoreApplication::sendEvent(button, &help));
    // The probe starts after the help event, so when it fires the delay of the tooltip has run out
    // too.
    QVERIFY(waitPastTheToolTipDelay());

    KAppPanelCommandToolTip *toolTip = KAppPanelCommandToolTip::instance();
    QVERIFY(toolTip);
    QVERIFY(toolTip->isVisible());
    QCOMPARE(toolTip->property("title").toString(), expectedTitle);
    QCOMPARE(toolTip->property("commandId").toString(), QStringLiteral("rec_ocr"));
    // One hover is announced once, with the command itself as argument, so a listener can tell
    // which button it was.
    QCOMPARE(shows.count(), 1);
    QCOMPARE(shows.first().first().value<KCommand *>(), &command);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    // Retried, because the tooltip need not be hidden yet when the leave event returns.
    QTRY_VERIFY(!toolTip->isVisible());
}

// As no application object is created here, m_env has to exist before the first test runs; being a
// member with an initialiser, it does.
QTEST_APPLESS_MAIN(TestGroupsSolutionApp)

#include "tst_groups_solutionapp.moc"
