// The app buttons, the rich tooltip and its tip media as a keyboard user and a screen reader
// meet them: accessible interfaces asked through QAccessible, keys sent to real buttons in a
// shown window, the host style's tooltip delay on real timers.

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
#include "commandstestenv.h"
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

namespace {

// Timers of one interval and kind fire in the order they were started, so once a probe
// started now has fired, so has every tooltip timer started before it.
bool waitPastTheDelay()
{
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&probe, &QTimer::timeout);
    probe.start(toolTipDelay());
    return fired.wait();
}

struct AccessibleFacts
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool focusable = false;
};

AccessibleFacts accessibleFacts(QWidget *widget)
{
    AccessibleFacts facts;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return facts;
    facts.role = iface->role();
    facts.name = iface->text(QAccessible::Name);
    facts.description = iface->text(QAccessible::Description);
    facts.focusable = iface->state().focusable;
    return facts;
}

} // namespace

class TestCommandsAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void appButtons_data();
    void appButtons();
    void actionButtons_data();
    void actionButtons();
    void actionKeys_data();
    void actionKeys();
    void slotIsNamedAsItsButton();
    void groupRowIsAGrouping();
    void tipMedia_data();
    void tipMedia();
    void toolTipIsNamedByItsTitle();
    void toolTipWithoutTitleIsNamedByItsApp();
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
    void showingIsAnnouncedOnce_data();
    void showingIsAnnouncedOnce();

private:
    KAppPanelCommand *newPanel(const QString &appId, const QString &text);
    // A shown, active window with one panel button per command, left to right.
    QList<KAppPanelCommandWidget *> newRow(const QList<KCommand *> &commands);
    // Focus as Tab gives it, then the tooltip shows for the button after its delay.
    static void showByKeyboardFocus(KAppPanelCommandWidget *button);
    // The pointer resting on the button; false when the button did not take the event.
    static bool hover(KAppPanelCommandWidget *button);

    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_commands_access");
    QPointer<KAppMgr> m_appMgr;
    QList<QPointer<QObject>> m_owned;
};

void TestCommandsAccess::initTestCase()
{
    QVERIFY(quicktimers::use(m_env->app()->skin()));
}

void TestCommandsAccess::init()
{
    m_appMgr = newTwoAppCatalog();
}

void TestCommandsAccess::cleanup()
{
    KAppPanelCommandToolTip::destroyToolTip();
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    delete m_appMgr.data();
}

KAppPanelCommand *TestCommandsAccess::newPanel(const QString &appId, const QString &text)
{
    auto *panel = new KAppPanelCommand(nullptr, nullptr);
    m_owned.append(panel);
    panel->setAppId(appId);
    panel->setProperty("id", QString(QStringLiteral("panel_") + appId));
    panel->setText(text);
    panel->setProperty("tipTitle", QString(QStringLiteral("Tip of ") + appId));
    panel->setVisible(true);
    return panel;
}

QList<KAppPanelCommandWidget *> TestCommandsAccess::newRow(const QList<KCommand *> &commands)
{
    auto *window = new QWidget;
    m_owned.append(window);
    auto *layout = new QHBoxLayout(window);
    QList<KAppPanelCommandWidget *> buttons;
    for (KCommand *command : commands) {
        auto *button = new KAppPanelCommandWidget(window);
        button->setDefaultCommand(command);
        layout->addWidget(button);
        buttons.append(button);
    }
    window->move(40, 30);
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return {};
    // Activation focuses the first button; each test gives the focus its own way.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    return buttons;
}

void TestCommandsAccess::showByKeyboardFocus(KAppPanelCommandWidget *button)
{
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(toolTip());
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), button->command());
}

bool TestCommandsAccess::hover(KAppPanelCommandWidget *button)
{
    const QPoint inside(5, 5);
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    return QCoreApplication::sendEvent(button, &help);
}

