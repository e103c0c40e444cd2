/*
 * Checks how the proxy turns a JSON record into the groups and commands of the recommendation tab.
 * A test hands a record to parseAppRecommendTabConfig, or a single entry to createCommand, and
 * then reads the outcome from the tab's structure text, the counters and lists of buildResult, the
 * properties of the window's commands and the add-in's log. The host is shared by the run, while
 * window and proxy are new for each test row. The log is emptied at the end of init, so the lines
 * a test counts come from its own actions. Most cases are data rows whose expected numbers follow
 * from the slots each command takes from maxNum.
 */
#include "commands/kapppanelcommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "groups/krecentlyappwrappercommand.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxytestenv.h"

#include <corvalite/kcurrentuser.h>

#include <QDateTime>

using namespace tabtest;

namespace {
// A record with one group "g1" of one item; entries is the JSON text of the entry array.
QByteArray oneGroup(const char *config, const char *item, const char *entries)
{
    // All three arguments are pasted in as JSON text: config and item have to be objects and
    // entries an array. A mistake in them is not reported here; it would show as a record that
    // builds nothing.
    return QByteArray("{\"config\": ") + config
        + ", \"groups\": [{\"object\": {\"groupName\": "
          "\"g1\"}, \"items\": [{\"object\": "
        + item + ", \"entries\": " + entries + "}]}]}";
}
} // namespace

// The slots ending in _data fill the rows for the test of the same name, and init and cleanup run
// around each row. A test can therefore register commands in the window or change the proxy's
// config without tidying up.
class TestTabBuild : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void configDefaultsAndWrongTypes_data();
    void configDefaultsAndWrongTypes();
    void fieldsBeforeTheFirstRecord();
    void blacklistsReadTwice();
    void createCommandRejections_data();
    void createCommandRejections();
    void commandEntryReusesHostCommand();
    void createdCommandsReportToTheProxy_data();
    void createdCommandsReportToTheProxy();
    void secondBuildCreatesNewCommands();
    void everyBuildGivesTheFeedbackCommandItsPage();
    void build_data();
    void build();
    void recentlyGroupPlacement_data();
    void recentlyGroupPlacement();
    void recentlyNameIsCaseSensitive();
    void recentlyCommandOfAnEarlierRecordIsNotCounted();
    void tabTitle_data();
    void tabTitle();

private:
    KRbAppRecommendTabProxy *newProxy();

    QScopedPointer<Host> m_host;
    // QPointers, because cleanup deletes both objects by hand and a failed init can leave one
    // unset.
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabBuild::initTestCase()
{
    m_host.reset(new Host);
}

void TestTabBuild::init()
{
    // The order matters: the window has to exist before attachExistingWindows can find it, and the
    // log is cleared last, since createCommandRejections compares the whole log and would trip
    // over lines written while attaching.
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = newProxy();
    m_proxy->attachExistingWindows();
    QVERIFY(Host::tabOf(m_window));
    clearLog();
}

void TestTabBuild::cleanup()
{
    // The proxy is deleted while its window is still there, so it never outlives the window it is
    // attached to.
    delete m_proxy;
    delete m_window;
}

KRbAppRecommendTabProxy *TestTabBuild::newProxy()
{
    return new KRbAppRecommendTabProxy(nullptr);
}

void TestTabBuild::configDefaultsAndWrongTypes_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("appName");
    // All fields are written into one text, so a single comparison covers them and a failure shows
    // the whole config at once. A field added to the config needs a place in this text and in the
    // one built by the test.
    QTest::addColumn<QString>("expected"); // field=value;...

    QTest::newRow("empty config reads every default")
        << QByteArray("{}") << "vexa"
        << "auto=0;light=0;times=0;cycle=0;lightTimes=0;maxNum=0;feedback=;state=;elapsed=0;"
           "recently=0;recentlyMax=0;companies=;accountTypes=";
    // The list under "enable" holds application names. The row reads the config as "vexa", which
    // is in it, so recently becomes 1.
    QTest::newRow("values of their own types")
        << QByteArray(R"({"enableAutoSelectRibbon": true, "needLightUpIcon": true,
            "selectTimesPerDay": 2, "selectTimeCycle": 7, "lightUpTimes": 3, "maxNum": 12,
            "feedbackUrl": "https://fb.example/x", "documentState": "edit", "timeElapsed": 30,
            "recentlyConfig": {"enable": ["vexa", "celo"], "maxShowCount": 4},
            "companyIdBlacklist": ["c1", "c2"], "accountTypeBlacklist": [3, 5]})")
        << "vexa"
        << "auto=1;light=1;times=2;cycle=7;lightTimes=3;maxNum=12;feedback=https://fb.example/x;"
           "state=edit;elapsed=30;recently=1;recentlyMax=4;companies=c1,c2;accountTypes=3,5";
    // Nothing is converted: "2" and "12" are not read as numbers, 1 is not read as true, and 1.5
    // for the cycle gives 0 rather than 1. A wrong type counts as an absent key and does not spoil
    // the other fields.
    QTest::newRow("wrong JSON types read as defaults")
        << QByteArray(R"({"enableAutoSelectRibbon": "true", "needLightUpIcon": 1,
            "selectTimesPerDay": "2", "selectTimeCycle": 1.5, "lightUpTimes": true,
            "maxNum": "12", "feedbackUrl": 5, "documentState": ["edit"], "timeElapsed": {},
            "recentlyConfig": [], "companyIdBlacklist": "c1", "accountTypeBlacklist": {"a": 1}})")
        << "vexa"
        << "auto=0;light=0;times=0;cycle=0;lightTimes=0;maxNum=0;feedback=;state=;elapsed=0;"
           "recently=0;recentlyMax=0;companies=;accountTypes=";
    // The lists are checked member by member: "c1" stays while 7 and null go, and 2 stays while
    // "3" and 4.5 go. One bad member does not discard the list.
    QTest::newRow("mistyped blacklist members are left out")
        << QByteArray(
               R"({"companyIdBlacklist": ["c1", 7, null], "accountTypeBlacklist": [2, "3", 4.5]})")
        << "vexa"
        << "auto=0;light=0;times=0;cycle=0;lightTimes=0;maxNum=0;feedback=;state=;elapsed=0;"
           "recently=0;recentlyMax=0;companies=c1;accountTypes=2";
    // This row and the next read the same config under two application names: "celo" alone is
    // enabled, so the flag is 0 for "vexa" and 1 for "celo".
    QTest::newRow("recently enabled for the spreadsheet only, in the writer")
        << QByteArray(R"({"recentlyConfig": {"enable": ["celo"]}})") << "vexa"
        << "auto=0;light=0;times=0;cycle=0;lightTimes=0;maxNum=0;feedback=;state=;elapsed=0;"
           "recently=0;recentlyMax=0;companies=;accountTypes=";
    QTest::newRow("recently enabled for the spreadsheet only, in the spreadsheet")
        << QByteArray(R"({"recentlyConfig": {"enable": ["celo"]}})") << "celo"
        << "auto=0;light=0;times=0;cycle=0;lightTimes=0;maxNum=0;feedback=;state=;elapsed=0;"
           "recently=1;recentlyMax=0;companies=;accountTypes=";
    QTest::newRow("application names compare case-sensitively")
        << QByteArray(R"({"recentlyConfig": {"enable": ["Celo"]}})") << "celo"
        << "auto=0;light=0;times=0;cycle=0;lightTimes=0;maxNum=0;feedback=;state=;elapsed=0;"
           "recently=0;recentlyMax=0;companies=;accountTypes=";
}

