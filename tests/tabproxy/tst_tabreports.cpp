// What the recommendation tab reports it showed: the entrance after a build, the tab with its
// items and solution groups when it comes to the front, and a solution page turned to.

#include "engagement/krbapprecommendengagementstore.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "tabproxytestenv.h"
#include "tabreportstestenv.h"

#include <QDateTime>

using namespace tabtest;
using namespace reporttest;

namespace {

// Two apps in the group "2C", a solution group of five apps paged by two in the group "2t".
const char kRecord[] = R"({"config": {"maxNum": 20, "documentState": "editing", "timeElapsed": 35},
    "groups": [
    {"object": {"groupName": "2C"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [
        {"entry": {"id": "k_a", "type": "KAppPanelCommand", "appId": "a", "text": "A",
            "mainRuleId": "r1", "mainRuleName": "Rule 1", "childrenRuleId": "c1",
            "childrenRuleName": "Child 1", "score": 5, "keyword": "k:v1|x:v2;v3",
            "mainRuleIds": ["r1"], "mainRuleNames": ["Rule 1"]}},
        {"entry": {"id": "k_b", "type": "KAppCommand", "appId": "b", "action": "scan",
            "text": "B", "mainRuleId": "r2", "mainRuleName": "Rule 2", "childrenRuleId": "c2",
            "childrenRuleName": "Child 2", "score": 3, "mainRuleIds": ["r2", "r2"],
            "mainRuleNames": ["Rule 2"]}}]}]},
    {"object": {"groupName": "2t"}, "items": [{"object": {"name": "solution", "maxNum": 10},
        "entries": [
        {"entry": {"id": "sol", "type": "VEzuZedorudedVerticalSolutionCommand", "text": "Thesis",
            "maxShowCount": "2", "mainRuleId": "rs", "mainRuleName": "Rule S",
            "childrenRuleId": "cs", "childrenRuleName": "Child S", "score": 9,
            "mainRuleIds": ["r1"], "mainRuleNames": ["Rule 1"], "subEntrys": [
            {"entry": {"id": "s1", "type": "KAppCommand", "appId": "c", "text": "C",
                "mainRuleId": "rc", "mainRuleIds": ["rc"], "mainRuleNames": ["Rule C"]}},
            {"entry": {"id": "s2", "type": "KAppCommand", "appId": "d", "text": "D"}},
            {"entry": {"id": "s3", "type": "KAppCommand", "appId": "e", "text": "E"}},
            {"entry": {"id": "s4", "type": "KAppCommand", "appId": "f", "text": "F"}},
            {"entry": {"id": "s5", "type": "KAppCommand", "appId": "g", "text": "G"}}]}}]}]}]})";

// The fields the whole-tab reports gather from the rule data of the tab's commands.
const char kGathered[] = R"("key11": "Rule 1;Rule 2;Rule S", "key12": "Child 1;Child 2;Child S",
    "key14": "r1;r2;rs", "key15": "c1;c2;cs", "key16": "Rule 1;Rule 2", "key17": "r1;r2")";

// Stores one timestamp per app, an hour apart from 09:00 in list order, so a later name counts as
// more recently used: the first app gets 09:00, the second 10:00. QTime takes hours up to 23, so
// more than 15 apps would produce invalid times. Tests call it before build(), since the record
// must already be there when the recently-used group is filled.
void writeRecentApps(const QStringList &apps)
{
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
    int hour = 9;
    for (const QString &app : apps)
        settings.setValue(app, QDateTime(QDate(2026, 1, 1), QTime(hour++, 0)));
}

} // namespace

