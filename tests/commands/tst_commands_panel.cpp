// App panel buttons: the panel command, its wrapper's target resolution and state mirroring,
// and the button's theme-driven painting state, geometry and tooltip request.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppanelwrappercommand.h"
#include "commandstestenv.h"

#include <corva/kappcommand.h>
#include <corva/kcommands.h>
#include <corva/kmainwindow.h>
#include <corva/ktriggercommand.h>
#include <corva/kvexastyle.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapppropertyparser.h>
#include <corvalite/kapprunner.h>

#include <QHelpEvent>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <memory>

// Runs panel commands, wrapper commands and panel buttons against a small app catalogue and real
// main windows. init() gives each test a new app manager and cleanup() deletes it after the
// windows. Most wrapper tests name a target by id and class through targetDescription(), call
// update() to resolve it, and check the target, visibility and triggering. The button tests set a
// command, then read the computed state, geometry, paint plan or tooltip request, or render the
// button into an image. The declaration here lets QStyle::State be used as a test data column.
Q_DECLARE_METATYPE(QStyle::State)

namespace {

// Gives the two keys a wrapper resolves its target by. Tests insert further keys, such as
// tipPicName or appId, which the wrapper puts on the target as properties.
QJsonObject targetDescription(const QString &id, const QString &type)
{
    return QJsonObject({ { QStringLiteral("id"), id }, { QStringLiteral("targetCmdType"), type } });
}

} // namespace

class TestCommandsPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void panelCommandStartsHiddenAndRunsItsApp();
    void panelCommandCloneAndWidget();

    void wrapperSharesAnExistingTarget();
    void wrapperCreatesAMissingTarget_data();
    void wrapperCreatesAMissingTarget();
    void wrapperMirrorsItsTarget();
    void wrapperWithDisabledTarget();
    void wrapperWithoutTargetDoesNothing();
    void wrapperPicksUpALateTarget();
    void wrapperNeedsAnXMainWindow();
    void wrapperNeverStandsInForItself_data();
    void wrapperNeverStandsInForItself();
    void wrapperTakesItsDescriptionFromTheEntry();

    void panelState_data();
    void panelState();
    void panelGeometryFromTheTheme();
    void paintPlanFollowsTheButton();
    void paintedBackgroundIsTheThemes_data();
    void paintedBackgroundIsTheThemes();
    void foreignCommandPaintsNothingButFixesSize();
    void plainButtonKeepsItsSize_data();
    void plainButtonKeepsItsSize();
    void toolTipRequest_data();
    void toolTipRequest();
    void toolTipEventIsConsumed();

private:
    KxMainWindow *newWindow();

    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_commands_panel");
    QPointer<KAppMgr> m_appMgr;
    // The windows made by newWindow(). Commands parented to a window go with it, so they need no
    // entry of their own.
    QList<QPointer<QObject>> m_owned;
};

void TestCommandsPanel::init()
{
    // A new manager for each test, so that a spy on its runner sees only the launches of that
    // test.
    m_appMgr = new KAppMgr;
    m_appMgr->loadCatalog(
        QJsonArray({ QJsonObject({ { QStringLiteral("id"), QStringLiteral("pdf2word") },
                                   { QStringLiteral("name"), QStringLiteral("PDF to Word") } }),
                     QJsonObject({ { QStringLiteral("id"), QStringLiteral("offline") },
                                   { QStringLiteral("available"), false } }) }));
    m_appMgr->setLoaded();
}

void TestCommandsPanel::cleanup()
{
    // Some tests change this static factor. The reset is here rather than in those tests because a
    // failed check leaves a test function at once.
    KVEXAStyle::setScaleFactor(1.0);
    // The windows and the commands they own are deleted while the app manager still exists. An
    // entry that is already gone reads as null, and deleting null does nothing.
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    delete m_appMgr.data();
}

KxMainWindow *TestCommandsPanel::newWindow()
{
    KxMainWindow *window = m_env->app()->createMainWindow();
    m_owned.append(window);
    return window;
}

