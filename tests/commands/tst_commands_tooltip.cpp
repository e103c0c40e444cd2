// The shared rich tooltip of the app buttons, driven as the window system drives it: tooltip,
// enter and leave events on real panel buttons, the host style's delay on real timers, and
// clicks that start apps through the host's app manager.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commands/kapppanelwrappercommand.h"
#include "commands/ktooltiptitlelabel.h"
#include "groups/ksolutionappwrappercommand.h"
#include "quicktimers.h"
#include "tooltipfixture.h"
#include "tooltiptest.h"

#include <corva/kappcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>

#include <QEnterEvent>
#include <QHelpEvent>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <limits>
#include <memory>

using namespace tooltiptest;

namespace {

// A host app command that declares signals of the same names as the panel command's: the
// tooltip must not take it for one of the classes it reports for.
class LookalikeCommand : public KAppCommand
{
    Q_OBJECT
public:
    using KAppCommand::KAppCommand;

Q_SIGNALS:
    // Unnamed parameters, as in the definitions moc writes into this file.
    void postToolTipShowInfo(KCommand *);
    // The tests read the string argument as the source of the click: "btn" for the button, "pic"
    // for the picture.
    void postUseNowBtnClickedInfo(KCommand *, QString);
    void postLearningTipClickedInfo(KCommand *);
};

} // namespace

// QObject has to stay the first base because moc requires it; the fixture is inherited privately,
// so its helpers are usable here without becoming part of the interface. Qt Test runs the private
// slots in the order they are declared, and a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestCommandsToolTip
    : public QObject
    , private ToolTipFixture
{
    Q_OBJECT
public:
    TestCommandsToolTip()
        : ToolTipFixture("tst_commands_tooltip")
    { }

private Q_SLOTS:
    // Qt Test calls initTestCase() once, but init() and cleanup() around every data row, so each
    // row begins from whatever state the fixture sets up there.
    void initTestCase() { initCase(); }
    void init() { initFunction(); }
    void cleanup() { cleanupFunction(); }

    void shownOnlyIfStillOverTheButton_data();
    void shownOnlyIfStillOverTheButton();
    void hoverBeforeTheFirstTooltipSchedulesNothing();
    void movingIntoTheToolTipKeepsIt();
    void leavingTheButtonClosesIt();
    void secondButtonMovesItAndRewiresUseNow();
    void destroyedCommandEmitsNothing();
    void toolTipFollowsItsCommand_data();
    void toolTipFollowsItsCommand();
    void pictureClickTriggersThenReportsPic();
    void useNowReportsBtnThenTriggers();
    void videoClickReportsTheLearningTip();
    void signalsGoToTheCommandsClass_data();
    void signalsGoToTheCommandsClass();
    void commandOfAnotherClassGetsNoSignal_data();
    void commandOfAnotherClassGetsNoSignal();
};

// The second column is the expected outcome: only a pointer that is still on the button when the
// delay ends gets a tooltip.
void TestCommandsToolTip::shownOnlyIfStillOverTheButton_data()
{
    QTest::addColumn<bool>("leaveBeforeTheDelay");
    QTest::addColumn<bool>("shown");
    QTest::newRow("pointer stays on the button") << false << true;
    QTest::newRow("pointer leaves within the delay") << true << false;
}

// Hovering prepares the tooltip but leaves it hidden; whether it appears is decided when the delay
// runs out, so the state is checked once before and once after the wait.
void TestCommandsToolTip::shownOnlyIfStillOverTheButton()
{
    QFETCH(bool, leaveBeforeTheDelay);
    QFETCH(bool, shown);
    // The second row has to leave between the hover and the show, and with a zero delay there
    // would be no such interval to test.
    QVERIFY(toolTipDelay() > 0);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    // Created before the hover so that an emission made too early would be counted as well.
    QSignalSpy shows(panel, &KAppPanelCommand::postToolTipShowInfo);

    // hover() returns the position the tooltip should take; it is kept until the tooltip is shown
    // and compared then.
    const QPoint expected = hover(button);
    QVERIFY(toolTip());
    QVERIFY(!toolTip()->isVisible());
    if (leaveBeforeTheDelay)
        leave(button);
    // Both rows wait the whole delay, because a tooltip that must not appear can only be confirmed
    // once its time has passed.
    waitPastTheDelay();

    QCOMPARE(toolTip()->isVisible(), shown);
    QCOMPARE(shows.count(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(toolTip()->pos(), expected);
        QCOMPARE(shows.first().first().value<KCommand *>(), panel);
    }
}

// A leave event or a hide request may arrive before any tooltip exists. Neither may create one, so
// toolTip() must still be null at the end. This needs a start without a tooltip left over from an
// earlier test.
void TestCommandsToolTip::hoverBeforeTheFirstTooltipSchedulesNothing()
{
    KAppPanelCommandWidget *button = newButton(newPanel(QStringLiteral("pdf2word")), QPoint());
    leave(button);
    KAppPanelCommandToolTip::hideToolTipLater();
    QVERIFY(!toolTip());
}

// Leaving the button only schedules the close, which gives the pointer time to reach the tooltip.
// Entering the tooltip has to cancel that pending close, and the wait proves that it does.
void TestCommandsToolTip::movingIntoTheToolTipKeepsIt()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);

    leave(button);
    enter(toolTip());
    waitPastTheDelay();
    QVERIFY(toolTip()->isVisible());

    // Leaving the tooltip closes it at once.
    leave(toolTip());
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::leavingTheButtonClosesIt()
{
    KAppPanelCommandWidget *button
        = newButton(newPanel(QStringLiteral("pdf2word")), QPoint(40, 30));
    showFor(button);
    leave(button);
    // Still visible straight after the leave, because closing from the button is delayed, unlike
    // leaving the tooltip itself. The next line polls until the timer has closed it.
    QVERIFY(toolTip()->isVisible());
    QTRY_VERIFY(!toolTip()->isVisible());
}

