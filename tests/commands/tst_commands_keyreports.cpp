// What the tab proxy posts when a panel button of a built tab is used from the keyboard: the
// same reports, field for field, as for the mouse.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "tabproxytestenv.h"
#include "tabreportstestenv.h"

#include <corva/kappskin.h>
#include <corva/kvexastyle.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace tabtest;
using namespace reporttest;

namespace {

// Builds a tab with one command from a JSON record, uses its button once by mouse or through the
// tooltip, then again by key, and compares the two lists of reports whole. init() makes a new
// window, proxy and command for each test, and focusedButton() puts a button for that command into
// a window of its own. Telemetry is cleared before each recorded action, so a list holds only what
// that action posted. The id k_a in the record is the key by which init() and focusedButton() look
// the command up, so the three must agree.
const char kRecord[] = R"({"config": {"maxNum": 30, "documentState": "editing"}, "groups": [
    {"object": {"groupName": "g1"}, "items": [
        {"object": {"name": "function", "maxNum": 10}, "entries": [
        {"entry": {"id": "k_a", "type": "KAppPanelCommand", "appId": "a", "text": "A",
            "tipTitle": "Tip A", "tipPicName": "a.png", "mainRuleId": "r1",
            "mainRuleName": "Rule 1", "score": 5, "mainRuleIds": ["r1"],
            "mainRuleNames": ["Rule 1"]}}]}]}]})";

} // namespace

class TestCommandsKeyReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keysPostWhatAClickPosts_data();
    void keysPostWhatAClickPosts();
    void ctrlReturnPostsWhatUseNowPosts();

private:
    KAppPanelCommandWidget *focusedButton();

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
    QPointer<QWidget> m_buttonWindow;
};

void TestCommandsKeyReports::initTestCase()
{
    m_host.reset(new Host);
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new KVEXAStyle);
    QVERIFY(!telemetryPath().isEmpty());
    // The panel button takes its size from the add-in's theme.
    QVERIFY(Host::app()->skin());
    Host::app()->skin()->addSubPackage(QStringLiteral("vezuzedoruded"),
                                       QStringLiteral(ER_SOURCE_DIR "/addin/mui/default/theme"));
}

void TestCommandsKeyReports::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    // The window is older than the proxy, so the proxy is told about it here, before the record is
    // parsed for that window.
    m_proxy->attachExistingWindows();
    m_proxy->parseAppRecommendTabConfig(m_window, record(kRecord));
    // A record that yields no command fails here, before any button is built on it.
    QVERIFY(m_window->commands()->command(QStringLiteral("k_a")));
    clearTelemetry();
}

void TestCommandsKeyReports::cleanup()
{
    KAppPanelCommandToolTip::destroyToolTip();
    // The button window goes first because its button works on a command of m_window. The
    // QPointers are null for anything already gone or never made, and deleting null does nothing.
    delete m_buttonWindow.data();
    delete m_proxy.data();
    delete m_window.data();
    // The list is a copy, so it stays whole while the windows in it are deleted.
    const QList<KMainWindow *> windows = Host::app()->getMainWindows();
    qDeleteAll(windows);
}

// The built panel command's button in a shown, active window, focused as Tab focuses it.
KAppPanelCommandWidget *TestCommandsKeyReports::focusedButton()
{
    auto *panel
        = qobject_cast<KAppPanelCommand *>(m_window->commands()->command(QStringLiteral("k_a")));
    if (!panel)
        return nullptr;
    // Stored in the member at once, so that cleanup() deletes the window and its child button even
    // when activation fails below.
    m_buttonWindow = new QWidget;
    auto *layout = new QHBoxLayout(m_buttonWindow);
    auto *button = new KAppPanelCommandWidget(m_buttonWindow);
    button->setDefaultCommand(panel);
    layout->addWidget(button);
    m_buttonWindow->show();
    QApplication::setActiveWindow(m_buttonWindow);
    if (!QTest::qWaitForWindowActive(m_buttonWindow))
        return nullptr;
    // Activation has focused it already, not as the keyboard does.
    button->clearFocus();
    // Setting the focus on a widget that already has it sends no new focus event, hence the
    // clearFocus() before it.
    button->setFocus(Qt::TabFocusReason);
    // Drops whatever showing and focusing posted, so the caller starts from an empty list.
    clearTelemetry();
    return button;
}

void TestCommandsKeyReports::keysPostWhatAClickPosts_data()
{
    // The key travels as an int, a type the test data knows without registration, and is cast back
    // to Qt::Key for the key click.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestCommandsKeyReports::keysPostWhatAClickPosts()
{
    QFETCH(int, key);
    KAppPanelCommandWidget *button = focusedButton();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const QList<QJsonObject> byMouse = reportEvents();
    // Without this check two empty lists would compare equal and the test would pass with nothing
    // posted.
    QVERIFY(!byMouse.isEmpty());
    QCOMPARE(eventsOf(byMouse, QStringLiteral("toservice")).size(), 1);

    clearTelemetry();
    QTest::keyClick(button, Qt::Key(key));
    // Comparing the lists covers their length and order as well as each object, so an extra,
    // missing or moved report fails too.
    QCOMPARE(reportEvents(), byMouse);
}

void TestCommandsKeyReports::ctrlReturnPostsWhatUseNowPosts()
{
    KAppPanelCommandWidget *button = focusedButton();
    QVERIFY(button);
    auto *panel = qobject_cast<KAppPanelCommand *>(button->command());
    QSignalSpy shown(panel, &KAppPanelCommand::postToolTipShowInfo);
    // wait() counts only signals emitted while it runs. It succeeds here because the tooltip comes
    // some time after the focus, not during setFocus().
    QVERIFY(shown.wait());
    QVERIFY(KAppPanelCommandToolTip::instance()->isVisible());
    clearTelemetry();
    KAppPanelCommandToolTip::instance()->useNowButton()->click();
    const QList<QJsonObject> byUseNow = reportEvents();
    QVERIFY(!byUseNow.isEmpty());
    // Makes sure that the reference list really begins with the report of the tooltip's button.
    QCOMPARE(byUseNow.first().value(QLatin1String("zentar")).toString(), QStringLiteral("btn"));

    // Focus again from the keyboard, so the tooltip shows for the button once more; the app
    // that started may have taken the activation.
    button->clearFocus();
    QApplication::setActiveWindow(m_buttonWindow);
    QVERIFY(QTest::qWaitForWindowActive(m_buttonWindow));
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    // The first showing does not satisfy this wait; the tooltip has to come up again before the
    // key is pressed.
    QVERIFY(shown.wait());
    clearTelemetry();
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(reportEvents(), byUseNow);
}

int main(int argc, char *argv[])
{
    // Written out instead of a QtTest main macro because the test needs a KxApplication, which
    // must exist before any widget.
    KxApplication app(argc, argv);
    TestCommandsKeyReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commands_keyreports.moc"