// The host is created once and shared by all the tests, while init() and cleanup() give each test
// its own window and proxy. Most tests follow the same path: build() feeds a JSON record to the
// proxy, clearTelemetry() drops what is not under test, an action such as switchToTab() causes
// reports, and the events read back are compared field by field through expected().
class TestTabReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void entranceAfterEveryBuild();
    void tabShowWithItemsAndSolution();
    void tabShownOncePerBuild();
    void guideValue_data();
    void guideValue();
    void solutionPageTurned_data();
    void solutionPageTurned();
    void wholeTabRuleLists_data();
    void wholeTabRuleLists();
    void recentlyUsedAppsKeepTheirOwnRules();
    void nothingToShowEndsThePendingShow();

private:
    void build(const QByteArray &record);
    void switchToTab();
    void switchAway();
    QJsonObject expected(const QByteArray &fields) const;
    KCommand *command(const char *id) const;

    QScopedPointer<Host> m_host;
    // QPointer turns null when its object is destroyed, so deleting through it in cleanup() does
    // no harm if the object is already gone or was never made.
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

// A failed check here makes Qt Test skip every test function, which is wanted when there is no
// telemetry path to read the reports from.
void TestTabReports::initTestCase()
{
    m_host.reset(new Host);
    QVERIFY(!telemetryPath().isEmpty());
}

// The stored home state and the telemetry are reset before the window and the proxy exist, so
// nothing left by the previous test, such as recent apps or exposure counts, reaches this one. The
// window is made before the proxy, so it has to be picked up by attachExistingWindows(); the last
// check confirms that it then has the tab.
void TestTabReports::init()
{
    resetHome();
    clearTelemetry();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
    QVERIFY(Host::tabOf(m_window));
}

// The proxy goes first, while the window it was attached to still exists.
void TestTabReports::cleanup()
{
    delete m_proxy;
    delete m_window;
}

// A malformed record is not caught here: QJsonDocument::fromJson() then gives a null document,
// whose object() is empty, and the test goes on with an empty record. If a test suddenly reports
// nothing, check the JSON first.
void TestTabReports::build(const QByteArray &record)
{
    m_proxy->parseAppRecommendTabConfig(
        m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(record).object()));
}

// Looks the tab's index up each time instead of fixing it, then confirms by id that the tab really
// came to the front. A failed QVERIFY or QCOMPARE returns from this helper only; the calling test
// is marked failed but keeps running.
void TestTabReports::switchToTab()
{
    KRbTabWidget *headerBar = m_window->headerBar();
    QVERIFY(headerBar->setCurrentItem(headerBar->tabListCommand()->indexOf(Host::tabOf(m_window))));
    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window), QStringLiteral("KRbAppRecommendCmd"));
}

// Relies on the item at index 0 being another tab than the recommendation tab.
void TestTabReports::switchAway()
{
    QVERIFY(m_window->headerBar()->setCurrentItem(0));
}

// Takes the fields without their outer braces, which lets tests join a shared prefix ending in a
// comma with the fields of one event. The tab's text is read at the time of the call, so the
// window must still be open and the tab in place.
QJsonObject TestTabReports::expected(const QByteArray &fields) const
{
    return expectedFields(fields, Host::tabOf(m_window)->text());
}

KCommand *TestTabReports::command(const char *id) const
{
    return m_window->commands()->command(QLatin1String(id));
}