// One tooltip window serves both buttons. Moving to the second must change its position, its texts
// and the command behind "Use Now"; a connection left on the first command would show up as a
// report in firstReports.
void TestCommandsToolTip::secondButtonMovesItAndRewiresUseNow()
{
    KAppPanelCommand *first = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommand *second = newPanel(QStringLiteral("ocr"));
    KAppPanelCommandWidget *firstButton = newButton(first, QPoint(40, 30));
    KAppPanelCommandWidget *secondButton = newButton(second, QPoint(300, 200));
    showFor(firstButton);
    QCOMPARE(toolTip()->property("commandId").toString(), QStringLiteral("pdf2word"));

    // Watches the first command from before the move up to the final click, and must stay at zero
    // throughout.
    QSignalSpy firstReports(first, &KAppPanelCommand::postUseNowBtnClickedInfo);
    QSignalSpy secondShows(second, &KAppPanelCommand::postToolTipShowInfo);
    leave(firstButton);
    const QPoint expected = hover(secondButton);
    // Polled rather than compared at once, since the move need not have happened by the time
    // hover() returns.
    QTRY_COMPARE(toolTip()->pos(), expected);
    QVERIFY(toolTip()->isVisible());
    // A lower bound only: the test does not depend on how often the show is reported while the
    // tooltip changes buttons.
    QVERIFY(secondShows.count() >= 1);
    QCOMPARE(toolTip()->property("title").toString(), QStringLiteral("Tip of ocr"));
    QCOMPARE(toolTip()->property("commandId").toString(), QStringLiteral("ocr"));

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy secondReports(second, &KAppPanelCommand::postUseNowBtnClickedInfo);
    toolTip()->useNowButton()->click();
    QCOMPARE(launched.count(), 1);
    // The outer first() picks the emission, the inner one its first argument, which is the id of
    // the started app.
    QCOMPARE(launched.first().first().toString(), QStringLiteral("ocr"));
    QCOMPARE(secondReports.count(), 1);
    QCOMPARE(firstReports.count(), 0);
    QVERIFY(!toolTip()->isVisible());
}

// The command can die while its tooltip is on screen. The tooltip must then drop its pointer and
// its command id, and clicks on either the button or the picture may only close it, with no app
// started.
void TestCommandsToolTip::destroyedCommandEmitsNothing()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);

    // Deleted directly instead of with deleteLater(), so the tooltip must have let go of the
    // command by the very next line.
    delete panel;
    QVERIFY(!toolTip()->command());
    QCOMPARE(toolTip()->property("commandId").toString(), QString());

    toolTip()->useNowButton()->click();
    QVERIFY(!toolTip()->isVisible());
    showFor(button); // the button without a command still raises the tooltip
    QTest::mouseClick(toolTip()->tipWidget(), Qt::LeftButton);
    QVERIFY(!toolTip()->isVisible());
    // Covers both clicks above, the one on the button and the one on the picture.
    QCOMPARE(launched.count(), 0);
}

// Each row names a way for the tooltip to lose its command; the test body picks its branch by this
// string, and any text other than "release" or "remove" takes the replace branch.
void TestCommandsToolTip::toolTipFollowsItsCommand_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("rebuild releases the command") << QStringLiteral("release");
    QTest::newRow("rebuild removes the button") << QStringLiteral("remove");
    QTest::newRow("button given another command") << QStringLiteral("replace");
}

