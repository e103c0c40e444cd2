// The app buttons and the rich tooltip as a keyboard user meets them: keys sent to real buttons
// in a shown window, the host style's tooltip delay on real timers.

#include "accessfixture.h"
#include "accessibleeventrecorder.h"
#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commands/krbappitemwidget.h"
#include "commands/krbapprecommendclosecommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendlayoutwidget.h"
#include "commands/krbapprecommendmoreappcommand.h"
#include "quicktimers.h"
#include "tooltiptest.h"

#include <corva/kvexastyle.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tooltiptest;

class TestCommandsKeyboard
    : public QObject
    , private AccessFixture
{
    Q_OBJECT
public:
    TestCommandsKeyboard()
        : AccessFixture("tst_commands_keyboard")
    { }

private Q_SLOTS:
    void initTestCase() { initCase(); }
    void init() { initFunction(); }
    void cleanup() { cleanupFunction(); }

    void actionKeys_data();
    void actionKeys();
    void keysTriggerLikeAClick_data();
    void keysTriggerLikeAClick();
    void tabWalksTheButtonsInOrder();
    void focusFrameOnlyFromTheKeyboard_data();
    void focusFrameOnlyFromTheKeyboard();
    void keyboardFocusShowsTheToolTipAfterTheDelay();
    void escapeHidesTheToolTip();
    void ctrlReturnIsUseNow();
    void ctrlReturnWithoutToolTipRunsNothing();
    void focusOutHidesTheToolTip();
    void pointerLeavingKeepsTheKeyboardsToolTip();
};

void TestCommandsKeyboard::actionKeys_data()
{
    QTest::addColumn<bool>("feedback");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("triggers");
    QTest::newRow("close, Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("close, Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("close, Space") << false << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("close, Ctrl+Return")
        << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("feedback, Return") << true << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
}

void TestCommandsKeyboard::actionKeys()
{
    QFETCH(bool, feedback);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, triggers);
    KCommand *command = nullptr;
    if (feedback)
        command = new KRbAppRecommendFeedbackCommand(nullptr, nullptr);
    else
        command = new KRbAppRecommendCloseCommand(nullptr, nullptr);
    m_owned.append(command);
    auto *window = new QWidget;
    m_owned.append(window);
    auto *layout = new QHBoxLayout(window);
    QWidget *button = command->requestWidget(window, KCommand::PurposeButton);
    QVERIFY(button);
    layout->addWidget(button);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());

    QSignalSpy triggered(command, &KCommand::triggered);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(triggered.count(), triggers ? 1 : 0);
}

void TestCommandsKeyboard::keysTriggerLikeAClick_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("triggers");
    QTest::newRow("mouse click") << true << int(Qt::Key_unknown) << int(Qt::NoModifier) << true;
    QTest::newRow("Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << false << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Return") << false << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                  << false;
}

void TestCommandsKeyboard::keysTriggerLikeAClick()
{
    QFETCH(bool, mouse);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, triggers);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"), QStringLiteral("PDF"));
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    KAppPanelCommandWidget *button = row.first();
    button->setFocus(Qt::TabFocusReason);

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy triggered(panel, &KAppPanelCommand::appTriggered);
    QSignalSpy clicked(button, &KToolButton::clicked);
    QSignalSpy useNow(panel, &KAppPanelCommand::postUseNowBtnClickedInfo);
    if (mouse)
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    else
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const int expected = triggers ? 1 : 0;
    QCOMPARE(clicked.count(), expected);
    QCOMPARE(launched.count(), expected);
    QCOMPARE(triggered.count(), expected);
    if (triggers) {
        QCOMPARE(launched.first().first().toString(), QStringLiteral("pdf2word"));
        QCOMPARE(triggered.first().first().toString(), QStringLiteral("pdf2word"));
    }
    QCOMPARE(useNow.count(), 0);
}