// Checks the entrance report while the tab is still behind. key2 and key4 cover all seven apps,
// but key3 and key5 cover only the four on view: a and b, plus c and d from the first page of the
// solution group, which holds two.
void TestTabReports::entranceAfterEveryBuild()
{
    build(kRecord);
    QList<QJsonObject> events = reportEvents();
    QCOMPARE(outline(events), QStringList { QStringLiteral("show/entrance/editing") });
    // fieldDiff() is compared with an empty string so that a failure prints the differing fields.
    // In the gathered fields, r2 appears once although the record lists it twice for b, and r1
    // appears once although both a and the solution group carry it. Rule C of the nested app c is
    // not gathered at all.
    QCOMPARE(fieldDiff(events.first(), expected(QByteArray(R"("action": "show", "page": "component",
        "module": "entrance", "func": "vexa2c;vexa2t", "key1": "editing",
        "key2": "a;b&scan;c;d;e;f;g", "key3": "4", "key4": "A;B;C;D;E;F;G",
        "key5": "1_a;2_b&scan;3_c;4_d", "key7": "sol", "key8": "Thesis", "key9": "1",
        "key10": "35", "key13": "", )") + kGathered)),
             QString());

    // Every build reports its entrance, the tab's front or not.
    clearTelemetry();
    build(kRecord);
    build(kRecord);
    // The same record built twice in a row still gives two reports; an unchanged record is not
    // skipped.
    QCOMPARE(outline(reportEvents()),
             (QStringList { QStringLiteral("show/entrance/editing"),
                            QStringLiteral("show/entrance/editing") }));
}

// Follows one click on the tab through all the reports it causes. Telemetry is cleared after the
// build, so the entrance report does not shift the indexes used below. The outline is compared
// first because a wrong number of events would make the later events.at() calls run past the end.
// Apps e, f and g are absent, as they are on later pages of the solution group.
void TestTabReports::tabShowWithItemsAndSolution()
{
    build(kRecord);
    clearTelemetry();
    switchToTab();
    const QList<QJsonObject> events = reportEvents();
    // The items and the solution group are posted before the tab's own report.
    QCOMPARE(
        outline(events),
        (QStringList { QStringLiteral("show/showlist/a"), QStringLiteral("show/showlist/b&scan"),
                       QStringLiteral("show/solution/sol"), QStringLiteral("show/showlist/c"),
                       QStringLiteral("show/showlist/d"),
                       QStringLiteral("show/showlist/a;b&scan;c;d") }));

    // The fields shared by the item reports. It ends in a comma, so the fields of a single item
    // must follow it.
    const QByteArray item = R"("action": "show", "page": "component", "module": "showlist",
        "element": "detail", "zentar": "", "key7": "editing", "key13": "", )";
    // key6 comes from the keyword "k:v1|x:v2;v3": the part before each colon is dropped, "|"
    // becomes ";" and the ";" inside a value becomes ",", which gives "v1;v2,v3". key2 follows the
    // command type, app_big for the KAppPanelCommand here and app_normal for the KAppCommand
    // below.
    QCOMPARE(fieldDiff(events.at(0), expected(item + R"("func": "vexa2c", "key1": "a",
        "key2": "app_big", "key3": "A", "key4": "r1", "key5": "c1", "key6": "v1;v2,v3",
        "key8": "5", "key9": "1", "key10": "1", "key11": "Rule 1", "key12": "Child 1",
        "key15": "r1", "key16": "Rule 1")")),
             QString());
    // key15 holds r2 once although mainRuleIds repeats it. The command has no keyword, so key6 is
    // empty but still present.
    QCOMPARE(fieldDiff(events.at(1), expected(item + R"("func": "vexa2c", "key1": "b&scan",
        "key2": "app_normal", "key3": "B", "key4": "r2", "key5": "c2", "key6": "",
        "key8": "3", "key9": "2", "key10": "2", "key11": "Rule 2", "key12": "Child 2",
        "key15": "r2", "key16": "Rule 2")")),
             QString());
    // The group itself reports all five of its apps, not just the two on the page in view.
    QCOMPARE(fieldDiff(events.at(2), expected(R"("action": "show", "page": "component",
        "module": "solution", "func": "vexa2t", "key1": "sol", "key2": "Thesis", "key3": "5",
        "key4": "c;d;e;f;g", "key5": "C;D;E;F;G")")),
             QString());
    // An item of the solution group reports the group's rules and its place on the page.
    QCOMPARE(fieldDiff(events.at(3), expected(item + R"("func": "vexa2t", "key1": "c",
        "key2": "solution", "key3": "C", "key4": "rs", "key5": "cs", "key6": "",
        "key8": "9", "key9": "1", "key10": "3", "key11": "Rule S", "key12": "Child S",
        "key15": "r1", "key16": "Rule 1", "key17": "sol", "key18": "Thesis", "key19": "1",
        "key20": "1")")),
             QString());
    // key9 and key20 give the place on the page, while key10 counts on across the tab: a and b
    // take 1 and 2, c takes 3 and d takes 4.
    QCOMPARE(fieldDiff(events.at(4), expected(item + R"("func": "vexa2t", "key1": "d",
        "key2": "solution", "key3": "D", "key4": "rs", "key5": "cs", "key6": "",
        "key8": "9", "key9": "2", "key10": "4", "key11": "Rule S", "key12": "Child S",
        "key15": "r1", "key16": "Rule 1", "key17": "sol", "key18": "Thesis", "key19": "1",
        "key20": "2")")),
             QString());
    // The whole-tab report joins what the single items reported. key10 names each kind once, so c
    // and d together add one "solution". key5 is "click" because the test switched to the tab
    // itself; guideValue() covers the other values.
    QCOMPARE(fieldDiff(events.at(5),
                       expected(QByteArray(R"("action": "show",
        "func": "vexa2c;vexa2t", "page": "component", "module": "showlist", "element": "all",
        "zentar": "", "key1": "a;b&scan;c;d", "key2": "4", "key3": "A;B;C;D",
        "key4": "1_a;2_b&scan;3_c;4_d", "key5": "click", "key6": "editing", "key7": "sol",
        "key8": "Thesis", "key9": "1", "key10": "app_big;app_normal;solution", "key13": "", )")
                                + kGathered)),
             QString());
}

// The first showing after a build is reported, a second showing of the same build is not. With a
// single app, the item report and the whole-tab report have the same outline, since joining one id
// gives "a" again.
void TestTabReports::tabShownOncePerBuild()
{
    build(R"({"config": {"maxNum": 20, "needLightUpIcon": true, "lightUpTimes": 5}, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [{"entry": {"id": "k_a", "type": "KAppCommand", "appId": "a"}}]}]}]})");
    clearTelemetry();
    switchToTab();
    QCOMPARE(
        outline(reportEvents()),
        (QStringList { QStringLiteral("show/showlist/a"), QStringLiteral("show/showlist/a") }));
    // The whole-tab report comes last and names the app of the command that is lit up, the same
    // one checked on the next line.
    QCOMPARE(reportEvents().last().value(QLatin1String("zentar")).toString(), QStringLiteral("a"));
    QCOMPARE(m_proxy->lightUp()->litCommand(), command("k_a"));
    // The light-up must have finished before the tab is left, or the second showing would meet a
    // run still in progress and the check on litCommand() at the end would mean nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!m_proxy->lightUp()->isRunning(), 10000);

    clearTelemetry();
    switchAway();
    switchToTab();
    QVERIFY(reportEvents().isEmpty());
    // The second showing still counts the exposure and starts the light-up, which has no
    // candidate left.
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("a")).showCount, 2);
    QVERIFY(!m_proxy->lightUp()->litCommand());
}

// Each row sets how the tab gets to the front: already there before the build, clicked afterwards,
// or selected by the build itself. In the last two rows the test never switches tabs, so the
// reports can only come from the build's own selection, and the lit command alone makes the
// difference between weakguide and powerguide.
void TestTabReports::guideValue_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("inFrontBefore");
    QTest::addColumn<bool>("clickAfter");
    QTest::addColumn<QString>("guide");

    const QByteArray plain = R"({"maxNum": 20})";
    const QByteArray autoSelect = R"({"maxNum": 20, "enableAutoSelectRibbon": true,
        "selectTimesPerDay": 2, "selectTimeCycle": 1})";
    const QByteArray autoSelectLit = R"({"maxNum": 20, "enableAutoSelectRibbon": true,
        "selectTimesPerDay": 2, "selectTimeCycle": 1, "needLightUpIcon": true,
        "lightUpTimes": 1})";
    QTest::newRow("built while in front") << plain << true << false << "follow";
    QTest::newRow("built behind, then clicked") << plain << false << true << "click";
    QTest::newRow("selected by the build, nothing lit")
        << autoSelect << false << false << "weakguide";
    QTest::newRow("selected by the build, a command lit")
        << autoSelectLit << false << false << "powerguide";
}

