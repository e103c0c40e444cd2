/*
 * Checks the explanation that a build leaves on the tab as the property "buildExplanation": one
 * JSON object per record entry, telling where it was placed or why not, and a summary of the whole
 * build. The application property "recommendBuildExplanation" has to be true before a build for
 * this to be written, so it is set once for the run. Each test builds a record into a fresh
 * window, reads the property through the small helpers and compares it with expected values, the
 * add-in log, the build result or the commands really standing in the tab.
 */
#include "tabproxytestenv.h"

#include <QDateTime>

using namespace tabtest;

namespace {
// A missing tab and a missing property both give an empty object, so a lost explanation fails the
// comparisons of a test instead of crashing it. The helpers below build on this and return empty
// values too.
QJsonObject explanationOf(KMainWindow *window)
{
    KRbAppRecommendTabCommand *tab = Host::tabOf(window);
    return tab ? tab->property("buildExplanation").toJsonObject() : QJsonObject();
}

QJsonArray entriesOf(KMainWindow *window)
{
    return explanationOf(window).value(QStringLiteral("entries")).toArray();
}

QJsonObject summaryOf(KMainWindow *window)
{
    return explanationOf(window).value(QStringLiteral("summary")).toObject();
}

// Returns the first match in record order, or an empty object. An id can occur twice, as k1 does
// in one subEntries row, so this suits records where the id is unique.
QJsonObject entryWithId(const QJsonArray &entries, const QString &id)
{
    for (const QJsonValue &value : entries) {
        if (value.toObject().value(QStringLiteral("id")).toString() == id)
            return value.toObject();
    }
    return QJsonObject();
}

// All three arguments are JSON text: an object for the config, an object for the item and an array
// for the entries. They are joined without any check or escaping.
QByteArray oneItem(const char *config, const char *item, const char *entries)
{
    return QByteArray("{\"config\": ") + config
        + ", \"groups\": [{\"object\": {\"groupName\": \"g1\"}, \"items\": [{\"object\": " + item
        + ", \"entries\": " + entries + "}]}]}";
}

// Text that does not parse turns into an empty record without an error, so a typo in a test record
// shows up as missing entries.
KRbAppRecommendInfo fromText(const QByteArray &text)
{
    return KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object());
}

// Notes a use of app g in the user settings for the recent apps. It has to run before the build,
// and the settings object is gone by the time this returns.
void seedRecentApps()
{
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
    settings.setValue(QStringLiteral("g"), QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
}
} // namespace

// Shares one host across the run and takes a new window and proxy for each test and data row.
class TestTabExplanation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void droppedEntryNamesItsLogLine_data();
    void droppedEntryNamesItsLogLine();
    void trimmedEntriesReportTheirWeight_data();
    void trimmedEntriesReportTheirWeight();
    void subEntries_data();
    void subEntries();
    void bundledWriterRecord();
    void presetsStandIn();
    void presetsSetAsideWhileEntriesShow();
    void closedTabIsExplained();
    void explainedOnlyWhenAsked();

private:
    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabExplanation::initTestCase()
{
    m_host.reset(new Host);
    // The host asks for explanations, as the demo host does for --explain.
    qApp->setProperty("recommendBuildExplanation", true);
}

// The window exists before the proxy, so it is attached by hand.
void TestTabExplanation::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
    // If this fails, Qt Test skips the test function, so the tests that use the tab without a null
    // check are not reached.
    QVERIFY(Host::tabOf(m_window));
    // Lines written during the setup are dropped, which matters where a test expects a log line
    // exactly once.
    clearLog();
}

void TestTabExplanation::cleanup()
{
    // Proxy before window, so the proxy is not left holding a window that is gone.
    delete m_proxy;
    delete m_window;
}

