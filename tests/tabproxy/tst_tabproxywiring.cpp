/*
 * Exercises a tab proxy directly, without the add-in's load messages, against one host shared by
 * all tests. Records reach the proxy through the host's delegate or by a direct call to
 * parseAppRecommendTabConfig, and the results are read from the windows' tab commands and from the
 * add-in log. Each test gets a new proxy, while documents, windows and host switches outlive it,
 * so cleanup and the tests themselves have to put the host back. Log counts mean something only
 * from the last clearLog on, which is why it comes right before the step being measured.
 */
#include "tabproxytestenv.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corvalite/kaccount.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kicsettings.h>
#include <corvalite/kicwrapper.h>

using namespace tabtest;

namespace {
// The config has no blacklist, so the tab shows only while the user has no real company; see the
// first rows of accountRules_data.
const char *const kRecord = R"({"config": {"maxNum": 10}, "groups": [
    {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 5},
        "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]}]}]})";
} // namespace

// Qt Test runs the slots in the order declared here, with init and cleanup around each data row
// and not just around each function.
class TestTabProxyWiring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void closingWithoutWindowsLogsNothing();
    void headerBarCreatedLater();
    void windowAddedLaterGetsTabCommand();
    void detectedRecordBuildsTab();
    void recordWithoutGroupsIsNeitherStoredNorBuilt();
    void documentIdsThatDoNotParse_data();
    void documentIdsThatDoNotParse();
    void activatedDocumentRebuildsItsRecord();
    void closingThenReenabling();
    void enableSwitchAndUserSetting_data();
    void enableSwitchAndUserSetting();
    void accountRules_data();
    void accountRules();

private:
    // Number of builds logged since the log was last cleared.
    int buildLines() const;

    QScopedPointer<Host> m_host;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabProxyWiring::initTestCase()
{
    m_host.reset(new Host);
}

void TestTabProxyWiring::init()
{
    resetHome();
    // The proxy exists before any window does, so windows made by the tests reach it as later
    // additions. It has no parent, and cleanup deletes it.
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
}

void TestTabProxyWiring::cleanup()
{
    // The proxy goes first, so that closing the documents and windows below no longer reaches it.
    delete m_proxy;
    // A copy of the list, since closing documents changes the application's own list during the
    // loop.
    const QList<IKDocument *> documents = Host::app()->coreApplication()->documents();
    for (IKDocument *document : documents)
        Host::app()->closeDocument(document->id());
    const QList<KMainWindow *> windows = Host::app()->getMainWindows();
    qDeleteAll(windows);
    // Undoes a status left off if closingThenReenabling stops between its two calls.
    m_host->delegate()->setAppRecommendStatus(true);
}

int TestTabProxyWiring::buildLines() const
{
    int count = 0;
    // Only the start of the line is compared, because the command ids that follow differ from
    // record to record.
    for (const QString &line : addinLog())
        count += line.startsWith(
            QLatin1String("KRbAppRecommendTabProxy::parseAppRecommendTabConfig"));
    return count;
}

void TestTabProxyWiring::closingWithoutWindowsLogsNothing()
{
    // The precondition: a window left by another test would make the checks below meaningless.
    QVERIFY(Host::app()->getMainWindows().isEmpty());
    m_proxy->onCloseCurrentRec();
    // With no window to change, the call reports false even though showing was asked for.
    QVERIFY(!KRbAppRecommendTabProxy::setTabShownInAllWindows(true));
    QVERIFY(addinLog().isEmpty());
}

void TestTabProxyWiring::headerBarCreatedLater()
{
    // A window without a header bar: attaching to it succeeds quietly but has nowhere to put a tab
    // command yet.
    KxMainWindow *window = m_host->newWindow(false);
    m_proxy->attachExistingWindows();
    QVERIFY(!Host::tabOf(window));

    // No call to the proxy follows, so the tab command must come from its own reaction to the new
    // header bar.
    KRbTabWidget *headerBar = Host::addHeaderBar(window);
    KRbAppRecommendTabCommand *tab = Host::tabOf(window);
    QVERIFY(tab);
    QVERIFY(headerBar->tabListCommand()->indexOf(tab) >= 0);
    // The command is in place but stays invisible, as no record has been built into it.
    QVERIFY(!tab->isVisible());

    // The signal again, and attaching again, add no second tab command.
    m_proxy->onHeaderBarReady(headerBar);
    m_proxy->attachMainWindow(window);
    // The tab command is the bar's only child here, so a duplicate would give 2.
    QCOMPARE(headerBar->tabListCommand()->childCount(), 1);
    QCOMPARE(Host::tabOf(window), tab);
}