void TestCommandsToolTip::toolTipFollowsItsCommand()
{
    QFETCH(QString, change);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);

    if (change == QLatin1String("release")) {
        // What the tab's rebuild does with the commands it no longer holds, and the group
        // with their buttons.
        panel->deleteLater();
        button->deleteLater();
    } else if (change == QLatin1String("remove")) {
        button->deleteLater();
    } else {
        // The old command stays alive here, so the tooltip cannot rely on its destruction and has
        // to notice that the button now holds another one.
        button->setDefaultCommand(newPanel(QStringLiteral("ocr")));
    }
    // deleteLater() only posts an event, and no event loop is running at this point. Sending the
    // deferred deletes by hand makes the objects go away before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // For a replaced command the test does not say whether the tooltip stays open; it only
    // demands, further down, that the old app is not started.
    if (change != QLatin1String("replace"))
        QVERIFY(!toolTip()->isVisible());

    // However it is reached, "Use Now" no longer runs the old app.
    toolTip()->show();
    toolTip()->useNowButton()->click();
    QVERIFY(!toolTip()->isVisible());
    QVERIFY(!KAppPanelCommandToolTip::useNowFor(panel));
    QCOMPARE(launched.count(), 0);
}

// A click on the picture starts the app first and reports "pic" afterwards, the reverse of the
// "Use Now" button.
void TestCommandsToolTip::pictureClickTriggersThenReportsPic()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    showFor(newButton(panel, QPoint(40, 30)));

    // Both signals append to one list, so the comparison covers their order too; two separate
    // spies would only give counts.
    QStringList happened;
    connect(m_appMgr->getAppRunner(), &KAppRunner::appLaunched, this,
            [&happened](const QString &appId) { happened << QStringLiteral("launch ") + appId; });
    connect(panel, &KAppPanelCommand::postUseNowBtnClickedInfo, this,
            [&happened, panel](KCommand *cmd, const QString &srcType) {
                QCOMPARE(cmd, panel);
                happened << QStringLiteral("report ") + srcType;
            });
    QSignalSpy learning(panel, &KAppPanelCommand::postLearningTipClickedInfo);
    QTest::mouseClick(toolTip()->tipWidget(), Qt::LeftButton);
    QCOMPARE(happened,
             QStringList({ QStringLiteral("launch pdf2word"), QStringLiteral("report pic") }));
    QCOMPARE(learning.count(), 0);
    QVERIFY(!toolTip()->isVisible());
}

// Here the report comes before the launch, so anyone listening to the command hears "btn" before
// the app is started.
void TestCommandsToolTip::useNowReportsBtnThenTriggers()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    showFor(newButton(panel, QPoint(40, 30)));

    QStringList happened;
    connect(m_appMgr->getAppRunner(), &KAppRunner::appLaunched, this,
            [&happened](const QString &appId) { happened << QStringLiteral("launch ") + appId; });
    connect(panel, &KAppPanelCommand::postUseNowBtnClickedInfo, this,
            [&happened](KCommand *, const QString &srcType) {
                happened << QStringLiteral("report ") + srcType;
            });
    toolTip()->useNowButton()->click();
    QCOMPARE(happened,
             QStringList({ QStringLiteral("report btn"), QStringLiteral("launch pdf2word") }));
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::videoClickReportsTheLearningTip()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    // Set before the tooltip is shown, so that it finds the link while filling itself in and ends
    // up in the "video" state checked below.
    panel->setProperty("hoverTipLink", QStringLiteral("https://example.org/learn"));
    panel->setProperty("hoverTipDuration", 75);
    showFor(newButton(panel, QPoint(40, 30)));
    QCOMPARE(toolTip()->property("pictureState").toString(), QStringLiteral("video"));

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy reports(panel, &KAppPanelCommand::postUseNowBtnClickedInfo);
    QSignalSpy learning(panel, &KAppPanelCommand::postLearningTipClickedInfo);
    // What a press on a video tip announces (the tip widget opens the video page itself).
    emit toolTip()->tipWidget()->widgetClicked(false);
    // A video tip has its own signal: exactly one learning report, with neither a "Use Now" report
    // nor a launch.
    QCOMPARE(learning.count(), 1);
    QCOMPARE(learning.first().first().value<KCommand *>(), panel);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(launched.count(), 0);
    QVERIFY(!toolTip()->isVisible());
}

// The names must equal the moc class names exactly, as the test compares them with the metaobject.
void TestCommandsToolTip::signalsGoToTheCommandsClass_data()
{
    QTest::addColumn<QString>("commandClass");
    QTest::newRow("panel command") << "KAppPanelCommand";
    QTest::newRow("panel wrapper command") << "KAppPanelWrapperCommand";
    QTest::newRow("tip command") << "KAppPanelTipCommand";
    QTest::newRow("solution app button") << "KSolutionAppWrapperCommand";
}