// Each row is an entry that cannot be created, with the reason code and the full log line expected
// for it. The explanation has to repeat the log line word for word.
void TestTabExplanation::droppedEntryNamesItsLogLine_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("no id") << QByteArray(R"({"type": "KAppCommand", "appId": "a"})") << "missingId"
                           << "KRbAppRecommendTabProxy::createCommand, cmdId is empty.";
    QTest::newRow("no type") << QByteArray(R"({"id": "x", "appId": "a"})") << "missingType"
                             << "KRbAppRecommendTabProxy::createCommand, type is empty.";
    QTest::newRow("filter fails")
        << QByteArray(R"({"id": "x", "type": "KAppCommand", "filter": "app == 'celo'"})")
        << "filtered"
        << "KRbAppRecommendTabProxy::createCommand, cmd is filtered, cmdId:x.";
    QTest::newRow("app not in the catalog")
        << QByteArray(R"({"id": "x", "type": "KAppCommand", "appId": "nope"})") << "unknownApp"
        << "KRbAppRecommendTabProxy::createCommand, app not exist, appId:nope.";
    QTest::newRow("type the factory does not know")
        << QByteArray(R"({"id": "x", "type": "NoSuchCommand"})") << "createFailed"
        << "KRbAppRecommendTabProxy::createCommand, cmd create failed, cmdId:x.";
    // The sub-entry s1 is valid by itself; the list fails because a list of this type needs at
    // least two commands.
    QTest::newRow("list of one command")
        << QByteArray(R"({"id": "x", "type": "KAutoHideListCommand", "subEntrys": [
                         {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}}]})")
        << "listTooSmall"
        << "KRbAppRecommendTabProxy::createCommand, listCmd not fit condition, cmdId:x.";
}

void TestTabExplanation::droppedEntryNamesItsLogLine()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, reason);
    QFETCH(QString, logLine);

    // The entry under test goes first and a good one second, so the tab still has something to
    // show and the record indexes of both can be checked.
    const QByteArray entries = "[{\"entry\": " + entry
        + "}, {\"entry\": {\"id\": \"k1\", \"type\": \"KAppCommand\", \"appId\": \"b\"}}]";
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        fromText(
            oneItem(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 5})", entries.constData())));

    const QJsonArray explained = entriesOf(m_window);
    // A list's sub-entries are explained too. The row with the list gives x, s1 and k1, the other
    // rows just two objects.
    QCOMPARE(explained.size(), reason == QLatin1String("listTooSmall") ? 3 : 2);
    const QJsonObject dropped = explained.at(0).toObject();
    QCOMPARE(dropped.value(QStringLiteral("outcome")).toString(), QStringLiteral("dropped"));
    QCOMPARE(dropped.value(QStringLiteral("reason")).toString(), reason);
    QCOMPARE(dropped.value(QStringLiteral("log")).toString(), logLine);
    // Exactly one line: the explanation quotes the log and must not cause a second one.
    QCOMPARE(addinLog().count(logLine), 1);
    QCOMPARE(dropped.value(QStringLiteral("group")).toInt(), 0);
    QCOMPARE(dropped.value(QStringLiteral("item")).toInt(), 0);
    QCOMPARE(dropped.value(QStringLiteral("entry")).toInt(), 0);

    // Looked up by id because its place in the array is 1 or 2, depending on the row.
    const QJsonObject placed = entryWithId(explained, QStringLiteral("k1"));
    QCOMPARE(placed.value(QStringLiteral("outcome")).toString(), QStringLiteral("placed"));
    QCOMPARE(placed.value(QStringLiteral("groupId")).toString(),
             QStringLiteral("RB_AppRecommendGroupCmd_g1"));
    QCOMPARE(placed.value(QStringLiteral("list")).toString(), QStringLiteral("app"));
    // Position and entry are both 1 but count differently. The position starts at 1 and counts
    // placed commands, so k1 is the first in its group; the entry index starts at 0 and counts the
    // record, so k1 is the second there.
    QCOMPARE(placed.value(QStringLiteral("position")).toInt(), 1);
    QCOMPARE(placed.value(QStringLiteral("entry")).toInt(), 1);
}