void TestTabBuild::configDefaultsAndWrongTypes()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, appName);
    QFETCH(QString, expected);
    const KRbAppRecommendTabConfig c
        = KRbAppRecommendTabConfig::fromJson(QJsonDocument::fromJson(config).object(), appName);
    // The company ids are sorted so that the text does not depend on the order in which the
    // container yields them. The account types are left in their own order, which is part of the
    // expectation.
    QStringList companies(c.companyIdBlacklist.begin(), c.companyIdBlacklist.end());
    companies.sort();
    QStringList accountTypes;
    for (int type : c.accountTypeBlacklist)
        accountTypes.append(QString::number(type));
    // Each arg call fills the lowest-numbered marker still open, so the calls have to follow the
    // order of the fields. The call with two texts fills %7 and %8 in one pass.
    const QString actual
        = QStringLiteral("auto=%1;light=%2;times=%3;cycle=%4;lightTimes=%5;maxNum=%6;feedback=%7;"
                         "state=%8;elapsed=%9;")
              .arg(int(c.enableAutoSelectRibbon))
              .arg(int(c.needLightUpIcon))
              .arg(c.selectTimesPerDay)
              .arg(c.selectTimeCycle)
              .arg(c.lightUpTimes)
              .arg(c.maxNum)
              .arg(c.feedbackUrl, c.documentState)
              .arg(c.timeElapsed)
        + QStringLiteral("recently=%1;recentlyMax=%2;companies=%3;accountTypes=%4")
              .arg(int(c.recentlyEnabled))
              .arg(c.recentlyMaxShowCount)
              .arg(companies.join(QLatin1Char(',')), accountTypes.join(QLatin1Char(',')));
    QCOMPARE(actual, expected);
}

void TestTabBuild::fieldsBeforeTheFirstRecord()
{
    // A proxy without a record starts with values of its own, "open" and a cycle of 1, which
    // differ from what an empty config gives.
    QCOMPARE(m_proxy->documentState(), QStringLiteral("open"));
    QCOMPARE(m_proxy->config().selectTimeCycle, 1);
    QVERIFY(m_proxy->feedbackUrl().isEmpty());

    // Even an empty config replaces the starting values: the state goes from "open" to empty and
    // the cycle from 1 to 0. Code that relies on the starting values must not expect them after a
    // record was read.
    m_proxy->parseAppRecommendTabConfig(m_window, record(R"({"config": {}, "groups": []})"));
    QCOMPARE(m_proxy->documentState(), QString());
    QCOMPARE(m_proxy->config().selectTimeCycle, 0);
}

void TestTabBuild::blacklistsReadTwice()
{
    // The same record is parsed twice to show that the lists are replaced, not extended: appending
    // would give 3, 5, 3, 5 for the account types.
    const KRbAppRecommendInfo info = record(R"({"config": {"accountTypeBlacklist": [3, 5],
        "companyIdBlacklist": ["x"], "documentState": "open"}, "groups": []})");
    m_proxy->parseAppRecommendTabConfig(m_window, info);
    m_proxy->parseAppRecommendTabConfig(m_window, info);
    QCOMPARE(m_proxy->config().accountTypeBlacklist, (QList<int> { 3, 5 }));
    QCOMPARE(m_proxy->config().companyIdBlacklist.size(), 1);
    QCOMPARE(m_proxy->documentState(), QStringLiteral("open"));

    // A record without the key empties the state: nothing is kept from the last build.
    m_proxy->parseAppRecommendTabConfig(m_window, record(R"({"config": {}, "groups": []})"));
    QCOMPARE(m_proxy->documentState(), QString());
    QVERIFY(m_proxy->config().accountTypeBlacklist.isEmpty());
}

void TestTabBuild::createCommandRejections_data()
{
    QTest::addColumn<QByteArray>("entry");
    // Empty: the command is made; "-" before the line: no command, and only that line.
    QTest::addColumn<QString>("logLine");

    // An entry without an id is rejected before anything else can be said of it, so the log line
    // cannot name the command.
    QTest::newRow("missing id") << QByteArray(R"({"type": "KAppCommand"})")
                                << "KRbAppRecommendTabProxy::createCommand, cmdId is empty.";
    // The number 5 is not turned into the text "5"; it counts as no id.
    QTest::newRow("id of another type")
        << QByteArray(R"({"id": 5, "type": "KAppCommand"})")
        << "KRbAppRecommendTabProxy::createCommand, cmdId is empty.";
    QTest::newRow("missing type") << QByteArray(R"({"id": "c1"})")
                                  << "KRbAppRecommendTabProxy::createCommand, type is empty.";
    // The filter is an expression on the application name. The test runs as "vexa", so a filter
    // asking for "celo" turns the entry away, and the same filter with "vexa" lets it pass further
    // down.
    QTest::newRow("filtered out")
        << QByteArray(R"({"id": "c1", "type": "KAppCommand", "filter": "app == 'celo'"})")
        << "KRbAppRecommendTabProxy::createCommand, cmd is filtered, cmdId:c1.";
    // A filter that cannot be evaluated rejects the entry and logs the same line as one that is
    // false, so the log does not tell the two apart. An empty filter, in contrast, is no filter.
    QTest::newRow("malformed filter")
        << QByteArray(R"({"id": "c1", "type": "KAppCommand", "filter": "app =="})")
        << "KRbAppRecommendTabProxy::createCommand, cmd is filtered, cmdId:c1.";
    QTest::newRow("filter passed")
        << QByteArray(R"({"id": "c1", "type": "KAppCommand", "filter": "app == 'vexa'"})") << "";
    QTest::newRow("empty filter") << QByteArray(
        R"({"id": "c1", "type": "KAppCommand", "filter": ""})")
                                  << "";
    // An entry may leave out appId, as the "filter passed" row does, but an appId that is given
    // has to be known.
    QTest::newRow("unknown app")
        << QByteArray(R"({"id": "c1", "type": "KAppCommand", "appId": "nope"})")
        << "KRbAppRecommendTabProxy::createCommand, app not exist, appId:nope.";
    QTest::newRow("unknown command type") << QByteArray(R"({"id": "c1", "type": "KNoSuchCommand"})")
                                          << "KRbAppRecommendTabProxy::createCommand, cmd create "
                                             "failed, cmdId:c1.";
    QTest::newRow("host command that does not exist")
        << QByteArray(R"({"id": "noHostCmd", "type": "command"})")
        << "KRbAppRecommendTabProxy::createCommand, cmd create failed, cmdId:noHostCmd.";
    // Placing the tab inside itself would make a cycle of commands. The rejection does not depend
    // on how the id is reached: here it is a host command, in the next row the id of a command to
    // be created.
    QTest::newRow("the tab's own id as a host command")
        << QByteArray(R"({"id": "KRbAppRecommendCmd", "type": "command"})")
        << "KRbAppRecommendTabProxy::createCommand, cmd holds the recommend tab, "
           "cmdId:KRbAppRecommendCmd.";
    QTest::newRow("the tab's own id under a command type")
        << QByteArray(R"({"id": "KRbAppRecommendCmd", "type": "KAppCommand"})")
        << "KRbAppRecommendTabProxy::createCommand, cmd holds the recommend tab, "
           "cmdId:KRbAppRecommendCmd.";
    // HostTabs is registered by the test and holds the tab two levels down, so looking at the
    // direct children alone would miss it.
    QTest::newRow("a host list holding the tab")
        << QByteArray(R"({"id": "HostTabs", "type": "command"})")
        << "KRbAppRecommendTabProxy::createCommand, cmd holds the recommend tab, cmdId:HostTabs.";
    // A two-row list needs at least two commands; with s1 alone it is given up. The recently-used
    // group in the last row has one command as well and is kept.
    QTest::newRow("two-row list with one command")
        << QByteArray(R"({"id": "dual", "type": "KRbDualVLayoutListCommand", "subEntrys": [
               {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}}]})")
        << "KRbAppRecommendTabProxy::createCommand, listCmd not fit condition, cmdId:dual.";
    // The only sub-entry fails on its unknown app, which leaves the group empty. The group is
    // dropped without a line of its own, so the child's line is the single one in the log.
    QTest::newRow("solution group without items")
        << QByteArray(R"({"id": "sol", "type": "VEzuZedorudedVerticalSolutionCommand",
               "subEntrys": [{"entry": {"id": "s1", "type": "KAppCommand", "appId": "nope"}}]})")
        << "-KRbAppRecommendTabProxy::createCommand, app not exist, appId:nope.";
    QTest::newRow("recently-used group with one app stays") << QByteArray(
        R"({"id": "appRecommendRecentlyWidget", "type": "VEzuZedorudedRecentlyCommand",
               "subEntrys": [{"entry": {"id": "s1", "type": "KRecentlyAppWrapperCommand"}}]})")
                                                            << "";
}