void TestCommandsPanel::panelCommandStartsHiddenAndRunsItsApp()
{
    KxMainWindow *window = newWindow();
    KAppPanelCommand panel(window, nullptr);
    QVERIFY(!panel.isVisible());
    panel.setAppId(QStringLiteral("pdf2word"));
    // update() is the step that makes the command visible, once its app id names an app in the
    // catalogue.
    panel.update();
    QVERIFY(panel.isVisible());

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy triggered(&panel, &KAppPanelCommand::appTriggered);
    // One trigger has two effects: the runner launches the app, and the command announces it. Both
    // signals carry the app id as their first argument.
    panel.trigger();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().first().toString(), QStringLiteral("pdf2word"));
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().toString(), QStringLiteral("pdf2word"));
}

void TestCommandsPanel::panelCommandCloneAndWidget()
{
    KAppPanelCommand panel(nullptr, nullptr);
    panel.setText(QStringLiteral("Title"));
    panel.setProperty("tipTitle", QStringLiteral("Tip"));
    std::unique_ptr<KCommand> copy(panel.clone(nullptr, nullptr));
    QVERIFY(qobject_cast<KAppPanelCommand *>(copy.get()));
    QCOMPARE(copy->text(), QStringLiteral("Title"));
    QCOMPARE(copy->property("tipTitle").toString(), QStringLiteral("Tip"));

    QWidget parent;
    // The button is a child of parent, which is declared after the command and so destroyed before
    // it. The button therefore never outlives its command.
    auto *button = qobject_cast<KAppPanelCommandWidget *>(panel.requestWidget(&parent));
    QVERIFY(button);
    QCOMPARE(button->command(), &panel);
    QVERIFY(!button->isPlainPaint());
}

void TestCommandsPanel::wrapperSharesAnExistingTarget()
{
    KxMainWindow *window = newWindow();
    // The window is also the Qt parent, so the target is deleted together with the window in
    // cleanup().
    auto *target = new KTriggerCommand(window, window);
    target->setText(QStringLiteral("Host caption"));
    window->commands()->addCommand(QStringLiteral("Shared"), target);
    const int commandsBefore = window->commands()->count();
    // Counts what the window owns before any wrapper resolves. The wrappers are created without a
    // parent and so do not count themselves; a higher number later would mean that a second target
    // was made.
    const int childrenBefore = window->findChildren<KCommand *>().size();

    QJsonObject description
        = targetDescription(QStringLiteral("Shared"), QStringLiteral("KAppCommand"));
    description.insert(QStringLiteral("tipPicName"), QStringLiteral("tip.png"));
    KAppPanelWrapperCommand first(window, nullptr);
    KAppPanelWrapperCommand second(window, nullptr);
    first.setText(QStringLiteral("Recommended caption"));
    second.setText(QStringLiteral("Recommended caption"));
    first.setTargetCmd(description);
    second.setTargetCmd(description);
    first.update();
    second.update();

    QCOMPARE(first.target(), target);
    QCOMPARE(second.target(), target);
    QCOMPARE(window->commands()->count(), commandsBefore);
    QCOMPARE(window->findChildren<KCommand *>().size(), childrenBefore);
    // Keys of the description end up as properties on the shared command, the id among them.
    QCOMPARE(target->property("tipPicName").toString(), QStringLiteral("tip.png"));
    QCOMPARE(target->property("id").toString(), QStringLiteral("Shared"));
    // The wrapper's caption travels to the command it stands in for.
    QCOMPARE(target->text(), QStringLiteral("Recommended caption"));
    QVERIFY(target->isVisible());
    QVERIFY(first.isVisible());
    QVERIFY(second.isVisible());

    QSignalSpy targetTriggered(target, &KCommand::triggered);
    QSignalSpy appTriggered(&first, &KAppPanelCommand::appTriggered);
    QVERIFY(first.isTriggerable());
    first.trigger();
    second.trigger();
    // Each wrapper passes its trigger on, so the shared target fires twice. The spied wrapper
    // announces no app of its own, since the work is left to the target.
    QCOMPARE(targetTriggered.count(), 2);
    QCOMPARE(appTriggered.count(), 0);
}

// The id is unknown to the window in both rows, so the wrapper must create its target by class
// name. A class that cannot be made leaves it without a target and hidden.
void TestCommandsPanel::wrapperCreatesAMissingTarget_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("created");
    QTest::newRow("host class") << QStringLiteral("KAppCommand") << true;
    QTest::newRow("unknown class") << QStringLiteral("KNoSuchCommand") << false;
}