void TestCommandsAccess::appButtons_data()
{
    QTest::addColumn<QString>("commandClass");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("tipTitle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("panel: text and description") << "panel"
                                                 << "pdf2word"
                                                 << "PDF 2 Word"
                                                 << "Turn a PDF into a document"
                                                 << "Tip"
                                                 << "PDF 2 Word"
                                                 << "Turn a PDF into a document";
    QTest::newRow("panel: no description falls back to the tooltip's title") << "panel"
                                                                             << "pdf2word"
                                                                             << "PDF 2 Word"
                                                                             << ""
                                                                             << "Tip"
                                                                             << "PDF 2 Word"
                                                                             << "Tip";
    QTest::newRow("panel: empty text names the app") << "panel"
                                                     << "ocr"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "Text from picture"
                                                     << "";
    QTest::newRow("panel: blank text names the app") << "panel"
                                                     << "ocr"
                                                     << "  "
                                                     << ""
                                                     << ""
                                                     << "Text from picture"
                                                     << "";
    QTest::newRow("panel: empty text of an unknown app names the id") << "panel"
                                                                      << "gone"
                                                                      << ""
                                                                      << ""
                                                                      << ""
                                                                      << "cmd_gone"
                                                                      << "";
    QTest::newRow("tip button: text and title") << "tip"
                                                << "ocr"
                                                << "OCR"
                                                << ""
                                                << "Read text"
                                                << "OCR"
                                                << "Read text";
    QTest::newRow("tip button: empty text names the app") << "tip"
                                                          << "pdf2word"
                                                          << ""
                                                          << "Convert"
                                                          << ""
                                                          << "PDF to Word"
                                                          << "Convert";
}

void TestCommandsAccess::appButtons()
{
    QFETCH(QString, commandClass);
    QFETCH(QString, appId);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    QFETCH(QString, tipTitle);
    QFETCH(QString, name);
    QFETCH(QString, description);

    KAppCommand *command = nullptr;
    if (commandClass == QLatin1String("panel"))
        command = new KAppPanelCommand(nullptr, nullptr);
    else
        command = new KAppPanelTipCommand(nullptr, nullptr);
    m_owned.append(command);
    command->setAppId(appId);
    command->setProperty("id", QString(QStringLiteral("cmd_") + appId));
    command->setText(text);
    command->setDetail(detail);
    command->setProperty("tipTitle", tipTitle);
    command->setVisible(true);

    QWidget *widget = command->requestWidget(nullptr, KCommand::PurposeButton);
    m_owned.append(widget);
    QVERIFY(qobject_cast<KAppPanelCommandWidget *>(widget));
    const AccessibleFacts facts = accessibleFacts(widget);
    QCOMPARE(facts.role, QAccessible::Button);
    QCOMPARE(facts.name, name);
    QCOMPARE(facts.description, description);
    QVERIFY(facts.focusable);
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
}

void TestCommandsAccess::actionButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("close") << "close"
                           << "Close"
                           << "Hides the recommendation tab of this window";
    QTest::newRow("feedback") << "feedback"
                              << "Feedback"
                              << "Opens the feedback page";
    QTest::newRow("more apps") << "more"
                               << "More App"
                               << "Opens the app market for more apps";
}

void TestCommandsAccess::actionButtons()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, description);
    KCommand *command = nullptr;
    if (action == QLatin1String("close"))
        command = new KRbAppRecommendCloseCommand(nullptr, nullptr);
    else if (action == QLatin1String("feedback"))
        command = new KRbAppRecommendFeedbackCommand(nullptr, nullptr);
    else
        command = new KRbAppRecommendMoreAppCommand(nullptr, nullptr);
    m_owned.append(command);
    QWidget *widget = command->requestWidget(nullptr, KCommand::PurposeButton);
    QVERIFY(widget);
    m_owned.append(widget);
    const AccessibleFacts facts = accessibleFacts(widget);
    QCOMPARE(facts.role, QAccessible::Button);
    QCOMPARE(facts.name, name);
    QCOMPARE(facts.description, description);
    QVERIFY(facts.focusable);
}

void TestCommandsAccess::actionKeys_data()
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

void TestCommandsAccess::actionKeys()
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

void TestCommandsAccess::slotIsNamedAsItsButton()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("ocr"), QString());
    auto *slot = new KRbAppItemWidget(panel, nullptr);
    m_owned.append(slot);
    slot->buildItem(4);
    QVERIFY(slot->itemWidget());
    QCOMPARE(accessibleFacts(slot).name, QStringLiteral("Text from picture"));
    QCOMPARE(accessibleFacts(slot->itemWidget()).name, QStringLiteral("Text from picture"));
}

void TestCommandsAccess::groupRowIsAGrouping()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, nullptr);
    m_owned.append(list);
    KRbAppRecommendLayoutWidget row(list, nullptr);
    QCOMPARE(accessibleFacts(&row).role, QAccessible::Grouping);
    // A group that shows no title still has a name.
    QCOMPARE(accessibleFacts(&row).name, QStringLiteral("Recommended apps"));
    QVERIFY(!accessibleFacts(&row).focusable);

    list->setText(QStringLiteral("Convert"));
    QCOMPARE(accessibleFacts(&row).name, QStringLiteral("Convert"));
}

void TestCommandsAccess::tipMedia_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "" << 0 << "Picture";
    QTest::newRow("video with its length") << "https://example.org/v" << 75 << "Video, 01:15";
    QTest::newRow("video of unknown length") << "https://example.org/v" << 0 << "Video";
}