// Each row names the entries that no longer fit, their weights, what was left when they were
// tried, and how much the whole build used up.
void TestTabExplanation::trimmedEntriesReportTheirWeight_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("trimmed");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<int>("budgetLeft");
    QTest::addColumn<int>("budgetUsed");

    // Panel buttons weigh 2. Of the tab's 5, p1 and p2 take 4, which leaves 1, too little for p3.
    QTest::newRow("panel buttons beyond the tab's budget")
        << oneItem(R"({"maxNum": 5})", R"({"name": "app", "maxNum": 10})",
                   R"([{"entry": {"id": "p1", "type": "KAppPanelCommand", "appId": "a"}},
                       {"entry": {"id": "p2", "type": "KAppPanelCommand", "appId": "b"}},
                       {"entry": {"id": "p3", "type": "KAppPanelCommand", "appId": "c"}}])")
        << QStringList { QStringLiteral("p3") } << QList<int> { 2 } << 1 << 4;
    // k1 uses up the item's maxNum of 1, so k2 with weight 1 and p1 with weight 2 both meet 0
    // left, although the tab itself still has room.
    QTest::newRow("buttons beyond the item's maxNum")
        << oneItem(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 1})",
                   R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}},
                       {"entry": {"id": "k2", "type": "KAppCommand", "appId": "b"}},
                       {"entry": {"id": "p1", "type": "KAppPanelCommand", "appId": "c"}}])")
        << QStringList { QStringLiteral("k2"), QStringLiteral("p1") } << QList<int> { 1, 2 } << 0
        << 1;
    // The template weighs 4 against the tab's 3. It is not placed in part: the 3 stay left and
    // nothing is used.
    QTest::newRow("a template wider than what is left")
        << oneItem(R"({"maxNum": 3})", R"({"name": "template", "maxNum": 4})",
                   R"([{"entry": {"id": "t1", "type": "KxDocTemplateContainerCommand"}}])")
        << QStringList { QStringLiteral("t1") } << QList<int> { 4 } << 3 << 0;
}

void TestTabExplanation::trimmedEntriesReportTheirWeight()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, trimmed);
    QFETCH(QList<int>, weights);
    QFETCH(int, budgetLeft);
    QFETCH(int, budgetUsed);

    m_proxy->parseAppRecommendTabConfig(m_window, fromText(record));
    const QJsonArray entries = entriesOf(m_window);
    QStringList dropped;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("outcome")).toString() != QLatin1String("dropped"))
            continue;
        QCOMPARE(entry.value(QStringLiteral("reason")).toString(), QStringLiteral("budget"));
        // One value serves all dropped entries of a row, since none of them takes anything from
        // the budget.
        QCOMPARE(entry.value(QStringLiteral("budgetLeft")).toInt(), budgetLeft);
        // Entries that do not fit are left out without a log line, so the explanation must not
        // claim one.
        QVERIFY(!entry.contains(QStringLiteral("log")));
        const QString id = entry.value(QStringLiteral("id")).toString();
        // Weights pair with the trimmed ids by index. For an unexpected id indexOf gives -1, value
        // then falls back to -1, and the comparison fails.
        QCOMPARE(entry.value(QStringLiteral("weight")).toInt(),
                 weights.value(trimmed.indexOf(id), -1));
        dropped.append(id);
    }
    // Compares the order as well, which follows the record.
    QCOMPARE(dropped, trimmed);
    QCOMPARE(summaryOf(m_window).value(QStringLiteral("budgetUsed")).toInt(), budgetUsed);
    // Compared with the build result, not with the row's budgetLeft, which can be the limit of a
    // single item: in the second row it is 0, while just 1 of the tab's 10 is used.
    QCOMPARE(summaryOf(m_window).value(QStringLiteral("budgetLeft")).toInt(),
             m_proxy->buildResult().maxNum);
}