void TestTabBuild::createCommandRejections()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, logLine);
    const QJsonObject object = QJsonDocument::fromJson(entry).object();
    // A host list two levels above the tab, as a host's own tab list would be.
    auto *hostTabs = new KListCommand(m_window, m_window);
    auto *hostGroup = new KListCommand(m_window, m_window);
    hostTabs->append(hostGroup);
    hostGroup->append(Host::tabOf(m_window));
    // Registered under the id the "HostTabs" row asks for. It is there in each row, and the other
    // rows do not refer to it.
    m_window->commands()->addCommand(QStringLiteral("HostTabs"), hostTabs);
    KCommand *command = m_proxy->createCommand(object, m_window, QStringLiteral("app"));
    QStringList lines = addinLog();
    if (logLine.isEmpty()) {
        QVERIFY(command);
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
        // A created command has to be found in the window under the entry's id, because later code
        // looks it up by that id.
        QCOMPARE(m_window->commands()->command(object.value(QStringLiteral("id")).toString()),
                 command);
        QCOMPARE(command->property("from").toString(), QStringLiteral("kapprecommendtab"));
        // The last part of src is the item name given to createCommand, here "app";
        // commandEntryReusesHostCommand passes "function" and gets that ending.
        QCOMPARE(command->property("src").toString(), QStringLiteral("word_recommend_app"));
        QCOMPARE(command->property("enableAppIcon").toBool(), true);
    } else {
        QVERIFY(!command);
        // The dash is cut off before the comparison, so both forms ask for exactly one line in the
        // log. Comparing the whole list also catches additional lines.
        QCOMPARE(lines,
                 QStringList { logLine.startsWith(QLatin1Char('-')) ? logLine.mid(1) : logLine });
        // A rejected entry leaves the commands it named as they were.
        QVERIFY(!Host::tabOf(m_window)->property("src").isValid());
        QVERIFY(!hostTabs->property("from").isValid());
    }
}

void TestTabBuild::commandEntryReusesHostCommand()
{
    // An entry of type "command" creates nothing: the proxy hands back the host's own object and
    // writes the entry's values on it as properties.
    auto *hostCmd = new KCommand(m_window, m_window);
    hostCmd->setText(QStringLiteral("Save"));
    m_window->commands()->addCommand(QStringLiteral("FileSave"), hostCmd);
    const QJsonObject entry = json(R"({"id": "FileSave", "type": "command", "appId": "a",
        "targetCmd": {"id": "x"}, "custom": 7})");
    // The pointers are compared, so a copy with the same text would fail.
    QCOMPARE(m_proxy->createCommand(entry, m_window, QStringLiteral("function")), hostCmd);
    QCOMPARE(hostCmd->property("from").toString(), QStringLiteral("kapprecommendtab"));
    QCOMPARE(hostCmd->property("src").toString(), QStringLiteral("word_recommend_function"));
    QCOMPARE(hostCmd->property("appId").toString(), QStringLiteral("a"));
    // Keys the proxy has no special use for are copied as well, with their JSON type kept: 7
    // arrives as a number, and targetCmd as a map that can be read by key.
    QCOMPARE(hostCmd->property("custom").toInt(), 7);
    QCOMPARE(hostCmd->property("targetCmd").toMap().value(QStringLiteral("id")).toString(),
             QStringLiteral("x"));
    // The entry has no text, so the caption set by the host has to survive.
    QCOMPARE(hostCmd->text(), QStringLiteral("Save"));
}

void TestTabBuild::createdCommandsReportToTheProxy_data()
{
    QTest::addColumn<bool>("recentlyEnabled");
    QTest::newRow("recently-used group enabled") << true;
    QTest::newRow("recently-used group disabled") << false;
}