void TestCommandsPanel::wrapperCreatesAMissingTarget()
{
    QFETCH(QString, type);
    QFETCH(bool, created);
    KxMainWindow *window = newWindow();
    KAppPanelWrapperCommand wrapper(window, nullptr);
    QJsonObject description = targetDescription(QStringLiteral("Fresh"), type);
    description.insert(QStringLiteral("appId"), QStringLiteral("pdf2word"));
    wrapper.setTargetCmd(description);
    wrapper.update();
    QCOMPARE(wrapper.target() != nullptr, created);
    QCOMPARE(wrapper.isVisible(), created);
    if (created) {
        QVERIFY(qobject_cast<KAppCommand *>(wrapper.target()));
        // The window, not the wrapper, is the parent of the created target, so the target can live
        // on after the wrapper is gone.
        QCOMPARE(wrapper.target()->parent(), window);
        QCOMPARE(wrapper.target()->property("appId").toString(), QStringLiteral("pdf2word"));
    }
}

void TestCommandsPanel::wrapperMirrorsItsTarget()
{
    KxMainWindow *window = newWindow();
    auto *target = new KTriggerCommand(window, window);
    window->commands()->addCommand(QStringLiteral("T"), target);
    KAppPanelWrapperCommand wrapper(window, nullptr);
    // A class the factory cannot make: the wrapper depends on the window's command.
    wrapper.setTargetCmd(targetDescription(QStringLiteral("T"), QStringLiteral("KNoSuchCommand")));
    wrapper.update();
    QVERIFY(!wrapper.checkedHint());

    // Only the wrapper's own update takes the target's state over.
    target->setCheckedHint(true);
    target->setVisible(false);
    QVERIFY(wrapper.isVisible());
    wrapper.update();
    // A single update() takes over both changes, and a hidden target also makes the wrapper refuse
    // to trigger.
    QVERIFY(wrapper.checkedHint());
    QVERIFY(!wrapper.isVisible());
    QVERIFY(!wrapper.isTriggerable());

    // A destroyed target is looked for again.
    delete target;
    // The wrapper's reference reads null as soon as the target is destroyed, before any update().
    QVERIFY(!wrapper.target());
    wrapper.update();
    // The window has no command under the id now and the class cannot be created, so the wrapper
    // hides instead of keeping its old state.
    QVERIFY(!wrapper.isVisible());
    auto *replacement = new KTriggerCommand(window, window);
    // Registered under the same id, which is all the wrapper needs to find the new command.
    window->commands()->addCommand(QStringLiteral("T"), replacement);
    wrapper.update();
    QCOMPARE(wrapper.target(), replacement);
    QVERIFY(wrapper.isVisible());
}

void TestCommandsPanel::wrapperWithDisabledTarget()
{
    KxMainWindow *window = newWindow();
    auto *target = new KTriggerCommand(window, window);
    target->setEnabled(false);
    target->setCheckedHint(true);
    window->commands()->addCommand(QStringLiteral("Off"), target);
    KAppPanelWrapperCommand wrapper(window, nullptr);
    wrapper.setTargetCmd(targetDescription(QStringLiteral("Off"), QStringLiteral("KAppCommand")));
    // The wrapper starts out enabled. That is the case that matters, because writing its own state
    // down to the target would enable it.
    QVERIFY(wrapper.isEnabled());
    wrapper.update();
    QCOMPARE(wrapper.target(), target);
    // The enabled wrapper does not switch its target on; it takes the target's state over.
    QVERIFY(!target->isEnabled());
    QVERIFY(target->checkedHint());
    QVERIFY(!wrapper.isEnabled());
    QVERIFY(wrapper.checkedHint());
    QVERIFY(!wrapper.isTriggerable());
    QSignalSpy targetTriggered(target, &KCommand::triggered);
    // The call must end in the wrapper: its target is found but disabled, so nothing may be fired
    // there.
    wrapper.trigger();
    QCOMPARE(targetTriggered.count(), 0);
}