// Sub-entries get objects of their own, placed directly after the object of their list. A placed
// sub-entry names its list as the parent, not the group.
void TestTabExplanation::subEntries_data()
{
    QTest::addColumn<QByteArray>("record");
    // "id:placed@list#position" or "id:reason", in record order.
    QTest::addColumn<QStringList>("outcomes");

    // The list has two rows, so s3 is turned down although it is valid and the tab has budget
    // left.
    QTest::newRow("a two-row list takes two")
        << oneItem(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 10})",
                   R"([{"entry": {"id": "dual", "type": "KRbDualVLayoutListCommand", "subEntrys": [
                       {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
                       {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}},
                       {"entry": {"id": "s3", "type": "KAppCommand", "appId": "c"}}]}}])")
        << QStringList { QStringLiteral("dual:placed@RB_AppRecommendGroupCmd_g1#1"),
                         QStringLiteral("s1:placed@dual#1"), QStringLiteral("s2:placed@dual#2"),
                         QStringLiteral("s3:listFull") };
    // k1 already stands in the first item, so the menu goes without it but keeps the two commands
    // a list needs. Positions skip what was not placed: s2 is the second sub-entry yet has
    // position 1. The menu has position 2 because positions run on through the items of a group.
    QTest::newRow("a sub-entry already in the tab")
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [{"object": {"groupName": "g1"},
            "items": [{"object": {"name": "app", "maxNum": 5}, "entries": [
                {"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]},
            {"object": {"name": "app", "maxNum": 5}, "entries": [
                {"entry": {"id": "menu", "type": "KAutoHideListCommand", "subEntrys": [
                {"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}},
                {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}},
                {"entry": {"id": "s3", "type": "KAppCommand", "appId": "c"}}]}}]}]}]})")
        << QStringList { QStringLiteral("k1:placed@RB_AppRecommendGroupCmd_g1#1"),
                         QStringLiteral("menu:placed@RB_AppRecommendGroupCmd_g1#2"),
                         QStringLiteral("k1:alreadyPlaced"), QStringLiteral("s2:placed@menu#1"),
                         QStringLiteral("s3:placed@menu#2") };
    // The unknown app leaves the menu with one command, which is too few. s1 could be created but
    // goes down with its list, so it reports the list's fate and not a failure of its own.
    QTest::newRow("the list of a placed sub-entry is dropped")
        << oneItem(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 10})",
                   R"([{"entry": {"id": "menu", "type": "KAutoHideListCommand", "subEntrys": [
                       {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
                       {"entry": {"id": "s2", "type": "KAppCommand", "appId": "nope"}}]}}])")
        << QStringList { QStringLiteral("menu:listTooSmall"), QStringLiteral("s1:listDropped"),
                         QStringLiteral("s2:unknownApp") };
}

void TestTabExplanation::subEntries()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, outcomes);

    m_proxy->parseAppRecommendTabConfig(m_window, fromText(record));
    QStringList actual;
    for (const QJsonValue value : entriesOf(m_window)) {
        const QJsonObject entry = value.toObject();
        const QString id = entry.value(QStringLiteral("id")).toString();
        // Passing the id and the parent in one arg call fills both places in a single pass, so a
        // percent sign in an id could not be mistaken for a marker.
        if (entry.value(QStringLiteral("outcome")).toString() == QLatin1String("placed"))
            actual.append(QStringLiteral("%1:placed@%2#%3")
                              .arg(id, entry.value(QStringLiteral("groupId")).toString())
                              .arg(entry.value(QStringLiteral("position")).toInt()));
        else
            actual.append(id + QLatin1Char(':') + entry.value(QStringLiteral("reason")).toString());
    }
    QCOMPARE(actual, outcomes);
}