void TestTabProxyWiring::windowAddedLaterGetsTabCommand()
{
    // Nothing is attached by hand: the proxy has to notice the new window itself.
    KxMainWindow *window = m_host->newWindow(true);
    QVERIFY(Host::tabOf(window));
    // The command registered under this id must be the very object in the header bar. The cast
    // gives both sides of QCOMPARE one type.
    QCOMPARE(window->commands()->command(QStringLiteral("KRbAppRecommendCmd")),
             static_cast<KCommand *>(Host::tabOf(window)));
}

void TestTabProxyWiring::detectedRecordBuildsTab()
{
    KxMainWindow *window = m_host->newWindow();
    IKDocument *document = Host::app()->openDocument(QStringLiteral("d1"));
    // The record has to be set before the report, which passes only the document.
    m_host->delegate()->setRecRibbonInfo(document, record(kRecord));
    QVERIFY(m_host->delegate()->reportRecRibbonDetected(document));
    QVERIFY(m_proxy->hasDocInfo(document));
    QCOMPARE(structure(Host::tabOf(window)), QStringLiteral("g1[k1] | AUX"));
    QVERIFY(Host::tabOf(window)->isShowTab());
    QCOMPARE(buildLines(), 1);

    // A record for a document that is not the active one is left for its activation.
    IKDocument *other = Host::app()->openDocument(QStringLiteral("d2"));
    // Opening d2 made it the active document, so d1 is activated again. That rebuilds d1's record,
    // hence the log is cleared only afterwards.
    Host::app()->activateDocument(document);
    clearLog();
    m_host->delegate()->setRecRibbonInfo(other, record(kRecord));
    m_host->delegate()->reportRecRibbonDetected(other);
    // Not even stored: the record stays with the host until d2 is activated.
    QVERIFY(!m_proxy->hasDocInfo(other));
    QCOMPARE(buildLines(), 0);
}

void TestTabProxyWiring::recordWithoutGroupsIsNeitherStoredNorBuilt()
{
    // The window is there so that a missing build can only come from the empty groups.
    m_host->newWindow();
    IKDocument *document = Host::app()->openDocument(QStringLiteral("d1"));
    m_host->delegate()->setRecRibbonInfo(document,
                                         record(R"({"config": {"maxNum": 3}, "groups": []})"));
    clearLog();
    m_host->delegate()->reportRecRibbonDetected(document);
    QVERIFY(!m_proxy->hasDocInfo(document));
    QCOMPARE(buildLines(), 0);
}

// Every row must lead to no build. "12abc" shows that a leading number is not enough, and "12345"
// is a readable number that has to be looked up among the known documents, since no document lives
// at that address.
void TestTabProxyWiring::documentIdsThatDoNotParse_data()
{
    QTest::addColumn<QString>("documentId");
    QTest::newRow("zero") << "0";
    QTest::newRow("not a number") << "document";
    QTest::newRow("empty") << "";
    QTest::newRow("negative") << "-12";
    QTest::newRow("trailing text") << "12abc";
    QTest::newRow("unknown address") << "12345";
}

void TestTabProxyWiring::documentIdsThatDoNotParse()
{
    QFETCH(QString, documentId);
    m_host->newWindow();
    IKDocument *document = Host::app()->openDocument(QStringLiteral("d1"));
    m_host->delegate()->setRecRibbonInfo(document, record(kRecord));
    m_host->delegate()->reportRecRibbonDetected(document);
    // d1 has a stored record, so an id wrongly matched to it would show up as a build.
    QVERIFY(m_proxy->hasDocInfo(document));
    clearLog();
    m_proxy->onDocumentActivated(documentId);
    QCOMPARE(buildLines(), 0);
}

void TestTabProxyWiring::activatedDocumentRebuildsItsRecord()
{
    KxMainWindow *window = m_host->newWindow();
    IKDocument *first = Host::app()->openDocument(QStringLiteral("d1"));
    m_host->delegate()->setRecRibbonInfo(first, record(kRecord));
    m_host->delegate()->reportRecRibbonDetected(first);
    IKDocument *second = Host::app()->openDocument(QStringLiteral("d2"));
    m_host->delegate()->setRecRibbonInfo(second, record(R"({"config": {"maxNum": 10}, "groups": [
        {"object": {"groupName": "g2"}, "items": [{"object": {"name": "app", "maxNum": 5},
        "entries": [{"entry": {"id": "k2", "type": "KAppCommand", "appId": "b"}}]}]}]})"));
    m_host->delegate()->reportRecRibbonDetected(second);
    // The record reported last belongs to the active document d2, and it replaces g1 instead of
    // being added to it.
    QCOMPARE(structure(Host::tabOf(window)), QStringLiteral("g2[k2] | AUX"));

    // The host announces the activation with the document's address.
    Host::app()->activateDocument(first);
    QCOMPARE(structure(Host::tabOf(window)), QStringLiteral("g1[k1] | AUX"));

    // Without the content service ready nothing is rebuilt.
    m_host->contentService()->setPellumCoreInited(false);
    // Called directly with d2's address, while d1 stays active. A rebuild would show g2, so g1
    // proves that the call was ignored.
    m_proxy->onDocumentActivated(KxApplication::documentAddress(second));
    QCOMPARE(structure(Host::tabOf(window)), QStringLiteral("g1[k1] | AUX"));
    // Put back here because cleanup does not touch the content service.
    m_host->contentService()->setPellumCoreInited(true);

    // A closed document's record goes with it.
    const QString address = KxApplication::documentAddress(second);
    Host::app()->closeDocument(QStringLiteral("d2"));
    clearLog();
    m_proxy->onDocumentActivated(address);
    QCOMPARE(buildLines(), 0);
}

