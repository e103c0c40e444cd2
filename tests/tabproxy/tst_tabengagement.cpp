/*
 * Drives the recommend tab proxy with small JSON records and checks how stored engagement data
 * steers it: which commands may light up, how exposures are counted, what gets pushed behind and
 * when the tab selects itself. A test seeds the store first and then builds, because the build
 * picks the light-up candidates and decides on auto selection. Switching the header bar to the tab
 * and away again triggers exposure counting and flashing. Results are read back from the store,
 * the proxy's light-up object, the tab structure and the add-in log. Each test gets a fresh window
 * and proxy, while the host is shared.
 */
#include "dayspan.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "tabproxytestenv.h"

#include <QTimer>

using namespace tabtest;

namespace {
// Commands k_a .. k_e of apps a .. e in one group; the report id of each is its app id.
QByteArray recordWith(const char *config)
{
    // The config text is spliced in as it stands, so it has to be a complete JSON object. Broken
    // text would raise no error: the parser returns a null document and the build gets an empty
    // record. The item's maxNum of 10 is above the five entries, so the item limit cuts none of
    // them.
    return QByteArray(R"({"config": )") + config + R"(, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [
            {"entry": {"id": "k_a", "type": "KAppCommand", "appId": "a"}},
            {"entry": {"id": "k_b", "type": "KAppCommand", "appId": "b"}},
            {"entry": {"id": "k_c", "type": "KAppCommand", "appId": "c"}},
            {"entry": {"id": "k_d", "type": "KAppCommand", "appId": "d"}},
            {"entry": {"id": "k_e", "type": "KAppCommand", "appId": "e"}}]}]}]})";
}

// Stores one exposure record under the report id, which is also repeated inside the record.
// daysAgo is subtracted from today, so 7 gives a date a week back and -2 gives one two days ahead.
void seedExposure(const QString &reportId, int daysAgo, int showCount = 1, bool clicked = false)
{
    KRbAppRecommendEngagementStore::saveExposureData(
        reportId, { reportId, showCount, clicked, QDate::currentDate().addDays(-daysAgo) });
}

// Thirty days is well past the seven from which a command counts as a candidate, so all five
// qualify. Seeding again also resets the show count to 1 and the clicked flag to false.
void seedAllOld()
{
    for (const char *app : { "a", "b", "c", "d", "e" })
        seedExposure(QLatin1String(app), 30);
}

// A null command is written as "null", so a bad list shows up in the failed comparison instead of
// crashing the test.
QStringList idsOf(const QList<KCommand *> &commands)
{
    QStringList ids;
    for (KCommand *command : commands)
        ids.append(command ? command->property("id").toString() : QStringLiteral("null"));
    return ids;
}
} // namespace

// Holds one host for the whole run, and a window and proxy per test. Those two are QPointers,
// which turn null if the object is deleted elsewhere, so the deletes in cleanup stay harmless.
class TestTabEngagement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase once, and init and cleanup around each test function and each
    // data row.
    void initTestCase();
    void init();
    void cleanup();

    void candidatesByDaysSinceShown();
    void buildWithPresetGroupsHasNoCandidates();
    void lightUpFlashesSixTimes();
    void lightUpLimitMovesToNextCandidate();
    void lightUpSkipsGroupsAndTemplates();
    void exposureOnTabShown();
    void rebuildsInFrontCountWhatTheyPlace();
    void clickBeforeAnyShow();
    void overexposedCommandsGoBehind();
    void autoSelection_data();
    void autoSelection();
    void autoSelectionOverSeveralBuilds();
    void hiddenTabIsNotAutoSelected_data();
    void hiddenTabIsNotAutoSelected();

private:
    void build(const char *config);
    void switchToTab();
    void switchAway();

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabEngagement::initTestCase()
{
    // The host lives until the test object leaves main, which happens before the application
    // object is destroyed.
    m_host.reset(new Host);
}

void TestTabEngagement::init()
{
    // The tests count on starting without stored records: exposureOnTabShown, for one, expects the
    // first show to give a count of exactly 1.
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    // The window was created before the proxy, so the proxy has to be told about it here, before a
    // test builds into it.
    m_proxy->attachExistingWindows();
}

void TestTabEngagement::cleanup()
{
    // The proxy is deleted first, so it does not outlive the window it works on.
    delete m_proxy;
    delete m_window;
}