// Checks key5 of the whole-tab report against the way the tab came to the front.
void TestTabReports::guideValue()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, inFrontBefore);
    QFETCH(bool, clickAfter);
    QFETCH(QString, guide);

    const QByteArray record = R"({"config": )" + config + R"(, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [{"entry": {"id": "k_a", "type": "KAppCommand", "appId": "a"}}]}]}]})";
    // The first build and switch only bring the tab to the front; their reports are cleared. The
    // build after that is the one measured, and it reports the tab again although the tab never
    // left the front.
    if (inFrontBefore) {
        build(record);
        switchToTab();
    }
    clearTelemetry();
    build(record);
    if (clickAfter) {
        // A build behind another tab must report no items and no whole tab until the click.
        QCOMPARE(eventsOf(reportEvents(), QStringLiteral("showlist")).size(), 0);
        switchToTab();
    }
    const QList<QJsonObject> events = eventsOf(reportEvents(), QStringLiteral("showlist"));
    // One report for the item and one for the whole tab; the entrance report has another module
    // and is filtered out.
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.last().value(QLatin1String("element")).toString(), QStringLiteral("all"));
    QCOMPARE(events.last().value(QLatin1String("key5")).toString(), guide);
    // The auto-selected mark is gone once the show has been reported, also in the rows where the
    // build selected the tab, so it cannot colour a later show.
    QVERIFY(!m_proxy->isAutoSelected());
}