void TestTabProxyWiring::closingThenReenabling()
{
    KxMainWindow *window = m_host->newWindow();
    KxMainWindow *second = m_host->newWindow();
    IKDocument *document
        = Host::app()->openDocument(QStringLiteral("d1"), QString(), QString(), window);
    m_host->delegate()->setRecRibbonInfo(document, record(kRecord));
    m_host->delegate()->reportRecRibbonDetected(document);
    QVERIFY(Host::tabOf(window)->isShowTab());
    // Shown by hand, because the record was built only for the first window. Otherwise the check
    // that closing hides this tab too would prove nothing.
    Host::tabOf(second)->setShowTab(true);

    // Closing the tab in one window counts for all of them: the proxy stops allowing the tab and
    // hides it in both windows, with a single log line.
    Host::tabOf(window)->closeTab();
    QVERIFY(!m_proxy->isTabAllowed());
    QVERIFY(!Host::tabOf(window)->isShowTab());
    QVERIFY(!Host::tabOf(second)->isShowTab());
    QCOMPARE(addinLog().count(QStringLiteral("KRbAppRecommendTabProxy::tryCloseAppRecommend.")), 1);

    clearLog();
    // Off and on again, so that the host really changes the status. The proxy logs one attempt to
    // open, yet the user's close still wins and the tab stays hidden.
    m_host->delegate()->setAppRecommendStatus(false);
    m_host->delegate()->setAppRecommendStatus(true);
    QCOMPARE(addinLog().count(QStringLiteral("KRbAppRecommendTabProxy::tryOpenAppRecommend.")), 1);
    QVERIFY(!Host::tabOf(window)->isShowTab());

    // Later builds still run, and keep the tab hidden.
    m_proxy->parseAppRecommendTabConfig(window, record(kRecord));
    // The content is up to date although nobody sees it; only the showing is held back.
    QCOMPARE(structure(Host::tabOf(window)), QStringLiteral("g1[k1] | AUX"));
    QVERIFY(!Host::tabOf(window)->isShowTab());
}

// Each setting has three states: on, off or absent, with an invalid QVariant for absent. Absent
// counts as on, and one "off" is enough to disable, whatever the other says.
void TestTabProxyWiring::enableSwitchAndUserSetting_data()
{
    QTest::addColumn<QVariant>("hostSwitch"); // invalid: no switch
    QTest::addColumn<QVariant>("userSetting"); // invalid: not set
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing set") << QVariant() << QVariant() << true;
    QTest::newRow("switch off") << QVariant(false) << QVariant(true) << false;
    QTest::newRow("user setting off") << QVariant(true) << QVariant(false) << false;
    QTest::newRow("both on") << QVariant(true) << QVariant(true) << true;
}

void TestTabProxyWiring::enableSwitchAndUserSetting()
{
    QFETCH(QVariant, hostSwitch);
    QFETCH(QVariant, userSetting);
    QFETCH(bool, enabled);
    KicSettings *switches = Host::app()->getKicWrapper()->settings();
    // Starts from no switches, so that an invalid hostSwitch really means an absent one.
    switches->clear();
    if (hostSwitch.isValid())
        switches->setSwitch(QStringLiteral("kappcenter_scene"),
                            QStringLiteral("type.scene_recommend"), hostSwitch.toBool());
    // The inner block destroys the settings object before the check, so the value is written out
    // by the time the proxy reads it.
    if (userSetting.isValid()) {
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(QStringLiteral("kappcenter/vexa/appRecommendEnabled"), userSetting);
    }
    // A static function, so the answer depends on the stored settings and not on m_proxy.
    QCOMPARE(KRbAppRecommendTabProxy::isAppRecommendEnabled(), enabled);
    switches->clear();
}