void TestTabEngagement::build(const char *config)
{
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(recordWith(config)).object()));
}

// Brings the recommend tab to the front. A failing QVERIFY or QCOMPARE returns from this helper
// alone; the calling test is marked as failed but runs on.
void TestTabEngagement::switchToTab()
{
    KRbTabWidget *headerBar = m_window->headerBar();
    // The index is looked up on each call rather than fixed, since it depends on the tabs in front
    // of this one.
    QVERIFY(headerBar->setCurrentItem(headerBar->tabListCommand()->indexOf(Host::tabOf(m_window))));
    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window), QStringLiteral("KRbAppRecommendCmd"));
}

void TestTabEngagement::switchAway()
{
    // Item 0 is some other tab than the recommend tab, so a following switchToTab is a real change
    // and counts as a new showing.
    QVERIFY(m_window->headerBar()->setCurrentItem(0));
}

// Pins the boundary for candidates. App a, seen 7 days ago, qualifies and b, seen 6 days ago, does
// not; c has no record at all and qualifies. The result keeps record order.
void TestTabEngagement::candidatesByDaysSinceShown()
{
    seedExposure(QStringLiteral("a"), 7);
    seedExposure(QStringLiteral("b"), 6);
    seedExposure(QStringLiteral("d"), -2); // a date in the future
    // A record without a valid date is not treated like a missing record: e is left out, whereas c
    // is let in.
    KRbAppRecommendEngagementStore::saveExposureData(QStringLiteral("e"),
                                                     { QStringLiteral("e"), 4, false, QDate() });
    build(R"({"maxNum": 20})");
    QCOMPARE(idsOf(m_proxy->lightUp()->candidates()),
             (QStringList { QStringLiteral("k_a"), QStringLiteral("k_c") }));

    // Nothing lights up without the switch, and the tab's first showing uses the candidates up.
    switchToTab();
    QVERIFY(!m_proxy->lightUp()->litCommand());
    QVERIFY(m_proxy->lightUp()->candidates().isEmpty());
}

// k_g is placed and has no stored record, which alone would make it a candidate, as it does k_c in
// the test above. The g_default group in the same record is what leaves the list empty, even
// though that group is not shown itself.
void TestTabEngagement::buildWithPresetGroupsHasNoCandidates()
{
    build(R"({"maxNum": 20})");
    // The first build fills the list, so the empty one further down proves that the second build
    // cleared it.
    QCOMPARE(m_proxy->lightUp()->candidates().size(), 5);
    m_proxy->parseAppRecommendTabConfig(m_window, record(R"({"config": {"maxNum": 20,
        "enableAutoSelectRibbon": true, "selectTimesPerDay": 2, "selectTimeCycle": 1}, "groups": [
        {"object": {"groupName": "g_default"}, "items": [{"object": {"name": "app"},
            "entries": [{"entry": {"id": "d1", "type": "KAppCommand", "appId": "f"}}]}]},
        {"object": {"groupName": "g2"}, "items": [{"object": {"name": "app", "maxNum": 5},
            "entries": [{"entry": {"id": "k_g", "type": "KAppCommand", "appId": "g"}}]}]}]})"));
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g2[k_g] | AUX"));
    QVERIFY(m_proxy->lightUp()->candidates().isEmpty());
    // Auto selection is enabled with a free limit, yet the home tab stays in front, because
    // without candidates there is nothing to select the tab for.
    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window), QStringLiteral("CT_Home"));
}