void TestTabBuild::createdCommandsReportToTheProxy()
{
    QFETCH(bool, recentlyEnabled);
    // The record is parsed first because createCommand decides by the proxy's current config
    // whether to connect the launch signals. The rows differ in nothing but that setting.
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        record(recentlyEnabled ? R"({"config": {"recentlyConfig": {"enable": ["vexa"]}}})"
                               : R"({"config": {}})"));
    QCOMPARE(m_proxy->config().recentlyEnabled, recentlyEnabled);
    KCommand *command
        = m_proxy->createCommand(json(R"({"id": "p1", "type": "KAppPanelCommand", "appId": "a"})"),
                                 m_window, QStringLiteral("app"));
    // The cast gives null both for a missing command and for one of another class, so the check
    // after it covers the two cases.
    auto *panel = qobject_cast<KAppPanelCommand *>(command);
    QVERIFY(panel);
    // Each connection exists exactly once: disconnecting succeeds once.
    KRbAppRecommendTabProxy *proxy = m_proxy;
    // disconnect returns whether it found a matching connection, so it can test the wiring without
    // emitting a signal. It also removes what it finds, so a connection can be probed with success
    // just once.
    QVERIFY(disconnect(panel, &KCommand::triggered, proxy,
                       &KRbAppRecommendTabProxy::onCommandTriggered));
    QVERIFY(!disconnect(panel, &KCommand::triggered, proxy,
                        &KRbAppRecommendTabProxy::onCommandTriggered));
    QVERIFY(disconnect(panel, &KAppPanelCommand::postToolTipShowInfo, proxy,
                       &KRbAppRecommendTabProxy::onPostToolTipShowInfo));
    QVERIFY(disconnect(panel, &KAppPanelCommand::postUseNowBtnClickedInfo, proxy,
                       &KRbAppRecommendTabProxy::onPostUseNowBtnClickedInfo));
    QVERIFY(disconnect(panel, &KAppPanelCommand::postLearningTipClickedInfo, proxy,
                       &KRbAppRecommendTabProxy::onPostLearningTipClickedInfo));
    QVERIFY(!disconnect(panel, &KAppPanelCommand::postToolTipShowInfo, proxy,
                        &KRbAppRecommendTabProxy::onPostToolTipShowInfo));
    // The launch signal of a panel button is of use to the recently-used group alone, so the
    // connection is expected exactly when that group is enabled.
    QCOMPARE(disconnect(panel, &KAppPanelCommand::appTriggered, proxy,
                        &KRbAppRecommendTabProxy::onAppTriggered),
             recentlyEnabled);

    // A list command is wired differently from a button: the proxy listens for its popup about to
    // open, and not for triggered.
    auto *list = qobject_cast<KListCommand *>(
        m_proxy->createCommand(json(R"({"id": "menu", "type": "KAutoHideListCommand", "subEntrys": [
            {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
            {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}}]})"),
                               m_window, QStringLiteral("app")));
    QVERIFY(list);
    QVERIFY(disconnect(list, &KListCommand::sigSubCommandBeforePopup, proxy,
                       &KRbAppRecommendTabProxy::onSubCommandBeforePopup));
    QVERIFY(!disconnect(list, &KCommand::triggered, proxy,
                        &KRbAppRecommendTabProxy::onCommandTriggered));
    // s2 was never asked for by itself. It was created as part of the list, registered in the
    // window under its own id, and buildResult remembers the list it belongs to.
    QCOMPARE(
        m_proxy->buildResult().parentListOf(m_window->commands()->command(QStringLiteral("s2"))),
        list);

    // The recently-used group asks for the center, and its app buttons report launches, only
    // while the group is enabled for the application.
    auto *recently = qobject_cast<VEzuZedorudedRecentlyCommand *>(m_proxy->createCommand(
        json(R"({"id": "recentlyGroup", "type": "VEzuZedorudedRecentlyCommand", "subEntrys": [
            {"entry": {"id": "r1", "type": "KRecentlyAppWrapperCommand", "appId": "a"}}]})"),
        m_window, QStringLiteral("app")));
    QVERIFY(recently);
    QCOMPARE(disconnect(recently, &VEzuZedorudedRecentlyCommand::moreBtnClicked, proxy,
                        &KRbAppRecommendTabProxy::onRecentlyMoreBtnClicked),
             recentlyEnabled);
    // The sub-command is fetched through the window's commands, as createCommand returns the outer
    // group alone.
    auto *recentApp = qobject_cast<KRecentlyAppWrapperCommand *>(
        m_window->commands()->command(QStringLiteral("r1")));
    QVERIFY(recentApp);
    QCOMPARE(disconnect(recentApp, &KRecentlyAppWrapperCommand::appTriggered, proxy,
                        &KRbAppRecommendTabProxy::onAppTriggered),
             recentlyEnabled);
}

void TestTabBuild::secondBuildCreatesNewCommands()
{
    const KRbAppRecommendInfo info = KRbAppRecommendInfo::fromJson(
        QJsonDocument::fromJson(
            oneGroup(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 10})",
                     R"([{"entry": {"id": "p1", "type": "KAppPanelCommand", "appId": "a"}},
            {"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}])"))
            .object());
    // The same record is built twice on one window. The structure text has to stay equal, while
    // the objects behind it may differ.
    m_proxy->parseAppRecommendTabConfig(m_window, info);
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    QCOMPARE(structure(tab), QStringLiteral("g1[p1,k1] | AUX"));
    KCommand *firstPanel = m_window->commands()->command(QStringLiteral("p1"));
    // The auxiliary group stands last in the tab, so it is reached from the end, whatever number
    // of groups comes before it.
    KCommand *aux = tab->childAt(tab->childCount() - 1);

    m_proxy->parseAppRecommendTabConfig(m_window, info);
    QCOMPARE(structure(tab), QStringLiteral("g1[p1,k1] | AUX"));
    // The second build makes a new command and registers it over the old one under the same id. A
    // pointer to a built command must therefore not be kept from one record to the next.
    QVERIFY(m_window->commands()->command(QStringLiteral("p1")) != firstPanel);
    // The auxiliary group is the exception: the same object stays in place across builds.
    QCOMPARE(tab->childAt(tab->childCount() - 1), aux);
    // The count shows that the second build takes the children of the first one away; adding to
    // them would give more than three.
    QCOMPARE(tab->childCount(), 3);
}