void TestCommandsKeyboard::tabWalksTheButtonsInOrder()
{
    const QList<KAppPanelCommandWidget *> row
        = newRow({ newPanel(QStringLiteral("pdf2word"), QStringLiteral("A")),
                   newPanel(QStringLiteral("ocr"), QStringLiteral("B")),
                   newPanel(QStringLiteral("pdf2word"), QStringLiteral("C")) });
    QCOMPARE(row.size(), 3);
    row.at(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(row.at(0)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(row.at(1)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(row.at(2)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(row.at(1)->hasFocus());
}

void TestCommandsKeyboard::focusFrameOnlyFromTheKeyboard_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("frame");
    QTest::newRow("panel, Tab") << false << int(Qt::TabFocusReason) << true;
    QTest::newRow("panel, Backtab") << false << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("panel, mouse") << false << int(Qt::MouseFocusReason) << false;
    QTest::newRow("panel, window activation") << false << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("tip button, Tab") << true << int(Qt::TabFocusReason) << true;
    QTest::newRow("tip button, mouse") << true << int(Qt::MouseFocusReason) << false;
}

void TestCommandsKeyboard::focusFrameOnlyFromTheKeyboard()
{
    QFETCH(bool, plain);
    QFETCH(int, reason);
    QFETCH(bool, frame);
    const QList<KAppPanelCommandWidget *> row
        = newRow({ newPanel(QStringLiteral("pdf2word"), QStringLiteral("A")) });
    QCOMPARE(row.size(), 1);
    KAppPanelCommandWidget *button = row.first();
    button->setPlainPaint(plain);
    QCOMPARE(button->paintPlan().plain, plain);
    QVERIFY(!button->paintPlan().focusFrame);
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::FocusReason(reason));
    QVERIFY(button->hasFocus());
    QCOMPARE(button->paintPlan().focusFrame, frame);
    QCOMPARE(button->hasKeyboardFocus(), frame);
    // The frame is in the painting, and only the frame.
    QCOMPARE(button->grab().toImage() != unfocused, frame);
    button->clearFocus();
    QVERIFY(!button->paintPlan().focusFrame);
    QCOMPARE(button->grab().toImage(), unfocused);
}

void TestCommandsKeyboard::keyboardFocusShowsTheToolTipAfterTheDelay()
{
    QVERIFY(toolTipDelay() > 0);
    KAppPanelCommand *first = newPanel(QStringLiteral("pdf2word"), QStringLiteral("A"));
    KAppPanelCommand *second = newPanel(QStringLiteral("ocr"), QStringLiteral("B"));
    const QList<KAppPanelCommandWidget *> row = newRow({ first, second });
    QCOMPARE(row.size(), 2);
    QSignalSpy shows(first, &KAppPanelCommand::postToolTipShowInfo);

    row.at(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(toolTip());
    QVERIFY(!toolTip()->isVisible());
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), first);
    QCOMPARE(shows.count(), 1);
    const QPoint firstPosition = toolTip()->pos();

    // Tab to the next button: the tooltip follows it after the delay.
    QTest::keyClick(row.at(0), Qt::Key_Tab);
    QVERIFY(row.at(1)->hasFocus());
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), second);
    QVERIFY(toolTip()->pos() != firstPosition);
}

void TestCommandsKeyboard::escapeHidesTheToolTip()
{
    const QList<KAppPanelCommandWidget *> row
        = newRow({ newPanel(QStringLiteral("pdf2word"), QStringLiteral("A")) });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());

    QTest::keyClick(row.first(), Qt::Key_Escape);
    QVERIFY(!toolTip()->isVisible());
    QVERIFY(row.first()->hasFocus());

    // Escape within the delay keeps it from showing at all.
    row.first()->clearFocus();
    row.first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row.first(), Qt::Key_Escape);
    QVERIFY(waitPastTheDelay());
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsKeyboard::ctrlReturnIsUseNow()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"), QStringLiteral("A"));
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());

    QStringList happened;
    connect(m_appMgr->getAppRunner(), &KAppRunner::appLaunched, this,
            [&happened](const QString &appId) { happened << QStringLiteral("launch ") + appId; });
    connect(panel, &KAppPanelCommand::postUseNowBtnClickedInfo, this,
            [&happened](KCommand *, const QString &srcType) {
                happened << QStringLiteral("report ") + srcType;
            });
    QTest::keyClick(row.first(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(happened,
             QStringList({ QStringLiteral("report btn"), QStringLiteral("launch pdf2word") }));
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsKeyboard::ctrlReturnWithoutToolTipRunsNothing()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"), QStringLiteral("A"));
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    row.first()->setFocus(Qt::MouseFocusReason);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy useNow(panel, &KAppPanelCommand::postUseNowBtnClickedInfo);
    QTest::keyClick(row.first(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(launched.count(), 0);
    QCOMPARE(useNow.count(), 0);
}

void TestCommandsKeyboard::focusOutHidesTheToolTip()
{
    const QList<KAppPanelCommandWidget *> row
        = newRow({ newPanel(QStringLiteral("pdf2word"), QStringLiteral("A")) });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());
    row.first()->clearFocus();
    QVERIFY(!toolTip()->isVisible());
    QVERIFY(waitPastTheDelay());
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsKeyboard::pointerLeavingKeepsTheKeyboardsToolTip()
{
    const QList<KAppPanelCommandWidget *> row
        = newRow({ newPanel(QStringLiteral("pdf2word"), QStringLiteral("A")) });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(row.first(), &leave);
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
}

QTEST_APPLESS_MAIN(TestCommandsKeyboard)
#include "tst_commands_keyboard.moc"