// Follows one run from start to end. Three flashes are six changes of the checked hint, so at 250
// ms per tick the run takes about a second and a half, far inside the ten second timeout.
void TestTabEngagement::lightUpFlashesSixTimes()
{
    seedAllOld();
    build(R"({"maxNum": 20, "needLightUpIcon": true, "lightUpTimes": 1})");
    KCommand *first = m_window->commands()->command(QStringLiteral("k_a"));
    QList<bool> hints;
    // The changed signal may fire for other reasons too, so a hint is noted only when it differs
    // from the last one. Connecting after the build keeps the build's own changes out; a leading
    // false would break the expected list.
    connect(first, &KCommand::changed, this, [&hints, first]() {
        if (hints.isEmpty() || hints.last() != first->checkedHint())
            hints.append(first->checkedHint());
    });
    // Cleared right before the switch, so the single log line counted below belongs to this
    // showing.
    clearLog();
    switchToTab();
    QCOMPARE(m_proxy->lightUp()->litCommand(), first);
    QVERIFY(m_proxy->lightUp()->isRunning());
    // Finding the timer this way needs it to be a descendant of the proxy and the first QTimer
    // found there.
    auto *flashTimer = m_proxy->findChild<QTimer *>();
    QVERIFY(flashTimer);
    QCOMPARE(flashTimer->interval(), 250);
    QVERIFY(!flashTimer->isSingleShot());
    QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(QStringLiteral("a")), 1);
    QCOMPARE(addinLog().count(
                 QStringLiteral("KRbAppRecommendTabProxy::startLightUp, light up cmdId:a.")),
             1);

    // Showing the tab again during the run keeps the run and its command.
    QTRY_VERIFY(m_proxy->lightUp()->flashCount() >= 1);
    // At least one tick has passed, so the tab is left and shown again in the middle of the run. A
    // restart would raise the stored count to 2 or move on to another command.
    switchAway();
    switchToTab();
    QCOMPARE(m_proxy->lightUp()->litCommand(), first);
    QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(QStringLiteral("a")), 1);

    QTRY_VERIFY_WITH_TIMEOUT(!m_proxy->lightUp()->isRunning(), 10000);
    QCOMPARE(hints, (QList<bool> { true, false, true, false, true, false }));
    QCOMPARE(first->checkedHint(), false);
    // The flash counter is back at zero, ready for the next run.
    QCOMPARE(m_proxy->lightUp()->flashCount(), 0);
}

void TestTabEngagement::lightUpLimitMovesToNextCandidate()
{
    seedAllOld();
    // With lightUpTimes at 1, a stored count of 1 uses up k_a, although it is still the first
    // candidate.
    KRbAppRecommendEngagementStore::saveLightUpCount(QStringLiteral("a"), 1);
    build(R"({"maxNum": 20, "needLightUpIcon": true, "lightUpTimes": 1})");
    switchToTab();
    QCOMPARE(m_proxy->lightUp()->litCommand(),
             m_window->commands()->command(QStringLiteral("k_b")));
    QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(QStringLiteral("b")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_proxy->lightUp()->isRunning(), 10000);

    // The lit command is gone before the next run: the run ends at its next tick.
    seedAllOld();
    // With the limit at 5, the counts of 1 stored for a and b rule neither of them out. Seeding
    // again was needed because showing the tab had dated the records today.
    build(R"({"maxNum": 20, "needLightUpIcon": true, "lightUpTimes": 5})");
    switchAway();
    switchToTab();
    KCommand *lit = m_proxy->lightUp()->litCommand();
    QVERIFY(lit);
    // The pointer dangles from here on and is not used again; from now on the test asks the
    // light-up object alone.
    delete lit;
    QTRY_VERIFY_WITH_TIMEOUT(!m_proxy->lightUp()->isRunning(), 10000);
}

// Containers and templates do become candidates but are passed over when one is picked to flash.
// t1 and dual stand before k_c, so simply taking the first candidate would fail here. The
// sub-entries s1 and s2 are not candidates of their own.
void TestTabEngagement::lightUpSkipsGroupsAndTemplates()
{
    m_proxy->parseAppRecommendTabConfig(m_window, record(R"({"config": {"maxNum": 20,
        "needLightUpIcon": true, "lightUpTimes": 3}, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "template", "maxNum": 1},
        "entries": [{"entry": {"id": "t1", "type": "KxDocTemplateContainerCommand"}}]},
        {"object": {"name": "app", "maxNum": 10}, "entries": [
            {"entry": {"id": "dual", "type": "KRbDualVLayoutListCommand", "subEntrys": [
                {"entry": {"id": "s1", "type": "KAppCommand", "appId": "a"}},
                {"entry": {"id": "s2", "type": "KAppCommand", "appId": "b"}}]}},
            {"entry": {"id": "k_c", "type": "KAppCommand", "appId": "c"}}]}]}]})"));
    QCOMPARE(idsOf(m_proxy->lightUp()->candidates()),
             (QStringList { QStringLiteral("t1"), QStringLiteral("dual"), QStringLiteral("k_c") }));
    switchToTab();
    QCOMPARE(m_proxy->lightUp()->litCommand(),
             m_window->commands()->command(QStringLiteral("k_c")));
}