// Runs a whole example record and checks every explained entry against a second source: dropped
// ones against the log, placed ones against the commands in the tab. The expected values belong to
// the example files, so editing those may call for changes here.
void TestTabExplanation::bundledWriterRecord()
{
    QFile catalogFile(QStringLiteral(ER_SOURCE_DIR "/examples/apps.json"));
    QVERIFY(catalogFile.open(QIODevice::ReadOnly));
    // The catalog has to be loaded before the build, because entries with an app id missing from
    // it are dropped.
    m_host->appMgr()->loadCatalog(QJsonDocument::fromJson(catalogFile.readAll()).array());
    QFile recordFile(QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json"));
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    m_proxy->parseAppRecommendTabConfig(m_window, fromText(recordFile.readAll()));

    const QStringList lines = addinLog();
    const QJsonArray entries = entriesOf(m_window);
    QVERIFY(!entries.isEmpty());
    int dropped = 0;
    // Starts below the smallest possible key, 0, so the first entry passes.
    int previous = -1;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString id = entry.value(QStringLiteral("id")).toString();
        // Record order: group, item, entry.
        const int order = entry.value(QStringLiteral("group")).toInt() * 1000000
            + entry.value(QStringLiteral("item")).toInt() * 1000
            + entry.value(QStringLiteral("entry")).toInt();
        // Group 1, item 2, entry 3 gives 1002003, so the key sorts by group, item and entry while
        // the last two stay below 1000. Equal keys are allowed because sub-entries are told apart
        // by a further field.
        QVERIFY2(order >= previous, qPrintable(id));
        previous = order;
        const QString outcome = entry.value(QStringLiteral("outcome")).toString();
        if (outcome == QLatin1String("dropped")) {
            // Counted before the reason is looked at, so sub-entries turned down by a full list
            // are part of the total at the end.
            ++dropped;
            const QString log = entry.value(QStringLiteral("log")).toString();
            const QString reason = entry.value(QStringLiteral("reason")).toString();
            // The sub-entries beyond a two-row list's second are left unread, with no line.
            if (reason == QLatin1String("listFull")) {
                QVERIFY(log.isEmpty());
                QVERIFY(entry.contains(QStringLiteral("subEntry")));
                continue;
            }
            QVERIFY2(lines.contains(log), qPrintable(log));
            // The window of this test has no host commands, so "command" entries fail too.
            const QHash<QString, QString> lineOf {
                { QStringLiteral("unknownApp"),
                  QStringLiteral("app not exist, appId:")
                      + entry.value(QStringLiteral("appId")).toString() + QLatin1Char('.') },
                { QStringLiteral("filtered"),
                  QStringLiteral("cmd is filtered, cmdId:") + id + QLatin1Char('.') },
                { QStringLiteral("createFailed"),
                  QStringLiteral("cmd create failed, cmdId:") + id + QLatin1Char('.') },
            };
            // A reason outside this table fails here by name, rather than as a log line with an
            // empty tail.
            QVERIFY2(lineOf.contains(reason), qPrintable(reason));
            QCOMPARE(log,
                     QStringLiteral("KRbAppRecommendTabProxy::createCommand, ")
                         + lineOf.value(reason));
        } else if (outcome == QLatin1String("placed")) {
            const QString parent = entry.value(QStringLiteral("groupId")).toString();
            // The parent of a sub-entry is a list that can be found among the window's commands by
            // its id. For a top-level entry it is a group, which is searched for among the tab's
            // children.
            KCommand *list = entry.contains(QStringLiteral("subEntry"))
                ? m_window->commands()->command(parent)
                : nullptr;
            if (!list) {
                KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
                for (int i = 0; i < tab->childCount() && !list; ++i) {
                    if (tab->childAt(i)->property("id").toString() == parent)
                        list = tab->childAt(i);
                }
            }
            // The cast gives null both for a parent that was not found and for one that is no
            // list, so one check covers the two.
            auto *parentList = qobject_cast<KListCommand *>(list);
            QVERIFY2(parentList, qPrintable(parent));
            // Positions count from 1 and children from 0. Reading the child back proves that the
            // position still holds in the finished tab.
            KCommand *placed
                = parentList->childAt(entry.value(QStringLiteral("position")).toInt() - 1);
            QVERIFY2(placed, qPrintable(id));
            QCOMPARE(placed->property("id").toString(), id);
        } else {
            // Neither dropped nor placed leaves one outcome, the one that preset entries get while
            // they are not needed.
            QCOMPARE(outcome, QStringLiteral("setAside"));
        }
    }
    QCOMPARE(dropped, 4);
    const QJsonObject summary = summaryOf(m_window);
    QCOMPARE(summary.value(QStringLiteral("shownCount")).toInt(),
             m_proxy->buildResult().shownCount);
    QCOMPARE(summary.value(QStringLiteral("presetsStoodIn")).toBool(), false);
    QCOMPARE(summary.value(QStringLiteral("titleSource")).toString(), QStringLiteral("scene"));
    // The title is compared with the text the tab really shows.
    QCOMPARE(summary.value(QStringLiteral("title")).toString(), Host::tabOf(m_window)->text());
}