// The index is the zero-based place of the first app in view among c, d, e, f and g, not a page
// number. Up to two apps are reported from there, so 4 gives only g, and 1 gives d and e without
// being rounded to a page start. An index below 0, or at or above the count of 5, gives nothing.
void TestTabReports::solutionPageTurned_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("second page") << 2 << QStringList { QStringLiteral("e"), QStringLiteral("f") };
    QTest::newRow("last page, one item") << 4 << QStringList { QStringLiteral("g") };
    QTest::newRow("from the middle")
        << 1 << QStringList { QStringLiteral("d"), QStringLiteral("e") };
    QTest::newRow("past the end") << 5 << QStringList {};
    QTest::newRow("before the start") << -1 << QStringList {};
    QTest::newRow("beyond the count") << 6 << QStringList {};
}

// Emits the page signal directly, with the tab still behind, so the item reports do not depend on
// the tab being in front. The loop also proves that turning a page repeats neither the solution
// group's report nor the whole-tab one.
void TestTabReports::solutionPageTurned()
{
    QFETCH(int, index);
    QFETCH(QStringList, reported);
    build(kRecord);
    auto *solution = qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(command("sol"));
    QVERIFY(solution);
    clearTelemetry();
    Q_EMIT solution->pageShowChange(index);
    const QList<QJsonObject> events = reportEvents();
    QStringList ids;
    for (const QJsonObject &event : events) {
        QCOMPARE(event.value(QLatin1String("module")).toString(), QStringLiteral("showlist"));
        ids.append(event.value(QLatin1String("key1")).toString());
    }
    QCOMPARE(ids, reported);
    // Only the second-page row has its fields checked in full; for the others the list of ids is
    // enough.
    if (index != 2)
        return;
    const QByteArray item = R"("action": "show", "page": "component", "module": "showlist",
        "element": "detail", "zentar": "", "key7": "editing", "key13": "", "func": "vexa2t",
        "key2": "solution", "key4": "rs", "key5": "cs", "key6": "", "key8": "9",
        "key11": "Rule S", "key12": "Child S", "key15": "r1", "key16": "Rule 1",
        "key17": "sol", "key18": "Thesis", "key19": "2", )";
    // Index 2 with two apps to a page is page 2 in key19. key10 starts again at 3, the place c had
    // on the first page, because it counts what is on view: a, b, then e. It is not the app's
    // place in the whole solution group.
    QCOMPARE(fieldDiff(events.at(0), expected(item + R"("key1": "e", "key3": "E", "key9": "1",
        "key10": "3", "key20": "1")")),
             QString());
    QCOMPARE(fieldDiff(events.at(1), expected(item + R"("key1": "f", "key3": "F", "key9": "2",
        "key10": "4", "key20": "2")")),
             QString());
}

// Each row holds the groups of a record and the rule lists expected from them. The first group
// ends in a comma so that the recently-used group can be added after it.
void TestTabReports::wholeTabRuleLists_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("mainRuleNames");
    QTest::addColumn<QString>("childRuleNames");
    QTest::addColumn<QString>("mainRuleIds");
    QTest::addColumn<QString>("childRuleIds");
    QTest::addColumn<QString>("allMainRuleIds");
    QTest::addColumn<QStringList>("itemsShown");

    const QByteArray recently = R"({"object": {"groupName": "recently_g"}, "items": []})";
    // The command carries rule P, yet every list is expected empty, because a preset group adds
    // nothing to them. The recently-used app g comes first on the tab although its group is last
    // in the record.
    QTest::newRow("preset group") << QByteArray(R"({"object": {"groupName": "g_default"},
        "items": [{"object": {"name": "app"}, "entries": [{"entry": {"id": "k_p",
        "type": "KAppCommand", "appId": "a", "mainRuleId": "rp", "mainRuleName": "Rule P",
        "mainRuleIds": ["rp"], "mainRuleNames": ["Rule P"]}}]}]}, )")
            + recently << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "" << QStringList { QStringLiteral("g"), QStringLiteral("a") };
    // A command without a rule name or id adds no empty one.
    QTest::newRow("recently-used group beside commands of rules")
        << QByteArray(R"({"object": {"groupName": "g1"}, "items": [{"object": {"name": "app",
        "maxNum": 5}, "entries": [{"entry": {"id": "k_b", "type": "KAppCommand", "appId": "b",
        "mainRuleId": "rb", "mainRuleName": "Rule B", "mainRuleIds": ["rb"],
        "mainRuleNames": ["Rule B"]}}, {"entry": {"id": "k_c", "type": "KAppCommand",
        "appId": "c", "mainRuleId": "rc", "childrenRuleId": "cc", "childrenRuleName": "Child C",
        "mainRuleIds": [""]}}]}]}, )")
            + recently
        << "Rule B"
        << "Child C"
        << "rb;rc"
        << "cc"
        << "rb" << QStringList { QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("g") };
}