void TestTabEngagement::exposureOnTabShown()
{
    // Taken before the show, so the day the store writes cannot lie before it.
    const DaySpan today;
    build(R"({"maxNum": 20})");
    switchToTab();
    const KRbAppRecommendExposureData first
        = KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("a"));
    // The event loop is not run by the test, so the counting has to be finished by the time the
    // header bar switch returns.
    QCOMPARE(first,
             (KRbAppRecommendExposureData { QStringLiteral("a"), 1, false,
                                            today.match(first.showDate) }));

    // A hidden command keeps its record; a visible one counts again.
    KRbAppRecommendEngagementStore::saveExposureData(
        QStringLiteral("b"), { QStringLiteral("b"), 1, false, QDate(2026, 1, 1) });
    // The fixed old date makes any write visible: had the hidden command been counted, both its
    // count and its date would differ below.
    m_window->commands()->command(QStringLiteral("k_b"))->setVisible(false);
    switchAway();
    switchToTab();
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("a")).showCount, 2);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("b")),
             (KRbAppRecommendExposureData { QStringLiteral("b"), 1, false, QDate(2026, 1, 1) }));
    QVERIFY(!m_proxy->isTabShowPending());
}

// Checks that a rebuild counts as a showing while the tab is in front. The first build happens
// behind the home tab and counts nothing, the switch gives 1, and the two rebuilds raise it to 3.
void TestTabEngagement::rebuildsInFrontCountWhatTheyPlace()
{
    auto *hostCmd = new KCommand(m_window, m_window);
    // Registered under the id that the record uses, so the entry of type "command" finds it.
    m_window->commands()->addCommand(QStringLiteral("FileSave"), hostCmd);
    // The add-in's panel buttons are created hidden, host commands are visible already.
    const KRbAppRecommendInfo info = record(R"({"config": {"maxNum": 20}, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [{"entry": {"id": "p1", "type": "KAppPanelCommand", "appId": "a"}},
            {"entry": {"id": "FileSave", "type": "command", "appId": "b"}}]}]}]})");
    m_proxy->parseAppRecommendTabConfig(m_window, info);
    switchToTab();
    m_proxy->parseAppRecommendTabConfig(m_window, info);
    m_proxy->parseAppRecommendTabConfig(m_window, info);
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g1[p1,FileSave] | AUX"));
    QVERIFY(m_window->commands()->command(QStringLiteral("p1"))->isVisible());
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("a")).showCount, 3);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("b")).showCount, 3);
}

// A click without any record creates one with a count of 1, marked as clicked and dated today. The
// show that follows raises the count to 2 and must keep the clicked mark.
void TestTabEngagement::clickBeforeAnyShow()
{
    const DaySpan today;
    build(R"({"maxNum": 20})");
    m_window->commands()->command(QStringLiteral("k_c"))->trigger();
    const KRbAppRecommendExposureData clicked
        = KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("c"));
    QCOMPARE(clicked,
             (KRbAppRecommendExposureData { QStringLiteral("c"), 1, true,
                                            today.match(clicked.showDate) }));
    switchToTab();
    const KRbAppRecommendExposureData shown
        = KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("c"));
    QCOMPARE(shown,
             (KRbAppRecommendExposureData { QStringLiteral("c"), 2, true,
                                            today.match(shown.showDate) }));
}

// Four entries compete for a tab limit of 3. Left in record order, k_d would be cut; with k_a
// moved to the end, k_a is the one that falls out.
void TestTabEngagement::overexposedCommandsGoBehind()
{
    seedExposure(QStringLiteral("a"), 1, 4); // shown 4 times, never clicked: behind
    seedExposure(QStringLiteral("b"), 1, 9, true); // clicked: stays
    seedExposure(QStringLiteral("c"), 1, 3); // 3 shows: stays
    m_proxy->parseAppRecommendTabConfig(m_window, record(R"({"config": {"maxNum": 3}, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [
            {"entry": {"id": "k_a", "type": "KAppCommand", "appId": "a"}},
            {"entry": {"id": "k_b", "type": "KAppCommand", "appId": "b"}},
            {"entry": {"id": "k_c", "type": "KAppCommand", "appId": "c"}},
            {"entry": {"id": "k_d", "type": "KAppCommand", "appId": "d"}}]}]}]})"));
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g1[k_b,k_c,k_d] | AUX"));
}