void TestCommandsPanel::wrapperWithoutTargetDoesNothing()
{
    KxMainWindow *window = newWindow();
    KAppPanelWrapperCommand wrapper(window, nullptr);
    // With an app id set, a plain panel command would have an app to launch. The wrapper must not
    // fall back on that when it has no target, so all three spies have to stay at 0.
    wrapper.setAppId(QStringLiteral("pdf2word"));
    wrapper.update();
    QVERIFY(!wrapper.target());
    QVERIFY(!wrapper.isTriggerable());
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy appTriggered(&wrapper, &KAppPanelCommand::appTriggered);
    QSignalSpy triggered(&wrapper, &KCommand::triggered);
    wrapper.trigger();
    QCOMPARE(launched.count(), 0);
    QCOMPARE(appTriggered.count(), 0);
    QCOMPARE(triggered.count(), 0);
}

void TestCommandsPanel::wrapperPicksUpALateTarget()
{
    KxMainWindow *window = newWindow();
    KAppPanelWrapperCommand wrapper(window, nullptr);
    // No type to create from: the wrapper waits for the command to appear.
    wrapper.setTargetCmd(
        targetDescription(QStringLiteral("Late"), QStringLiteral("KNoSuchCommand")));
    wrapper.update();
    QVERIFY(!wrapper.isVisible());
    auto *target = new KTriggerCommand(window, window);
    window->commands()->addCommand(QStringLiteral("Late"), target);
    // An earlier lookup that failed is not final; the next update() looks again and finds the
    // command.
    wrapper.update();
    QCOMPARE(wrapper.target(), target);
    QVERIFY(wrapper.isVisible());
}

void TestCommandsPanel::wrapperNeedsAnXMainWindow()
{
    // A plain KMainWindow. The id is registered in it and the class is one that can be created, so
    // only the kind of window can be the reason that no target is found. The wrapper is declared
    // later and so destroyed before the window.
    KMainWindow plainWindow;
    auto *target = new KTriggerCommand(&plainWindow, &plainWindow);
    plainWindow.commands()->addCommand(QStringLiteral("T"), target);
    KAppPanelWrapperCommand wrapper(&plainWindow, nullptr);
    wrapper.setTargetCmd(targetDescription(QStringLiteral("T"), QStringLiteral("KAppCommand")));
    wrapper.update();
    QVERIFY(!wrapper.target());
    QVERIFY(!wrapper.isVisible());
}