void TestTabBuild::everyBuildGivesTheFeedbackCommandItsPage()
{
    // Each call replaces the whole config and keeps the one entry, so feedbackUrl is the only
    // thing that changes between the three builds.
    const auto build = [this](const char *config) {
        m_proxy->parseAppRecommendTabConfig(
            m_window,
            KRbAppRecommendInfo::fromJson(
                QJsonDocument::fromJson(oneGroup(config, R"({"name": "app", "maxNum": 10})",
                                                 R"([{"entry": {"id": "k1", "type": "KAppCommand",
                                           "appId": "b"}}])"))
                    .object()));
    };
    const auto feedbackUrl = [this]() {
        KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
        // The window can own feedback commands that are not in the tab, so those held by the tab
        // are picked out first.
        const auto found = m_window->findChildren<KRbAppRecommendFeedbackCommand *>();
        QList<KRbAppRecommendFeedbackCommand *> inTab;
        for (KRbAppRecommendFeedbackCommand *command : found)
            if (rbtab::holdsCommand(tab, command))
                inTab.append(command);
        return inTab.size() == 1 ? inTab.first()->feedbackUrl() : QStringLiteral("<none>");
    };
    build(R"({"maxNum": 10, "feedbackUrl": "https://help.example.org/a"})");
    QCOMPARE(feedbackUrl(), QStringLiteral("https://help.example.org/a"));
    // The auxiliary group stays from the first build: the second one must still reach it.
    build(R"({"maxNum": 10, "feedbackUrl": "https://help.example.org/b"})");
    QCOMPARE(feedbackUrl(), QStringLiteral("https://help.example.org/b"));
    // A record without the key has to clear the address; keeping the one of the second build would
    // lead the user to an outdated page.
    build(R"({"maxNum": 10})");
    QCOMPARE(feedbackUrl(), QString());
}

void TestTabBuild::build_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<int>("shownCount");
    // What is left of the config's maxNum after the build. It falls by the slots a command takes,
    // which can be more than the one by which shownCount rises.
    QTest::addColumn<int>("remainingMaxNum");
    // "id:property=value" checks on commands of the window, and "log:<line>" lines expected.
    QTest::addColumn<QStringList>("checks");

    // A panel button takes two slots: 5 - 2 - 2 leaves 1, which is too little for p3. So two
    // buttons are shown and 1 remains, although the item itself would allow 10.
    QTest::newRow("maxNum 5 with three panel buttons")
        << oneGroup(R"({"maxNum": 5})", R"({"name": "app", "maxNum": 10})",
                    R"([{"entry": {"id": "p1", "type": "KAppPanelCommand", "appId": "a"}},
                        {"entry": {"id": "p2", "type": "KAppPanelCommand", "appId": "b"}},
                        {"entry": {"id": "p3", "type": "KAppPanelCommand", "appId": "c"}}])")
        << "g1[p1,p2] | AUX" << 2 << 1
        << QStringList { QStringLiteral("log:KRbAppRecommendTabProxy::parseAppRecommendTabConfig, "
                                        "cmdIdList:p1;p2.") };
    // Without maxNum an item may show nothing, yet its commands are still created and marked, as
    // the checks on p1 and k1 prove. Only k2 takes a slot, so 10 - 1 = 9 remain.
    QTest::newRow("an item without maxNum shows nothing")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [
            {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app"}, "entries": [
                {"entry": {"id": "p1", "type": "KAppPanelCommand", "appId": "a"}},
                {"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}]}]},
            {"object": {"groupName": "g2"}, "items": [{"object": {"name": "app", "maxNum": 3},
                "entries": [{"entry": {"id": "k2", "type": "KAppCommand", "appId": "c"}}]}]}]})")
        << "g2[k2] | AUX" << 1 << 9
        << QStringList { QStringLiteral("p1:from=kapprecommendtab"),
                         QStringLiteral("k1:from=kapprecommendtab") };
    // The list keeps the first two sub-entries and leaves s3 out, which therefore has no rule
    // data. The list counts as one command, not as two: shown is 1 and 10 - 1 = 9 remain.
    QTest::newRow("a two-row list of three sub-entries holds two")
        << oneGroup(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 10})",
                    R"([{"entry": {"id": "dual", "type": "KRbDualVLayoutListCommand", "subEntrys": [
                        {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
                        {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}},
                        {"entry": {"id": "s3", "type": "KAppCommand", "appId": "c"}}]}}])")
        << "g1[dual(s1,s2)] | AUX" << 1 << 9
        << QStringList { QStringLiteral("rule:s1:func=app"), QStringLiteral("rule:s2:func=app"),
                         QStringLiteral("rule:s2:index=2"), QStringLiteral("rule:s3:func=") };
    // s1 is already in g1, so the two-row list passes over it and has room for s3. Were it counted
    // first and dropped afterwards, the list would end with s2 alone. Two commands at one slot
    // each leave 8.
    QTest::newRow("a sub-entry already placed is left out")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [
            {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 5},
                "entries": [{"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}}]}]},
            {"object": {"groupName": "g2"}, "items": [{"object": {"name": "app", "maxNum": 5},
                "entries": [{"entry": {"id": "dual", "type": "KRbDualVLayoutListCommand", "subEntrys": [
                    {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
                    {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}},
                    {"entry": {"id": "s3", "type": "KAppCommand", "appId": "c"}}]}}]}]}]})")
        << "g1[s1] | g2[dual(s2,s3)] | AUX" << 2 << 8 << QStringList {};
    // The keyword is split at the bars, and of each part the text after the colon is kept: "a:b"
    // gives b, "c" has no colon and gives nothing, "d:e,f" gives e,f. The template uses up the
    // three slots of its item, so 10 - 3 = 7.
    QTest::newRow("template keyword a:b|c|d:e,f")
        << oneGroup(R"({"maxNum": 10})", R"({"name": "template", "maxNum": 3})",
                    R"([{"entry": {"id": "t1", "type": "KxDocTemplateContainerCommand",
                        "keyword": "a:b|c|d:e,f"}}])")
        << "g1[t1] | AUX" << 1 << 7 << QStringList { QStringLiteral("t1:keyword=b,e,f") };
    // The item has no maxNum, which would empty an item of another name, but both its commands are
    // placed. They appear in neither number: shown is 1 and 9 remain, both from k1.
    QTest::newRow("a recently item is neither trimmed nor counted")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [
            {"object": {"groupName": "g1"}, "items": [{"object": {"name": "recently"}, "entries": [
                {"entry": {"id": "r1", "type": "KAppCommand", "appId": "a"}},
                {"entry": {"id": "r2", "type": "KAppCommand", "appId": "b"}}]}]},
            {"object": {"groupName": "g2"}, "items": [{"object": {"name": "app", "maxNum": 1},
                "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "c"}}]}]}]})")
        << "g1[r1,r2] | g2[k1] | AUX" << 1 << 9 << QStringList {};
    // Both items lack maxNum, so neither the ordinary group nor the preset group yields a command.
    // With no recent apps to fall back on, the tab is hidden, even without its auxiliary group,
    // and the budget stays at 10.
    QTest::newRow("no match and no recent apps closes the tab")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [
            {"object": {"groupName": "my_default"}, "items": [{"object": {"name": "app"},
                "entries": [{"entry": {"id": "d1", "type": "KAppCommand", "appId": "a"}}]}]},
            {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app"},
                "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}]}]}]})")
        << "" << 0 << 10
        << QStringList { QStringLiteral("tab:shown=false"),
                         QStringLiteral("log:KRbAppRecommendTabProxy::tryCreatePresetCmdList, all "
                                        "data is empty, close recommend tab.") };
    QTest::newRow("default with a capital D is no preset group")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [
            {"object": {"groupName": "xdefaultx"}, "items": [{"object": {"name": "app"},
                "entries": [{"entry": {"id": "d1", "type": "KAppCommand", "appId": "a"}}]}]},
            {"object": {"groupName": "myDefault"}, "items": [{"object": {"name": "app", "maxNum": 2},
                "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}]}]}]})")
        << "myDefault[k1] | AUX" << 1 << 9 << QStringList { QStringLiteral("tab:shown=true") };
    // In an item named "category" the commands are ordered by their number of sub-commands, here
    // 3, 2 and none, which reverses the order of the record. Each list counts as one command: 20 -
    // 3 = 17.
    QTest::newRow("category items put larger lists first")
        << oneGroup(R"({"maxNum": 20})", R"({"name": "category", "maxNum": 20})",
                    R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}},
                        {"entry": {"id": "dual", "type": "KRbDualVLayoutListCommand", "subEntrys": [
                            {"entry": {"id": "s1", "type": "KAppCommand", "appId": "b"}},
                            {"entry": {"id": "s2", "type": "KAppCommand", "appId": "c"}}]}},
                        {"entry": {"id": "menu", "type": "KAutoHideListCommand", "subEntrys": [
                            {"entry": {"id": "s3", "type": "KAppCommand", "appId": "d"}},
                            {"entry": {"id": "s4", "type": "KAppCommand", "appId": "e"}},
                            {"entry": {"id": "s5", "type": "KAppCommand", "appId": "f"}}]}}])")
        << "g1[menu(s3,s4,s5),dual(s1,s2),k1] | AUX" << 3 << 17 << QStringList {};
    // A negative budget is treated as used up and is left as it is: the item's own 1000 does not
    // help, and -5 is still there afterwards.
    QTest::newRow("an overdrawn budget builds nothing")
        << oneGroup(R"({"maxNum": -5})", R"({"name": "app", "maxNum": 1000})",
                    R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}])")
        << "" << 0 << -5 << QStringList { QStringLiteral("tab:shown=false") };
    // Two weights of 2147483647 add up to 4294967294, which a 32-bit int would wrap to -2;
    // subtracting that would raise the budget from 10 to 12. The first group must build nothing
    // and leave the 10 as they were, so that k1 brings them to 9.
    QTest::newRow("template weights beyond the int range give no slots back")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [
            {"object": {"groupName": "g1"}, "items": [
                {"object": {"name": "template", "maxNum": 2147483647}, "entries": [
                    {"entry": {"id": "t1", "type": "KxDocTemplateContainerCommand"}},
                    {"entry": {"id": "t2", "type": "KxDocTemplateContainerCommand"}}]}]},
            {"object": {"groupName": "g2"}, "items": [{"object": {"name": "app", "maxNum": 1},
                "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]}]}]})")
        << "g2[k1] | AUX" << 1 << 9 << QStringList {};
    // All three children are placed in the group, but maxShowCount, given as a text, lets two
    // count as shown: 2 + 1 for k1 = 3. The group takes three slots and k1 one, so 6 remain. In
    // serialIdList the hidden third child keeps its number, which is why D is 4_d.
    QTest::newRow("a solution group counts the items it shows")
        << oneGroup(R"({"maxNum": 10})", R"({"name": "solution", "maxNum": 10})",
                    R"([{"entry": {"id": "sol", "type": "VEzuZedorudedVerticalSolutionCommand",
                        "text": "Thesis", "maxShowCount": "2", "subEntrys": [
                        {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a", "text": "A"}},
                        {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b", "text": "B"}},
                        {"entry": {"id": "s3", "type": "KAppCommand", "appId": "c", "text": "C"}}]}},
                        {"entry": {"id": "k1", "type": "KAppCommand", "appId": "d", "text": "D"}}])")
        << "g1[sol(s1,s2,s3),k1] | AUX" << 3 << 6
        << QStringList { QStringLiteral("list:idList=a;b;c;d"),
                         QStringLiteral("list:showIdList=a;b;d"),
                         QStringLiteral("list:serialIdList=1_a;2_b;4_d"),
                         QStringLiteral("list:nameList=A;B;C;D"),
                         QStringLiteral("list:solutionIdList=sol"),
                         QStringLiteral("list:solutionNameList=Thesis"),
                         QStringLiteral("list:typeNameList=solution;app_normal"),
                         QStringLiteral("list:groupNameList=g1") };
    // k1 takes one slot and the group three, which together just fit the item's maxNum of 4 and
    // leave 10 - 4 = 6. Both children are shown, as there are fewer than maxShowCount, so with k1
    // the count is 3.
    QTest::newRow("a solution group weighs its children when cut")
        << oneGroup(R"({"maxNum": 10})", R"({"name": "solution", "maxNum": 4})",
                    R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "d"}},
                        {"entry": {"id": "sol", "type": "VEzuZedorudedVerticalSolutionCommand",
                        "maxShowCount": "5", "subEntrys": [
                        {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
                        {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}}]}}])")
        << "g1[k1,sol(s1,s2)] | AUX" << 3 << 6 << QStringList {};
    // Four entries lack an id or any content, yet the "cmdId is empty" line is expected once: {},
    // an empty "entry" and the number 5 add no such line. The last entry survives and also gives
    // the tab its title through "scene".
    QTest::newRow("rejected entries leave the rest")
        << oneGroup(R"({"maxNum": 10})", R"({"name": "function", "maxNum": 10})",
                    R"([{"entry": {"type": "KAppCommand"}}, {}, {"entry": {}}, {"entry": 5},
                        {"entry": {"id": "x", "type": "KAppCommand", "appId": "nope"}},
                        {"entry": {"id": "k1", "type": "KAppCommand", "appId": "a", "scene": "Writing"}}])")
        << "g1[k1] | AUX" << 1 << 9
        << QStringList { QStringLiteral("k1:src=word_recommend_function"),
                         QStringLiteral("tab:text=Writing"), QStringLiteral("tab:shown=true"),
                         QStringLiteral(
                             "log:KRbAppRecommendTabProxy::createCommand, cmdId is empty."),
                         QStringLiteral("log:KRbAppRecommendTabProxy::createCommand, app not "
                                        "exist, appId:nope.") };
}