// The only ordinary entry names an unknown app, so nothing but the preset group can fill the tab.
// The recent apps group is in the record as well and does not keep the presets from standing in.
void TestTabExplanation::presetsStandIn()
{
    seedRecentApps();
    m_proxy->parseAppRecommendTabConfig(m_window, fromText(R"({"config": {"maxNum": 10,
        "recentlyConfig": {"enable": ["vexa"], "maxShowCount": 2},
        "effectiveApps": {"g": {"icon": "icon_g"}}}, "groups": [
        {"object": {"groupName": "recently_g"}, "items": []},
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 3},
            "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "nope"}}]}]},
        {"object": {"groupName": "p_default"}, "items": [{"object": {"name": "app"},
            "entries": [{"entry": {"id": "d1", "type": "KAppCommand", "appId": "c"}}]}]}]})"));

    const QJsonObject summary = summaryOf(m_window);
    QCOMPARE(summary.value(QStringLiteral("presetsStoodIn")).toBool(), true);
    QCOMPARE(summary.value(QStringLiteral("presetReason")).toString(),
             QStringLiteral("nothingElseShown"));
    // The index of recently_g in the record; a record without such a group gives -1, as the next
    // test shows.
    QCOMPARE(summary.value(QStringLiteral("recentlyPosition")).toInt(), 0);
    QCOMPARE(summary.value(QStringLiteral("lightUpReason")).toString(),
             QStringLiteral("presetGroups"));
    const QJsonArray entries = entriesOf(m_window);
    // The recent apps group has no entries in the record and so adds no object, but it does count
    // as a group: p_default has index 2.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).toObject().value(QStringLiteral("reason")).toString(),
             QStringLiteral("unknownApp"));
    const QJsonObject preset = entries.at(1).toObject();
    QCOMPARE(preset.value(QStringLiteral("id")).toString(), QStringLiteral("d1"));
    QCOMPARE(preset.value(QStringLiteral("group")).toInt(), 2);
    QCOMPARE(preset.value(QStringLiteral("outcome")).toString(), QStringLiteral("placed"));
    QCOMPARE(preset.value(QStringLiteral("groupId")).toString(),
             QStringLiteral("RB_AppRecommendGroupCmd_p_default"));
}

// The preset group is written before the ordinary one, so it cannot be judged until the rest of
// the record is known. Its entry still comes first in the explanation, which keeps record order,
// and it is set aside rather than dropped because nothing is wrong with it.
void TestTabExplanation::presetsSetAsideWhileEntriesShow()
{
    m_proxy->parseAppRecommendTabConfig(m_window, fromText(R"({"config": {"maxNum": 10},
        "groups": [
        {"object": {"groupName": "p_default"}, "items": [{"object": {"name": "app"},
            "entries": [{"entry": {"id": "d1", "type": "KAppCommand", "appId": "c"}}]}]},
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 3},
            "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]}]}]})"));

    const QJsonArray entries = entriesOf(m_window);
    QCOMPARE(entries.size(), 2);
    const QJsonObject preset = entries.at(0).toObject();
    QCOMPARE(preset.value(QStringLiteral("id")).toString(), QStringLiteral("d1"));
    QCOMPARE(preset.value(QStringLiteral("outcome")).toString(), QStringLiteral("setAside"));
    QCOMPARE(preset.value(QStringLiteral("reason")).toString(), QStringLiteral("presetNotNeeded"));
    QCOMPARE(entries.at(1).toObject().value(QStringLiteral("outcome")).toString(),
             QStringLiteral("placed"));
    const QJsonObject summary = summaryOf(m_window);
    QCOMPARE(summary.value(QStringLiteral("presetsStoodIn")).toBool(), false);
    QCOMPARE(summary.value(QStringLiteral("presetReason")).toString(),
             QStringLiteral("entriesShown"));
    QCOMPARE(summary.value(QStringLiteral("titleSource")).toString(), QStringLiteral("default"));
    QCOMPARE(summary.value(QStringLiteral("recentlyPosition")).toInt(), -1);
}