// Day offsets count from today, negative ones lying in the past. Seeded values are in the store
// before the build, stored values are expected after it.
void TestTabEngagement::autoSelection_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("seededDayOffset"); // 1000: no record
    QTest::addColumn<int>("seededCount");
    QTest::addColumn<bool>("workspaceInFront");
    QTest::addColumn<bool>("candidates");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("storedDayOffset"); // 1000: no record
    QTest::addColumn<int>("storedCount");

    const QByteArray limit2cycle1 = R"({"maxNum": 20, "enableAutoSelectRibbon": true,
        "selectTimesPerDay": 2, "selectTimeCycle": 1})";
    const QByteArray limit1cycle7 = R"({"maxNum": 20, "enableAutoSelectRibbon": true,
        "selectTimesPerDay": 1, "selectTimeCycle": 7})";
    QTest::newRow("first selection")
        << limit2cycle1 << 1000 << 0 << false << true << true << 0 << 1;
    QTest::newRow("limit reached today")
        << limit2cycle1 << 0 << 2 << false << true << false << 0 << 2;
    // A cycle of one day that began yesterday is over, so the full count of 2 no longer matters: a
    // new cycle starts today with a count of 1.
    QTest::newRow("yesterday's cycle ran out")
        << limit2cycle1 << -1 << 2 << false << true << true << 0 << 1;
    // Six days into a cycle of seven the count of 1 still fills the limit, so nothing is selected
    // and the record stays as it was.
    QTest::newRow("weekly cycle on day 6")
        << limit1cycle7 << -6 << 1 << false << true << false << -6 << 1;
    QTest::newRow("weekly cycle on day 7")
        << limit1cycle7 << -7 << 1 << false << true << true << 0 << 1;
    // A cycle that starts in the future is neither restarted nor refused: its date stays two days
    // ahead and the count goes from 0 to 1.
    QTest::newRow("cycle date in the future")
        << limit1cycle7 << 2 << 0 << false << true << true << 2 << 1;
    // A refusal because of the tab in front or missing candidates writes no record, hence 1000 and
    // 0.
    QTest::newRow("workspace tab in front")
        << limit2cycle1 << 1000 << 0 << true << true << false << 1000 << 0;
    QTest::newRow("no candidates")
        << limit2cycle1 << 1000 << 0 << false << false << false << 1000 << 0;
    QTest::newRow("cycle absent disables")
        << QByteArray(R"({"maxNum": 20, "enableAutoSelectRibbon": true, "selectTimesPerDay": 2})")
        << 1000 << 0 << false << true << false << 1000 << 0;
    QTest::newRow("switched off") << QByteArray(
        R"({"maxNum": 20, "selectTimesPerDay": 2, "selectTimeCycle": 1})")
                                  << 1000 << 0 << false << true << false << 1000 << 0;
}

void TestTabEngagement::autoSelection()
{
    QFETCH(QByteArray, config);
    QFETCH(int, seededDayOffset);
    QFETCH(int, seededCount);
    QFETCH(bool, workspaceInFront);
    QFETCH(bool, candidates);
    QFETCH(bool, selected);
    QFETCH(int, storedDayOffset);
    QFETCH(int, storedCount);
    const QDate today = QDate::currentDate();
    // The marker 1000 becomes a null date, which equals the cycle date loaded when nothing is
    // stored.
    const auto day = [&today](int offset) {
        return offset == 1000 ? QDate() : today.addDays(offset);
    };

    if (seededDayOffset != 1000)
        KRbAppRecommendEngagementStore::saveAutoSelectData({ day(seededDayOffset), seededCount });
    // Shown yesterday is far below the seven days, so none of the five is a candidate.
    if (!candidates) {
        for (const char *app : { "a", "b", "c", "d", "e" })
            seedExposure(QLatin1String(app), 1);
    }
    KRbTabWidget *headerBar = m_window->headerBar();
    if (workspaceInFront) {
        auto *workspace = new KRbTabCommand(m_window, m_window);
        workspace->setProperty("id", QStringLiteral("CT_WorkSpace"));
        workspace->setText(QStringLiteral("Workspace"));
        // Inserted at index 0, so the call below brings exactly this tab to the front.
        headerBar->tabListCommand()->insert(0, workspace);
        QVERIFY(headerBar->setCurrentItem(0));
    }
    clearLog();
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        KRbAppRecommendInfo::fromJson(
            QJsonDocument::fromJson(recordWith(config.constData())).object()));
    // The rows' days count from the one the test read; past midnight no row's answer holds.
    if (QDate::currentDate() != today)
        QSKIP("the day turned during the build");

    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window) == QLatin1String("KRbAppRecommendCmd"),
             selected);
    QCOMPARE(addinLog().count(QStringLiteral(
                 "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab.")),
             selected ? 1 : 0);
    // Whether selected or not, the tab itself has to be visible after the build.
    QVERIFY(Host::tabOf(m_window)->isShowTab());
    const KRbAppRecommendAutoSelectData stored
        = KRbAppRecommendEngagementStore::loadAutoSelectData();
    QCOMPARE(stored.cycleDate, day(storedDayOffset));
    QCOMPARE(stored.selectCount, storedCount);
    // The flag lives until the tab-shown sequence; a selected tab was shown once, at once.
    QVERIFY(!m_proxy->isAutoSelected());
    // A selected tab has just been shown, which gives a count of 1. Otherwise the count is 0, or
    // the seeded 1 in the row without candidates.
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("a")).showCount,
             selected ? 1 : (candidates ? 0 : 1));
}