void TestTabBuild::build()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, structure);
    QFETCH(int, shownCount);
    QFETCH(int, remainingMaxNum);
    QFETCH(QStringList, checks);

    // The record is parsed here directly because the fetched variable named record hides the
    // helper function of that name.
    m_proxy->parseAppRecommendTabConfig(
        m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(record).object()));
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    // Qualified for the same reason: the local variable structure hides the helper function.
    QCOMPARE(tabtest::structure(tab), structure);
    QCOMPARE(m_proxy->buildResult().shownCount, shownCount);
    QCOMPARE(m_proxy->buildResult().maxNum, remainingMaxNum);

    const QStringList lines = addinLog();
    // Each check is told by its prefix. The special prefixes have to be tested before the last
    // branch, which takes whatever stands before the first colon for a command id and would look
    // for a command named "log" or "tab".
    for (const QString &check : checks) {
        if (check.startsWith(QLatin1String("log:"))) {
            // The whole line has to match, and exactly once, so a message that is logged twice
            // fails as well.
            QCOMPARE(lines.count(check.mid(4)), 1);
        } else if (check.startsWith(QLatin1String("tab:shown="))) {
            // The tab's own flag and its visibility as a command are set separately, so both have
            // to agree with the check.
            QCOMPARE(tab->isShowTab(), check.endsWith(QLatin1String("true")));
            QCOMPARE(tab->isVisible(), check.endsWith(QLatin1String("true")));
        } else if (check.startsWith(QLatin1String("list:"))) {
            // "list:idList=a;b;c;d" is cut into the list name idList and the joined content
            // a;b;c;d. An empty text after the equals sign would stand for an empty list.
            const QString name = check.mid(5).section(QLatin1Char('='), 0, 0);
            QCOMPARE(m_proxy->buildResult().displayLists.list(name).join(QLatin1Char(';')),
                     check.section(QLatin1Char('='), 1));
        } else if (check.startsWith(QLatin1String("tab:text="))) {
            QCOMPARE(tab->text(), check.mid(9));
        } else if (check.startsWith(QLatin1String("rule:"))) {
            // rule:<id>:<field>=<value>
            const KRbAppRecommendRuleData rule
                = m_proxy->ruleData(check.section(QLatin1Char(':'), 1, 1));
            // From "rule:s2:index=2" the id is s2, the field index and the value 2. In
            // "rule:s3:func=" the value is empty, which stands for a command without rule data.
            const QString field
                = check.section(QLatin1Char(':'), 2).section(QLatin1Char('='), 0, 0);
            const QString value = check.section(QLatin1Char('='), 1);
            if (field == QLatin1String("func"))
                QCOMPARE(rule.func, value);
            else if (field == QLatin1String("index"))
                QCOMPARE(QString::number(rule.index), value);
            else
                QFAIL(qPrintable(check));
        } else {
            // "t1:keyword=b,e,f" reads the property keyword of the command t1. The value is
            // everything after the first equals sign.
            const QString id = check.section(QLatin1Char(':'), 0, 0);
            const QString property
                = check.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
            const QString value = check.section(QLatin1Char('='), 1);
            KCommand *command = m_window->commands()->command(id);
            // Checked first because the next line reads a property through the pointer; the
            // message names the id that was not found.
            QVERIFY2(command, qPrintable(id));
            QCOMPARE(command->property(property.toUtf8().constData()).toString(), value);
        }
    }
}