// Without a blacklist the signed-in user's company decides. With one, the current account decides,
// by its type or its companies, and an account that cannot be read counts as blocked.
void TestTabProxyWiring::accountRules_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("userCompany"); // "-": nobody signed in
    QTest::addColumn<bool>("withAccountProxy");
    QTest::addColumn<int>("accountType"); // -1: no valid account
    QTest::addColumn<QString>("accountCompany");
    QTest::addColumn<bool>("blocked");

    // Company "0" and an empty company both count as having none, as does being signed out; "c9"
    // is a real company and blocks.
    QTest::newRow("no blacklist, company 0") << QByteArray("{}") << "0" << true << 1 << "" << false;
    QTest::newRow("no blacklist, no company") << QByteArray("{}") << "" << true << 1 << "" << false;
    QTest::newRow("no blacklist, signed out")
        << QByteArray("{}") << "-" << true << -1 << "" << false;
    QTest::newRow("no blacklist, a company") << QByteArray("{}") << "c9" << true << 1 << "" << true;
    QTest::newRow("blacklist without account proxy")
        << QByteArray(R"({"accountTypeBlacklist": [3]})") << "" << false << 1 << "" << true;
    QTest::newRow("blacklist, invalid account")
        << QByteArray(R"({"accountTypeBlacklist": [3]})") << "" << true << -1 << "" << true;
    QTest::newRow("blacklisted account type")
        << QByteArray(R"({"accountTypeBlacklist": [3]})") << "" << true << 3 << "" << true;
    // Type 2 is not in [3], so the tab is allowed even though the user's company is c9, which
    // would block without a blacklist.
    QTest::newRow("other account type")
        << QByteArray(R"({"accountTypeBlacklist": [3]})") << "c9" << true << 2 << "c9" << false;
    // Here the account's company is compared: c9 is in the list and blocks, c1 in the next row is
    // not. The user's own company is empty in both rows.
    QTest::newRow("blacklisted company")
        << QByteArray(R"({"companyIdBlacklist": ["c9"]})") << "" << true << 2 << "c9" << true;
    QTest::newRow("other company")
        << QByteArray(R"({"companyIdBlacklist": ["c9"]})") << "" << true << 2 << "c1" << false;
}

void TestTabProxyWiring::accountRules()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, userCompany);
    QFETCH(bool, withAccountProxy);
    QFETCH(int, accountType);
    QFETCH(QString, accountCompany);
    QFETCH(bool, blocked);

    KCurrentUser *user = Host::app()->currentUser();
    if (userCompany == QLatin1String("-"))
        user->signOut();
    else
        user->signIn({ { QStringLiteral("userID"), QStringLiteral("u1") },
                       { QStringLiteral("companyID"), userCompany } });
    KAccountSdkProxy *accounts = Host::app()->getAccountSDK();
    // -1 stands for an account that is not valid, made by the default constructor below.
    if (accountType >= 0) {
        QList<KAccount::Company> companies;
        if (!accountCompany.isEmpty())
            companies.append({ accountCompany, QStringLiteral("Company") });
        accounts->setCurrentAccount(KAccount(QStringLiteral("u1"), accountType, companies));
    } else {
        accounts->setCurrentAccount(KAccount());
    }
    // The pointer in accounts is kept, so the proxy can be put back at the end of the row.
    if (!withAccountProxy)
        Host::app()->setAccountSDK(nullptr);

    KxMainWindow *window = m_host->newWindow();
    const QByteArray text = "{\"config\": " + config + R"(, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 5},
        "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]}]}]})";
    KRbAppRecommendInfo info
        = KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object());
    // Added after parsing, so the rows can hold the blacklist alone, or just "{}".
    info.config.insert(QStringLiteral("maxNum"), 10);
    // Built directly, with no document or host report, so only the account rule decides whether
    // the tab shows.
    m_proxy->parseAppRecommendTabConfig(window, info);
    QCOMPARE(m_proxy->isAccountBlocked(), blocked);
    QCOMPARE(Host::tabOf(window)->isShowTab(), !blocked);

    // A sign-in change re-applies the rule to every window.
    if (withAccountProxy && blocked) {
        // Needs the account proxy, which sends the signal, and a blocked row, since only then is
        // there a close to log. The count is 1 for the single window.
        clearLog();
        emit accounts->accountInfoReady();
        QCOMPARE(addinLog().count(QStringLiteral("KRbAppRecommendTabProxy::tryCloseAppRecommend.")),
                 1);
    }
    // The host is shared, so the next row would otherwise start without an account proxy.
    if (!withAccountProxy)
        Host::app()->setAccountSDK(accounts);
    user->signOut();
}

int main(int argc, char *argv[])
{
    // The application has to exist before the test object and its host. The result of qExec, the
    // number of failed tests, becomes the exit code.
    KxApplication app(argc, argv);
    TestTabProxyWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabproxywiring.moc"