// Three builds meet a limit of two per day: rounds 1 and 2 select the tab and store 1 and 2, round
// 3 is refused and the count stays at 2.
void TestTabEngagement::autoSelectionOverSeveralBuilds()
{
    const char *config = R"({"maxNum": 20, "enableAutoSelectRibbon": true, "selectTimesPerDay": 2,
        "selectTimeCycle": 1})";
    const QString selectedLine = QStringLiteral(
        "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab.");
    for (int round = 1; round <= 3; ++round) {
        // Every build brings commands not seen for a week.
        seedAllOld();
        // The round before left the tab in front, so the home tab has to return before another
        // selection can happen.
        switchAway();
        clearLog();
        build(config);
        const bool selected = round <= 2;
        QCOMPARE(addinLog().count(selectedLine), selected ? 1 : 0);
        QCOMPARE(KRbAppRecommendEngagementStore::loadAutoSelectData().selectCount, qMin(round, 2));
    }
    // The log is cleared in each round, so what is read here comes from the third build alone.
    QCOMPARE(
        addinLog().count(QStringLiteral(
            "KRbAppRecommendTabProxy::judgeAutoSelectData, hasAutoSelectTimes reach the limit, "
            "limit times:2, time cycle:1.")),
        1);
}

// The two ways of hiding the tab are run through the same checks.
void TestTabEngagement::hiddenTabIsNotAutoSelected_data()
{
    QTest::addColumn<bool>("closedByUser");
    QTest::newRow("closed by the user") << true;
    QTest::newRow("recommendation switched off") << false;
}

void TestTabEngagement::hiddenTabIsNotAutoSelected()
{
    QFETCH(bool, closedByUser);
    // Hidden before the build, since the build is what would select the tab.
    if (closedByUser)
        m_proxy->onCloseCurrentRec();
    else
        m_proxy->onAppRecommendStatusChanged(false);
    clearLog();
    build(R"({"maxNum": 20, "enableAutoSelectRibbon": true, "selectTimesPerDay": 2,
        "selectTimeCycle": 1})");

    QVERIFY(!Host::tabOf(m_window)->isShowTab());
    // Candidates are present and the limit is free, so the hidden tab is the one reason left for
    // not selecting.
    QVERIFY(!m_proxy->lightUp()->candidates().isEmpty());
    QVERIFY(KRbAppRecommendTabProxy::currentTabId(m_window) != QLatin1String("KRbAppRecommendCmd"));
    QVERIFY(!m_proxy->isAutoSelected());
    QCOMPARE(addinLog().count(QStringLiteral(
                 "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab.")),
             0);
    // Nothing came to the front, so none of the user's selections is used up.
    QCOMPARE(KRbAppRecommendEngagementStore::loadAutoSelectData(), KRbAppRecommendAutoSelectData());
}

// Written out because the tests need a KxApplication, which has to exist before the host and its
// windows. The exit code is the number of failed tests, zero when all pass.
int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestTabEngagement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabengagement.moc"