void TestCommandsAccess::tipMedia()
{
    QFETCH(QString, link);
    QFETCH(int, duration);
    QFETCH(QString, name);
    KAppPanelTipStackedWidget tip;
    tip.resize(200, 100);
    tip.setTipInfo(QStringLiteral("missing.png"), link, duration);
    tip.refreshTip();
    const AccessibleFacts facts = accessibleFacts(&tip);
    QCOMPARE(facts.role, QAccessible::Graphic);
    QCOMPARE(facts.name, name);
    QCOMPARE(facts.name, tip.accessibleText());
}

void TestCommandsAccess::toolTipIsNamedByItsTitle()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"), QStringLiteral("PDF"));
    panel->setDetail(QStringLiteral("Turn a PDF into a document"));
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());

    const AccessibleFacts facts = accessibleFacts(toolTip());
    QCOMPARE(facts.role, QAccessible::ToolTip);
    QCOMPARE(facts.name, QStringLiteral("Tip of pdf2word"));
    QCOMPARE(facts.description, QStringLiteral("Turn a PDF into a document"));
    const AccessibleFacts useNow = accessibleFacts(toolTip()->useNowButton());
    QCOMPARE(useNow.role, QAccessible::Button);
    QCOMPARE(useNow.name, QStringLiteral("Use Now"));
    QCOMPARE(accessibleFacts(toolTip()->tipWidget()).role, QAccessible::Graphic);
}

void TestCommandsAccess::toolTipWithoutTitleIsNamedByItsApp()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("ocr"), QString());
    panel->setProperty("tipTitle", QString());
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(accessibleFacts(toolTip()).name, QStringLiteral("Text from picture"));
}

void TestCommandsAccess::keysTriggerLikeAClick_data()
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

void TestCommandsAccess::keysTriggerLikeAClick()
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

void TestCommandsAccess::tabWalksTheButtonsInOrder()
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

void TestCommandsAccess::focusFrameOnlyFromTheKeyboard_data()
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

void TestCommandsAccess::focusFrameOnlyFromTheKeyboard()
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

void TestCommandsAccess::keyboardFocusShowsTheToolTipAfterTheDelay()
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

void TestCommandsAccess::escapeHidesTheToolTip()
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

void TestCommandsAccess::ctrlReturnIsUseNow()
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

void TestCommandsAccess::ctrlReturnWithoutToolTipRunsNothing()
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

void TestCommandsAccess::focusOutHidesTheToolTip()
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

void TestCommandsAccess::pointerLeavingKeepsTheKeyboardsToolTip()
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

void TestCommandsAccess::showingIsAnnouncedOnce_data()
{
    QTest::addColumn<bool>("byHover");
    QTest::newRow("keyboard focus") << false;
    QTest::newRow("hover") << true;
}

void TestCommandsAccess::showingIsAnnouncedOnce()
{
    QFETCH(bool, byHover);
    QVERIFY(AccessibleEventRecorder::isAvailable());
    KAppPanelCommand *first = newPanel(QStringLiteral("pdf2word"), QStringLiteral("A"));
    KAppPanelCommand *second = newPanel(QStringLiteral("ocr"), QStringLiteral("B"));
    const QList<KAppPanelCommandWidget *> row = newRow({ first, second });
    QCOMPARE(row.size(), 2);
    AccessibleEventRecorder recorder;
    const auto shows = [&recorder]() {
        return recorder.events(QAccessible::ObjectShow, toolTip());
    };

    if (byHover)
        QVERIFY(hover(row.at(0)));
    else
        row.at(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(toolTip());
    QVERIFY(shows().isEmpty());
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(shows().size(), 1);
    QCOMPARE(shows().first().role, QAccessible::ToolTip);
    QCOMPARE(shows().first().name, QStringLiteral("Tip of pdf2word"));

    // A tooltip event for the same button while it shows, as the pointer resting on it gives.
    QVERIFY(hover(row.at(0)));
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(shows().size(), 1);

    // The light-up flash of the button under the tooltip flips its checked hint six times.
    for (int flip = 0; flip < 6; ++flip) {
        first->setCheckedHint(!first->checkedHint());
        QCoreApplication::processEvents();
    }
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), first);
    QCOMPARE(shows().size(), 1);

    // Moving to another button is a new tooltip for the reader.
    if (byHover)
        QVERIFY(hover(row.at(1)));
    else
        QTest::keyClick(row.at(0), Qt::Key_Tab);
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), second);
    QCOMPARE(shows().size(), 2);
    QCOMPARE(shows().last().role, QAccessible::ToolTip);
    QCOMPARE(shows().last().name, QStringLiteral("Tip of ocr"));
}

QTEST_APPLESS_MAIN(TestCommandsAccess)

#include "tst_commands_access.moc"