// The one entry fails and there are no presets, so the tab closes. The explanation must still be
// readable, which also means that the tab command remains in place after closing.
void TestTabExplanation::closedTabIsExplained()
{
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        fromText(oneItem(R"({"maxNum": 10})", R"({"name": "app", "maxNum": 3})",
                         R"([{"entry": {"id": "k1", "type": "KAppCommand",
                                       "appId": "nope"}}])")));
    const QJsonObject summary = summaryOf(m_window);
    QCOMPARE(summary.value(QStringLiteral("tabClosed")).toBool(), true);
    QCOMPARE(summary.value(QStringLiteral("shownCount")).toInt(), 0);
    QCOMPARE(summary.value(QStringLiteral("presetReason")).toString(),
             QStringLiteral("noPresetGroups"));
    QCOMPARE(entriesOf(m_window).at(0).toObject().value(QStringLiteral("reason")).toString(),
             QStringLiteral("unknownApp"));
}

// Builds the same record with explanations on, off and on again. The middle build must remove the
// old explanation, because one left over would describe a build that is no longer shown.
void TestTabExplanation::explainedOnlyWhenAsked()
{
    QFile catalogFile(QStringLiteral(ER_SOURCE_DIR "/examples/apps.json"));
    QVERIFY(catalogFile.open(QIODevice::ReadOnly));
    m_host->appMgr()->loadCatalog(QJsonDocument::fromJson(catalogFile.readAll()).array());
    QFile recordFile(QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json"));
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    const KRbAppRecommendInfo record = fromText(recordFile.readAll());

    m_proxy->parseAppRecommendTabConfig(m_window, record);
    // A copy, so the later builds cannot change what the last comparison is made against.
    const QJsonObject asked = explanationOf(m_window);
    QVERIFY(!asked.value(QStringLiteral("entries")).toArray().isEmpty());

    // Set on the application object, so it applies to every build from here on until it is
    // switched back below.
    qApp->setProperty("recommendBuildExplanation", false);
    m_proxy->parseAppRecommendTabConfig(m_window, record);
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    QVERIFY(tab);
    // Shows that the build did fill the tab, so the missing explanation is not the result of a
    // build that did nothing.
    QVERIFY(tab->childCount() > 0);
    // Nothing noted, and nothing left from the explained build before.
    QVERIFY(!tab->property("buildExplanation").isValid());
    // The property is read directly here because the helpers return the same empty object for an
    // absent and an empty explanation. It has to be gone from the object, not just emptied.
    QVERIFY(!tab->dynamicPropertyNames().contains("buildExplanation"));

    qApp->setProperty("recommendBuildExplanation", true);
    m_proxy->parseAppRecommendTabConfig(m_window, record);
    // The same record and catalog must give the same entries, so the build without explanations
    // left no trace in the next one.
    QCOMPARE(entriesOf(m_window), asked.value(QStringLiteral("entries")).toArray());
    QVERIFY(summaryOf(m_window).contains(QStringLiteral("shownCount")));
}

// The tests read qApp and open windows, so the application object is created first and outlives
// the test object.
int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestTabExplanation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabexplanation.moc"