// Runs the same show, button click and learning click against each command class that declares the
// three signals. The signals must come from the command itself, whichever class it is.
void TestCommandsToolTip::signalsGoToTheCommandsClass()
{
    QFETCH(QString, commandClass);
    KCommand *command = nullptr;
    if (commandClass == QLatin1String("KAppPanelCommand"))
        command = new KAppPanelCommand(nullptr, nullptr);
    else if (commandClass == QLatin1String("KAppPanelWrapperCommand"))
        command = new KAppPanelWrapperCommand(nullptr, nullptr);
    else if (commandClass == QLatin1String("KAppPanelTipCommand"))
        command = new KAppPanelTipCommand(nullptr, nullptr);
    else
        command = new KSolutionAppWrapperCommand(nullptr, nullptr);
    // Handed to the fixture before the first check, since a failing QCOMPARE returns from the
    // function at once.
    m_owned.append(command);
    // The last else accepts any name, so a misspelled row would silently test the solution
    // command; this check catches it.
    QCOMPARE(QString::fromLatin1(command->metaObject()->className()), commandClass);

    // The command is held as a plain KCommand, so the signals are looked up by their text at run
    // time. A signature that does not match yields an invalid spy, hence the isValid() check
    // below.
    QSignalSpy shows(command, SIGNAL(postToolTipShowInfo(KCommand *)));
    QSignalSpy clicks(command, SIGNAL(postUseNowBtnClickedInfo(KCommand *, QString)));
    QSignalSpy learning(command, SIGNAL(postLearningTipClickedInfo(KCommand *)));
    QVERIFY(shows.isValid() && clicks.isValid() && learning.isValid());

    KAppPanelCommandWidget *button = newButton(command, QPoint(40, 30));
    showFor(button);
    QCOMPARE(shows.count(), 1);
    QCOMPARE(shows.first().first().value<KCommand *>(), command);
    toolTip()->useNowButton()->click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(1).toString(), QStringLiteral("btn"));
    // The button click has closed the tooltip, so it is raised again for the second kind of click.
    // That accounts for the final count of two shows.
    showFor(button);
    emit toolTip()->tipWidget()->widgetClicked(false);
    QCOMPARE(learning.count(), 1);
    QCOMPARE(shows.count(), 2);
}

void TestCommandsToolTip::commandOfAnotherClassGetsNoSignal_data()
{
    QTest::addColumn<bool>("pictureTip");
    QTest::newRow("picture tip") << true;
    QTest::newRow("video tip") << false;
}

// Matching signal names are not enough: the tooltip must leave this command's three signals alone
// while its title, its button and its picture work as usual.
void TestCommandsToolTip::commandOfAnotherClassGetsNoSignal()
{
    QFETCH(bool, pictureTip);
    auto *command = new LookalikeCommand(nullptr, nullptr);
    m_owned.append(command);
    // Without newPanel() the command is prepared by hand; the app id is what lets the clicks below
    // start an app.
    command->setAppId(QStringLiteral("pdf2word"));
    command->setVisible(true);
    command->setProperty("tipTitle", QStringLiteral("Lookalike"));
    if (!pictureTip)
        command->setProperty("hoverTipLink", QStringLiteral("https://example.org/learn"));
    QSignalSpy shows(command, &LookalikeCommand::postToolTipShowInfo);
    QSignalSpy clicks(command, &LookalikeCommand::postUseNowBtnClickedInfo);
    QSignalSpy learning(command, &LookalikeCommand::postLearningTipClickedInfo);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);

    // A working tooltip all the same: it shows, and its clicks start the app.
    KAppPanelCommandWidget *button = newButton(command, QPoint(40, 30));
    showFor(button);
    QCOMPARE(toolTip()->property("title").toString(), QStringLiteral("Lookalike"));
    toolTip()->useNowButton()->click();
    QCOMPARE(launched.count(), 1);
    showFor(button);
    // A picture click launches a second time, taking the count from 1 to 2. In the video row the
    // click is announced through the tip widget's signal instead, and only the closing and the
    // silent spies are checked.
    if (pictureTip) {
        QTest::mouseClick(toolTip()->tipWidget(), Qt::LeftButton);
        QCOMPARE(launched.count(), 2);
    } else {
        emit toolTip()->tipWidget()->widgetClicked(false);
    }
    QVERIFY(!toolTip()->isVisible());
    QCOMPARE(shows.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(learning.count(), 0);
}

// This macro creates no application object, yet widgets need one, so it has to come from the
// fixture before the first button is made.
QTEST_APPLESS_MAIN(TestCommandsToolTip)
#include "tst_commands_tooltip.moc"