void TestTabBuild::recentlyGroupPlacement_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<int>("shownCount");
    // The value depends on where the recently-used group stands: 1.0 when it comes first in the
    // tab, 2.0 when another group precedes it.
    QTest::addColumn<double>("leftSpacing");
    QTest::addColumn<QString>("logLine");

// The macros paste string literals together at compile time, so a row reads as the order of its
// groups. They are undefined after the last row, as their names are too common to leave in the
// file.
#define GROUP(name, id, app)                                                                       \
    "{\"object\": {\"groupName\": \"" name "\"}, \"items\": [{\"object\": {\"name\": \"app\", "    \
    "\"maxNum\": 3}, \"entries\": [{\"entry\": {\"id\": \"" id "\", \"type\": \"KAppCommand\", "   \
    "\"appId\": \"" app "\"}}]}]}"
// The record gives this group no items; the commands come from the recorded app launches that the
// test writes.
#define RECENTLY "{\"object\": {\"groupName\": \"recently_g\"}, \"items\": []}"

    // The recently-used group is put next to g2 without a bar between them. The four shown
    // commands are k1, k2 and the two recent apps.
    QTest::newRow("last of three groups joins the second")
        << QByteArray("[" GROUP("g1", "k1", "a") "," GROUP("g2", "k2", "b") "," RECENTLY "]")
        << "g1[k1] | g2[k2] recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] | AUX" << 4 << 2.0
        << "";
    QTest::newRow("first group stands at the front")
        << QByteArray("[" RECENTLY "," GROUP("g1", "k1", "a") "]")
        << "recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] g1[k1] | AUX" << 3 << 1.0 << "";
    // Standing in the middle, the group joins the one after it: the bar is before it and not
    // behind it.
    QTest::newRow("between two groups")
        << QByteArray("[" GROUP("g1", "k1", "a") "," RECENTLY "," GROUP("g2", "k2", "b") "]")
        << "g1[k1] | recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] g2[k2] | AUX" << 4 << 2.0
        << "";
    // The only other group is a preset one, so no ordinary group matches and the proxy builds the
    // presets, which it announces in the log. The count is one preset command and two recent apps.
    QTest::newRow("preset groups when nothing else matched")
        << QByteArray("[" RECENTLY "," GROUP("p_default", "d1", "c") "]")
        << "recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] p_default[d1] | AUX" << 3 << 1.0
        << "KRbAppRecommendTabProxy::tryCreatePresetCmdList, mathing data is empty, try to show "
           "preset data.";
#undef GROUP
#undef RECENTLY
}

void TestTabBuild::recentlyGroupPlacement()
{
    QFETCH(QByteArray, groups);
    QFETCH(QString, structure);
    QFETCH(int, shownCount);
    QFETCH(double, leftSpacing);
    QFETCH(QString, logLine);

    {
        // The inner block ends the settings object before the record is parsed, so the launches
        // are written when the proxy reads them. h was used at 10:00 and g at 9:00, so h has to
        // come first.
        KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
        settings.setValue(QStringLiteral("g"), QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        settings.setValue(QStringLiteral("h"), QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
    }
    // The feature has to be enabled for "vexa", and effectiveApps has to name both apps; their
    // icon texts come back below as the ids of the buttons.
    const QByteArray text = R"({"config": {"maxNum": 10, "recentlyConfig": {"enable": ["vexa"],
        "maxShowCount": 2}, "effectiveApps": {"g": {"icon": "icon_g"}, "h": {"icon": "icon_h"}}},
        "groups": )"
        + groups + "}";
    m_proxy->parseAppRecommendTabConfig(
        m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object()));
    QCOMPARE(tabtest::structure(Host::tabOf(m_window)), structure);
    QCOMPARE(m_proxy->buildResult().shownCount, shownCount);
    QVERIFY(!m_proxy->buildResult().noRecentApps);

    auto *recently = qobject_cast<KListCommand *>(
        m_window->commands()->command(QStringLiteral("appRecommendRecentlyWidget")));
    // The group in the record has no command id of its own; the proxy registers the list under
    // this fixed one. The checks below would read through a null pointer without it.
    QVERIFY(recently);
    QCOMPARE(recently->childCount(), 2);
    QCOMPARE(recently->childAt(0)->property("id").toString(), QStringLiteral("icon_h"));
    QCOMPARE(recently->childAt(0)->property("src").toString(),
             QStringLiteral("word_recommend_recently"));
    // The limit is kept as a text property, as in a record's entry, although the config gives it
    // as a number.
    QCOMPARE(recently->property("maxShowCount").toString(), QStringLiteral("2"));
    QCOMPARE(recently->property("leftSpacing").toDouble(), leftSpacing);
    // Only the row with the preset group expects a line; the other rows leave the text empty.
    if (!logLine.isEmpty())
        QCOMPARE(addinLog().count(logLine), 1);
}

void TestTabBuild::recentlyCommandOfAnEarlierRecordIsNotCounted()
{
    {
        KPluginsSettings settings(QSettings::UserScope);
        // The full key names the same place as the group and key used in recentlyGroupPlacement.
        // One recorded launch is enough here.
        settings.setValue(QStringLiteral("kappcenter/apprecord/default/g"),
                          QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    }
    const QByteArray config = R"({"maxNum": 10, "recentlyConfig": {"enable": ["vexa"],
        "maxShowCount": 2}, "effectiveApps": {"g": {"icon": "icon_g"}}})";
    const QByteArray plainGroup = R"({"object": {"groupName": "g1"}, "items": [{"object":
        {"name": "app", "maxNum": 3}, "entries": [{"entry": {"id": "k1", "type": "KAppCommand",
        "appId": "a"}}]}]})";
    // Both builds use the same config, so the recently-used feature stays enabled and the groups
    // are the only difference.
    const auto build = [this, &config](const QByteArray &groups) {
        const QByteArray text = "{\"config\": " + config + ", \"groups\": [" + groups + "]}";
        m_proxy->parseAppRecommendTabConfig(
            m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object()));
    };

    build(plainGroup + R"(, {"object": {"groupName": "recently_g"}, "items": []})");
    // k1 and the recent app g make two. The lists hold app ids, so k1 appears as "a".
    QCOMPARE(m_proxy->buildResult().shownCount, 2);
    QCOMPARE(m_proxy->buildResult().displayLists.list(QStringLiteral("showIdList")),
             QStringList({ QStringLiteral("a"), QStringLiteral("g") }));

    // The next record has no recently-used group: the command stays registered, not shown.
    build(plainGroup);
    // The command is still registered from the first build, so finding it in the window does not
    // mean that it is shown. Counting by that lookup would give 2 and list "g" again.
    QVERIFY(m_window->commands()->command(QStringLiteral("appRecommendRecentlyWidget")));
    QCOMPARE(tabtest::structure(Host::tabOf(m_window)), QStringLiteral("g1[k1] | AUX"));
    QCOMPARE(m_proxy->buildResult().shownCount, 1);
    QCOMPARE(m_proxy->buildResult().displayLists.list(QStringLiteral("showIdList")),
             QStringList { QStringLiteral("a") });
}