// Telemetry is left uncleared after the build on purpose, since the entrance report is checked
// here too. It is the first event and the whole-tab report is the last, and both must carry the
// same rule lists.
void TestTabReports::wholeTabRuleLists()
{
    QFETCH(QByteArray, groups);
    QFETCH(QString, mainRuleNames);
    QFETCH(QString, childRuleNames);
    QFETCH(QString, mainRuleIds);
    QFETCH(QString, childRuleIds);
    QFETCH(QString, allMainRuleIds);
    QFETCH(QStringList, itemsShown);
    writeRecentApps({ QStringLiteral("g") });
    build(R"({"config": {"maxNum": 10, "recentlyConfig": {"enable": ["vexa"], "maxShowCount": 3},
        "effectiveApps": {"g": {"icon": "icon_g"}}}, "groups": [)"
          + groups + "]}");
    switchToTab();
    const QList<QJsonObject> events = reportEvents();
    // The record has no documentState, so the last part of the outline is empty.
    QCOMPARE(outline(events).first(), QStringLiteral("show/entrance/"));
    QStringList items;
    // Keeps the reports of single items and leaves out the whole-tab one, whose element is "all".
    for (const QJsonObject &event : eventsOf(events, QStringLiteral("showlist"))) {
        if (event.value(QLatin1String("element")).toString() == QLatin1String("detail"))
            items.append(event.value(QLatin1String("key1")).toString());
    }
    // Commands of those groups are reported as items all the same.
    QCOMPARE(items, itemsShown);
    for (const QJsonObject &event : { events.first(), events.last() }) {
        QCOMPARE(event.value(QLatin1String("key11")).toString(), mainRuleNames);
        QCOMPARE(event.value(QLatin1String("key12")).toString(), childRuleNames);
        QCOMPARE(event.value(QLatin1String("key14")).toString(), mainRuleIds);
        QCOMPARE(event.value(QLatin1String("key15")).toString(), childRuleIds);
        // key16 is gathered from the mainRuleNames arrays and key11 from the single mainRuleName
        // values. One column serves both only because they agree in these rows; a row where they
        // differ needs a column of its own.
        QCOMPARE(event.value(QLatin1String("key16")).toString(), mainRuleNames);
        QCOMPARE(event.value(QLatin1String("key17")).toString(), allMainRuleIds);
    }
}