void TestCommandsPanel::wrapperNeverStandsInForItself_data()
{
    // The targets of the wrappers "A", "B" and "C" of one window; "Host" is a host command.
    QTest::addColumn<QStringList>("targets");
    // The position tells which wrapper a target belongs to: here A names itself, while B and C
    // name the host command.
    QTest::newRow("its own id") << QStringList(
        { QStringLiteral("A"), QStringLiteral("Host"), QStringLiteral("Host") });
    QTest::newRow("two wrappers naming each other")
        << QStringList({ QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Host") });
    // A names B, B names C and C names A, so the ring shows only when a chain is followed through
    // more than one wrapper.
    QTest::newRow("three in a ring")
        << QStringList({ QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A") });
}

void TestCommandsPanel::wrapperNeverStandsInForItself()
{
    QFETCH(QStringList, targets);
    KxMainWindow *window = newWindow();
    auto *host = new KTriggerCommand(window, window);
    window->commands()->addCommand(QStringLiteral("Host"), host);
    QList<KAppPanelWrapperCommand *> wrappers;
    const QStringList ids({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    for (int i = 0; i < ids.size(); ++i) {
        auto *wrapper = new KAppPanelWrapperCommand(window, window);
        // Each wrapper carries the id under which it is registered, so a lookup by id can lead
        // back to a wrapper, even to itself.
        wrapper->setProperty("id", ids.at(i));
        wrapper->setTargetCmd(
            targetDescription(targets.at(i), QStringLiteral("KAppPanelWrapperCommand")));
        // All three are registered before the first update(), so no name is missing from the
        // window when the targets are resolved.
        window->commands()->addCommand(ids.at(i), wrapper);
        wrappers.append(wrapper);
    }

    // Every update and trigger ends, and following the targets never comes back to a wrapper.
    for (int round = 0; round < 2; ++round) {
        // The second round starts with the targets that the first one set, so a ring that closes
        // only on a later update() is caught as well.
        for (KAppPanelWrapperCommand *wrapper : qAsConst(wrappers))
            wrapper->update();
    }
    for (KAppPanelWrapperCommand *wrapper : qAsConst(wrappers)) {
        QList<const KCommand *> seen;
        const KCommand *cmd = wrapper;
        // Follows the targets until the command is no wrapper or is null, as qobject_cast gives
        // null for both. The list of wrappers already seen turns a ring into a failed check;
        // without it this loop would never end.
        while (auto *link = qobject_cast<const KAppPanelWrapperCommand *>(cmd)) {
            QVERIFY2(!seen.contains(link), qPrintable(link->property("id").toString()));
            seen.append(link);
            cmd = link->target();
        }
        // Each wrapper passes its trigger to its target, so a ring would call itself without end
        // here.
        wrapper->trigger();
    }
    // A wrapper that names a host command is not disturbed by the others.
    for (int i = 0; i < ids.size(); ++i) {
        if (targets.at(i) == QLatin1String("Host")) {
            QCOMPARE(wrappers.at(i)->target(), host);
            QVERIFY(wrappers.at(i)->isVisible());
        }
    }
    // A wrapper that names itself gets no target. In the other two rows A keeps B, so the ring has
    // to be broken at a later link: when A and B name each other, B must do without A.
    QCOMPARE(wrappers.first()->target() != nullptr, targets.first() == QLatin1String("B"));
}

void TestCommandsPanel::wrapperTakesItsDescriptionFromTheEntry()
{
    // The tab building puts the entry's keys on the command with the property parser.
    const QJsonObject description
        = targetDescription(QStringLiteral("X"), QStringLiteral("KAppCommand"));
    // No window is needed, because these tests only store and read the description and never call
    // update().
    KAppPanelWrapperCommand wrapper(nullptr, nullptr);
    KAppPanelWrapperCommand viaJson(nullptr, nullptr);
    KAppPropertyParser(QJsonObject({ { QStringLiteral("targetCmd"), description } }))
        .parseProperties(&wrapper);
    QCOMPARE(wrapper.targetCmd(), description);
    // QObject::setProperty() returns true only for a declared property, so this also shows that
    // targetCmd is one and not a dynamic property.
    QVERIFY(viaJson.setProperty("targetCmd", description));
    QCOMPARE(viaJson.targetCmd(), description);
    QCOMPARE(wrapper.property("targetCmd").toJsonObject(), description);
    std::unique_ptr<KCommand> copy(wrapper.clone(nullptr, nullptr));
    QCOMPARE(qobject_cast<KAppPanelWrapperCommand *>(copy.get())->targetCmd(), description);
    // A description that is no object leaves the wrapper without one.
    QVERIFY(viaJson.setProperty("targetCmd", QStringLiteral("X")));
    // The call succeeds, but the earlier description is replaced by an empty one rather than kept.
    QVERIFY(viaJson.targetCmd().isEmpty());
}

void TestCommandsPanel::panelState_data()
{
    QTest::addColumn<QStyle::State>("optionState");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("forceEnable");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStyle::State>("expected");

    const QStyle::State on = QStyle::State_Enabled;
    const QStyle::State hover = QStyle::State_MouseOver;
    // AutoRaise is expected in every row; Raised joins it only where the button is neither down,
    // pressed nor checked.
    const QStyle::State raised = QStyle::State_Raised | QStyle::State_AutoRaise;
    const QStyle::State autoRaise = QStyle::State_AutoRaise;
    QTest::newRow("normal") << on << true << false << false << false << false << (on | raised);
    QTest::newRow("hover") << (on | hover) << true << false << false << false << false
                           << (on | hover | raised);
    QTest::newRow("pressed") << (on | hover | QStyle::State_Sunken) << true << false << false
                             << true << false << (on | hover | QStyle::State_Sunken | autoRaise);
    // Nothing in the option says sunken here. The button's down flag alone must add Sunken and
    // take Raised away.
    QTest::newRow("down") << on << true << false << true << false << false
                          << (on | QStyle::State_Sunken | autoRaise);
    QTest::newRow("checked") << (on | QStyle::State_On) << true << false << false << false << true
                             << (on | QStyle::State_On | QStyle::State_Selected | autoRaise);
    // The two flags add up: pressed brings Sunken and checked brings Selected, next to the On
    // already in the option.
    QTest::newRow("checked and pressed")
        << (on | QStyle::State_On) << true << false << false << true << true
        << (on | QStyle::State_On | QStyle::State_Sunken | QStyle::State_Selected | autoRaise);
    QTest::newRow("disabled") << QStyle::State(QStyle::State_None) << false << false << false
                              << false << false << raised;
    QTest::newRow("disabled hover stays disabled")
        << hover << false << false << false << false << false << (hover | raised);
    // The forced style does more than add Enabled. It also drops MouseOver, so a disabled button
    // under the mouse looks enabled and at rest.
    QTest::newRow("disabled with forced enable style")
        << hover << false << true << false << false << false << (on | raised);
    // The flag has no effect on a button that is really enabled, which therefore keeps its hover
    // state.
    QTest::newRow("enabled ignores forced enable style")
        << (on | hover) << true << true << false << false << false << (on | hover | raised);
}

void TestCommandsPanel::panelState()
{
    QFETCH(QStyle::State, optionState);
    QFETCH(bool, enabled);
    QFETCH(bool, forceEnable);
    QFETCH(bool, down);
    QFETCH(bool, pressed);
    QFETCH(bool, checked);
    QFETCH(QStyle::State, expected);
    // The function is static and takes everything it needs as arguments, so no button is created.
    // Comparing as int makes a failure print the state bits as numbers.
    QCOMPARE(int(KAppPanelCommandWidget::panelState(optionState, enabled, forceEnable, down,
                                                    pressed, checked)),
             int(expected));
}

void TestCommandsPanel::panelGeometryFromTheTheme()
{
    KAppPanelCommandWidget button;
    // The metrics come from the theme, so the button needs no command for this.
    const auto metrics = KAppPanelCommandWidget::PanelButtonMetrics::fromTheme(&button);
    QCOMPARE(metrics.iconWidth, 32);
    QCOMPARE(metrics.elidedTipTextHeight, 16);
    const auto g = KAppPanelCommandWidget::panelGeometry(QRect(0, 0, 168, 60), metrics);
    // Icon at (10, 14) 32 x 32; texts from 10 + 32 + 8 to 8 before the right edge; the title
    // line 20 high, then 4, then the description line.
    QCOMPARE(g.iconRect, QRect(10, 14, 32, 32));
    // A QRect made from two points includes both corners. Columns 50 to 159 are 110 pixels wide
    // and leave 160 to 167, the 8 pixels on the right; rows 10 to 29 are the 20 of the title line.
    QCOMPARE(g.titleRect, QRect(QPoint(50, 10), QPoint(159, 29)));
    // Row 34 is the title's last row 29, plus 1, plus the gap of 4; with a height of 16 the last
    // row is 49. Title, gap and description take 20 + 4 + 16 = 40 of the 60 rows, which leaves 10
    // above and 10 below.
    QCOMPARE(g.descriptionRect, QRect(QPoint(50, 34), QPoint(159, 49)));
}

void TestCommandsPanel::paintPlanFollowsTheButton()
{
    KAppPanelCommand panel(nullptr, nullptr);
    panel.setText(QStringLiteral("PDF to Word"));
    panel.setDetail(QStringLiteral("Convert a PDF into a document"));
    KAppPanelCommandWidget button;
    button.setDefaultCommand(&panel);

    // The plan is worked out without painting. It is a snapshot, so it has to be fetched again
    // after each change to the command or the button.
    KAppPanelCommandWidget::PaintPlan plan = button.paintPlan();
    QVERIFY(!plan.plain);
    QVERIFY(plan.drawPanel);
    QCOMPARE(plan.fixedSize, QSize(168, 60));
    QCOMPARE(plan.title, QStringLiteral("PDF to Word"));
    QCOMPARE(plan.description, QStringLiteral("Convert a PDF into a document"));
    QVERIFY(plan.state & QStyle::State_Enabled);
    QVERIFY(plan.state & QStyle::State_Raised);
    QVERIFY(!(plan.state & QStyle::State_Selected));

    panel.setCheckedHint(true);
    plan = button.paintPlan();
    // The button mirrors its command: the checked hint brings Selected in and takes Raised out,
    // with no call on the button itself.
    QVERIFY(plan.state & QStyle::State_Selected);
    QVERIFY(!(plan.state & QStyle::State_Raised));

    panel.setCheckedHint(false);
    panel.setEnabled(false);
    plan = button.paintPlan();
    QVERIFY(!(plan.state & QStyle::State_Enabled));
    button.setForceEnableStyle(true);
    // The command is still disabled; only the look in the plan changes.
    QVERIFY(button.paintPlan().state & QStyle::State_Enabled);

    KVEXAStyle::setScaleFactor(2.0);
    plan = button.paintPlan();
    // The same button gives new values, so the scale is read for each plan and not kept. The size
    // is 168 * 2 by 60 * 2, and the icon rectangle (10, 14, 32, 32) becomes (20, 28, 64, 64).
    QCOMPARE(plan.fixedSize, QSize(336, 120));
    QCOMPARE(plan.geometry.iconRect, QRect(20, 28, 64, 64));
}

void TestCommandsPanel::paintedBackgroundIsTheThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("light checked") << false << true << QColor(QStringLiteral("#DDE6FB"));
    // With eight digits, Qt reads the first two as alpha. 0x33 is 51 of 255, so this colour is
    // translucent and is compared with a tolerance below.
    QTest::newRow("dark checked") << true << true << QColor(QStringLiteral("#33417FF9"));
    QTest::newRow("light normal is transparent") << false << false << QColor(Qt::transparent);
}

void TestCommandsPanel::paintedBackgroundIsTheThemes()
{
    QFETCH(bool, dark);
    QFETCH(bool, checked);
    QFETCH(QColor, expected);
    // The skin is shared by the whole application, so the choice holds until it is set back.
    m_env->app()->skin()->setDarkSkin(dark);
    KAppPanelCommand panel(nullptr, nullptr);
    panel.setVisible(true);
    panel.setCheckedHint(checked);
    KAppPanelCommandWidget button;
    button.setDefaultCommand(&panel);

    QImage image(168, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The first paint fixes the button's size (a resize that repaints on screen); the second
    // one draws at that size.
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Clears the first drawing. A translucent background painted twice would add up: alpha 51 over
    // alpha 51 gives about 92.
    image.fill(Qt::transparent);
    // The empty flags leave out the window background and the children, so the image holds only
    // what the button paints itself.
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Set back before the first check, because a failing QCOMPARE leaves the function at once and
    // later tests would run with the dark skin.
    m_env->app()->skin()->setDarkSkin(false);
    QCOMPARE(button.size(), QSize(168, 60));
    // Left of the icon, between the rounded corners: only the background is there.
    const QColor pixel = image.pixelColor(4, 30);
    QCOMPARE(pixel.alpha(), expected.alpha());
    // An opaque colour must match exactly. A translucent one is rounded when it is stored
    // premultiplied and converted back, so red and blue may differ by 2. A fully transparent pixel
    // has no colour left to compare.
    if (expected.alpha() == 255)
        QCOMPARE(pixel.rgb(), expected.rgb());
    else if (expected.alpha() > 0)
        QVERIFY(qAbs(pixel.red() - expected.red()) <= 2
                && qAbs(pixel.blue() - expected.blue()) <= 2);
}

void TestCommandsPanel::foreignCommandPaintsNothingButFixesSize()
{
    // An ordinary trigger command, not a panel command, so the button has no title, description or
    // panel state to draw from it.
    KTriggerCommand plain(nullptr, nullptr);
    KAppPanelCommandWidget button;
    button.setDefaultCommand(&plain);
    // Starts at a size other than the panel's, so the size found after painting must come from the
    // paint itself.
    button.resize(40, 20);
    QVERIFY(!button.paintPlan().drawPanel);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(button.size(), QSize(168, 60));
    // The minimum is set too, so a layout cannot make the button smaller later on.
    QCOMPARE(button.minimumSize(), QSize(168, 60));
    QCOMPARE(image.pixelColor(4, 10).alpha(), 0);
}

void TestCommandsPanel::plainButtonKeepsItsSize_data()
{
    QTest::addColumn<bool>("whiteBar");
    QTest::newRow("plain paint") << false;
    QTest::newRow("in a white bar") << true;
}

void TestCommandsPanel::plainButtonKeepsItsSize()
{
    QFETCH(bool, whiteBar);
    KAppPanelCommand panel(nullptr, nullptr);
    panel.setText(QStringLiteral("Tip"));
    KAppPanelCommandWidget button;
    button.setDefaultCommand(&panel);
    if (whiteBar)
        button.setEmbededWhitebar(true);
    else
        button.setPlainPaint(true);
    button.resize(40, 20);
    // Either setting alone leads to the plain plan, which is why one set of checks serves both
    // rows.
    QVERIFY(button.paintPlan().plain);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(button.size(), QSize(40, 20));
    // Painting sets no size on a plain button. Even its minimum stays at the default of 0, unlike
    // for a button in the panel look.
    QCOMPARE(button.minimumSize(), QSize(0, 0));
}

void TestCommandsPanel::toolTipRequest_data()
{
    QTest::addColumn<QString>("tipTitle");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("picWidth");
    QTest::newRow("own tip title")
        << QStringLiteral("Tip title") << 1.0 << QStringLiteral("Tip title") << 320;
    QTest::newRow("empty tip title falls back to the text")
        << QString() << 1.0 << QStringLiteral("PDF to Word") << 320;
    // The picture size follows the screen: 320 * 2 = 640 wide, and the height becomes 180 * 2 =
    // 360.
    QTest::newRow("scaled screen") << QString() << 2.0 << QStringLiteral("PDF to Word") << 640;
}

void TestCommandsPanel::toolTipRequest()
{
    QFETCH(QString, tipTitle);
    QFETCH(qreal, scale);
    QFETCH(QString, title);
    QFETCH(int, picWidth);
    KVEXAStyle::setScaleFactor(scale);
    KAppPanelCommand panel(nullptr, nullptr);
    panel.setText(QStringLiteral("PDF to Word"));
    panel.setProperty("tipTitle", tipTitle);
    panel.setProperty("tipPicName", QStringLiteral("pdf2word.png"));
    panel.setProperty("hoverTipLink", QStringLiteral("https://example.org/learn"));
    panel.setProperty("hoverTipDuration", 15);
    panel.setProperty("tipPicWidth", 320);
    // The height is given as text and the width as a number. The request must turn both into
    // pixels, so "180" has to be read as 180 before it is scaled.
    panel.setProperty("tipPicHeight", QStringLiteral("180"));
    KAppPanelCommandWidget button;
    button.setDefaultCommand(&panel);
    button.move(30, 40);
    button.resize(168, 60);

    KAppPanelCommandWidget::ToolTipRequest request;
    QVERIFY(button.toolTipRequest(&request));
    QCOMPARE(request.title, title);
    QCOMPARE(request.picName, QStringLiteral("pdf2word.png"));
    QCOMPARE(request.hoverTipLink, QStringLiteral("https://example.org/learn"));
    QCOMPARE(request.duration, 15);
    QCOMPARE(request.picWidth, picWidth);
    QCOMPARE(request.picHeight, int(180 * scale));
    // The delay is the same in every row, so it does not grow with the scale factor.
    QCOMPARE(request.delay, 500);
    // The anchor is the button's bottom left pixel in screen coordinates. Rows count from 0, so a
    // height of 60 ends at 59. This holds at scale 2.0 as well, because the button is never
    // painted here and keeps the size the test gave it.
    QCOMPARE(request.anchor, button.mapToGlobal(QPoint(0, 59)));
    QCOMPARE(request.command.data(), &panel);
}

void TestCommandsPanel::toolTipEventIsConsumed()
{
    KAppPanelCommand panel(nullptr, nullptr);
    panel.setProperty("toolTip", QStringLiteral("plain tool tip"));
    KAppPanelCommandWidget button;
    button.setDefaultCommand(&panel);
    // With this text set, the default handling in QWidget would have a tooltip to show, so a
    // hidden QToolTip really means that the button kept the event to itself.
    button.setToolTip(QStringLiteral("plain tool tip"));
    button.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    // Sent directly, without waiting for the mouse to rest; the result is true only if the button
    // reports the event as handled.
    QVERIFY(QCoreApplication::sendEvent(&button, &help));
    QVERIFY(!QToolTip::isVisible());
}

QTEST_APPLESS_MAIN(TestCommandsPanel)
#include "tst_commands_panel.moc"