void TestTabBuild::tabTitle_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QByteArray>("earlierScene");
    QTest::addColumn<QByteArray>("firstScene");
    QTest::addColumn<QByteArray>("secondScene");
    QTest::addColumn<QString>("title");

    // The empty QByteArray() stands for a group without a scene key. It is a null value, which the
    // test tells from a text with isNull.
    QTest::newRow("first command of the first group")
        << "vexa" << QByteArray() << QByteArray("Thesis") << QByteArray("Letters") << "Thesis";
    // The second command of g1 carries the scene "Later". Getting "Letters" shows that only the
    // first command of a group is asked before going on to the next group.
    QTest::newRow("first group without scene, the next group's")
        << "vexa" << QByteArray() << QByteArray() << QByteArray("Letters") << "Letters";
    // The first build sets "Thesis", and the second finds no scene. The title falls back to the
    // default instead of staying as it was.
    QTest::newRow("no scene resets an earlier title")
        << "vexa" << QByteArray("Thesis") << QByteArray() << QByteArray() << "Efficiency Ribbon";
    QTest::newRow("host application name in other letter case")
        << "VEXA" << QByteArray() << QByteArray("Thesis") << QByteArray() << "Thesis";
    // For an application it does not know, the proxy leaves the title alone: neither "Letters" nor
    // the default replaces "Thesis".
    QTest::newRow("unsupported host application keeps the title")
        << "notepad" << QByteArray("Thesis") << QByteArray("Letters") << QByteArray() << "Thesis";
    // A scene starting with "=" is written as that JSON value instead of a text.
    QTest::newRow("a number as scene, the next group's")
        << "vexa" << QByteArray() << QByteArray("=5") << QByteArray("Letters") << "Letters";
    // Neither the flag nor the object is a text, so no group yields a title and the default
    // replaces the earlier one.
    QTest::newRow("a flag as scene gives the default title")
        << "vexa" << QByteArray("Thesis") << QByteArray("=true") << QByteArray("={}")
        << "Efficiency Ribbon";
}

void TestTabBuild::tabTitle()
{
    QFETCH(QString, appName);
    QFETCH(QByteArray, earlierScene);
    QFETCH(QByteArray, firstScene);
    QFETCH(QByteArray, secondScene);
    QFETCH(QString, title);

    // Each group's first command carries the scene, its second command a scene never read.
    const auto group = [](const char *name, const QByteArray &scene) -> QByteArray {
        // Three cases: a leading equals sign puts the rest in as bare JSON, so "=5" becomes the
        // number 5; another text is put in quotes; a null value leaves the key out altogether.
        QByteArray sceneKey;
        if (scene.startsWith('='))
            sceneKey = ", \"scene\": " + scene.mid(1);
        else if (!scene.isNull())
            sceneKey = ", \"scene\": \"" + scene + "\"";
        // The ids are made from the group name, as in g1_1 and g1_2, so the groups of one record
        // never share a command, which would be left out as already placed.
        return "{\"object\": {\"groupName\": \"" + QByteArray(name)
            + "\"}, \"items\": [{\"object\": {\"name\": \"app\", \"maxNum\": 5}, \"entries\": ["
              "{\"entry\": {\"id\": \""
            + name + "_1\", \"type\": \"KAppCommand\", \"appId\": \"a\"" + sceneKey
            + "}}, {\"entry\": {\"id\": \"" + name
            + "_2\", \"type\": \"KAppCommand\", \"appId\": \"b\", \"scene\": \"Later\"}}]}]}";
    };
    const auto build = [this](const QByteArray &groups) {
        const QByteArray text = "{\"config\": {\"maxNum\": 20}, \"groups\": [" + groups + "]}";
        m_proxy->parseAppRecommendTabConfig(
            m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object()));
    };
    KRbTabWidget *headerBar = m_window->headerBar();
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    // The earlier title is set while the process still has its normal application name, so it
    // takes effect even in the row with "notepad".
    if (!earlierScene.isNull())
        build(group("g0", earlierScene));
    // Confirms the starting point; without it, a row expecting the title to stay could pass
    // although the first build had set nothing.
    QCOMPARE(tab->text(),
             earlierScene.isNull() ? QStringLiteral("Efficiency Ribbon")
                                   : QString::fromUtf8(earlierScene));
    const QString currentBefore = KRbAppRecommendTabProxy::currentTabId(m_window);

    const QString oldName = QCoreApplication::applicationName();
    // The application name belongs to the whole process. It is put back right after the build and
    // before the comparisons, because a failing QCOMPARE returns at once and would leave the wrong
    // name to the tests that follow.
    QCoreApplication::setApplicationName(appName);
    build(group("g1", firstScene) + ", " + group("g2", secondScene));
    QCoreApplication::setApplicationName(oldName);

    QCOMPARE(tab->text(), title);
    // The header selects its current tab again, so it shows the new title without moving.
    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window), currentBefore);
    QVERIFY(headerBar->currentCommand());
}

void TestTabBuild::recentlyNameIsCaseSensitive()
{
    {
        KPluginsSettings settings(QSettings::UserScope);
        // A launch is recorded and the feature is enabled below, so the spelling of the group name
        // is the only thing that can keep the recently-used group away.
        settings.setValue(QStringLiteral("kappcenter/apprecord/default/g"),
                          QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    }
    m_proxy->parseAppRecommendTabConfig(m_window, record(R"({"config": {"maxNum": 10,
        "recentlyConfig": {"enable": ["vexa"], "maxShowCount": 2}, "effectiveApps": {"g": {}}},
        "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 3},
            "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]}]},
        {"object": {"groupName": "my_Recently"}, "items": [{"object": {"name": "app", "maxNum": 3},
            "entries": [{"entry": {"id": "k2", "type": "KAppCommand", "appId": "b"}}]}]}]})"));
    // With the capital R the group is an ordinary one: it shows its own k2 and is set off by a
    // bar, which a recently-used group in last place would not be.
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g1[k1] | my_Recently[k2] | AUX"));
    // The recorded launch of g is not looked at when no group asks for it, so the result reports
    // no recent apps and the list command is never registered.
    QVERIFY(m_proxy->buildResult().noRecentApps);
    QVERIFY(!m_window->commands()->command(QStringLiteral("appRecommendRecentlyWidget")));
}

int main(int argc, char *argv[])
{
    // The application object is declared before the test object and so outlives it, including the
    // host that the test object holds until its destruction.
    KxApplication app(argc, argv);
    TestTabBuild test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabbuild.moc"