// Puts a recently-used app g behind an ordinary app b and checks the report of g in full.
void TestTabReports::recentlyUsedAppsKeepTheirOwnRules()
{
    writeRecentApps({ QStringLiteral("g") });
    build(R"({"config": {"maxNum": 10, "documentState": "new", "recentlyConfig":
        {"enable": ["vexa"], "maxShowCount": 3}, "effectiveApps": {"g": {"icon": "icon_g"}}},
        "groups": [{"object": {"groupName": "g1"}, "items": [{"object": {"name": "app",
        "maxNum": 5}, "entries": [{"entry": {"id": "k_b", "type": "KAppCommand",
        "appId": "b"}}]}]}, {"object": {"groupName": "recently_g"}, "items": []}]})");
    // The command made for a recently-used app is found under the icon name given in
    // effectiveApps, not under the app id.
    KCommand *app = command("icon_g");
    QVERIFY(app);
    clearTelemetry();
    switchToTab();
    const QList<QJsonObject> items = eventsOf(reportEvents(), QStringLiteral("showlist"));
    // The three are b, g and the whole tab, so index 1 below is g. It is first in its own group
    // (key9) but second on the tab (key10).
    QCOMPARE(items.size(), 3);
    // The recently-used group lends it no rules, and it is on no solution page.
    QCOMPARE(fieldDiff(items.at(1),
                       expected(R"("action": "show", "page": "component",
        "module": "showlist", "element": "detail", "zentar": "", "key13": "", "func": "recently",
        "key1": "g", "key2": "recently", "key3": ")"
                                + app->text().toUtf8() + R"(", "key4": "",
        "key5": "", "key6": "", "key7": "new", "key8": "0", "key9": "1", "key10": "2",
        "key11": "", "key12": "", "key15": "", "key16": "")")),
             QString());
}

// The first build leaves a show pending because the tab is behind. The second has a group without
// items, which must drop that pending show and hide the tab; otherwise a show of the earlier
// content could still be waiting.
void TestTabReports::nothingToShowEndsThePendingShow()
{
    build(kRecord);
    QVERIFY(m_proxy->isTabShowPending());
    build(R"({"config": {"maxNum": 20}, "groups": [{"object": {"groupName": "g1"},
        "items": []}]})");
    QVERIFY(!m_proxy->isTabShowPending());
    QVERIFY(!Host::tabOf(m_window)->isShowTab());
}

// The application object is created before the test object and so destroyed after it, which keeps
// it alive while the host held by the test is torn down.
int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestTabReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabreports.moc"
