/*
 * Checks which commands are destroyed and which stay when the recommendation tab is built again
 * from a record. The tests hold commands of an earlier build in QPointers, build once more and
 * look at which pointers went null. Replaced commands are deleted later, not during the build, so
 * settle() has to run between the last build and a check for null. Window and proxy are fresh for
 * each test while the host is shared. The tests with many builds compare how many commands the
 * window owns.
 */
#include "commands/kapppanelwrappercommand.h"
#include "tabproxytestenv.h"

#include <QDateTime>

using namespace tabtest;

namespace {

// A record with group g1 holding the entries (the JSON text of the entry array).
KRbAppRecommendInfo groupRecord(const QByteArray &entries)
{
    // The text is spliced in unparsed, so it has to be a complete JSON array. Malformed text gives
    // a null document and thus a record made from an empty object.
    return KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(
                                             R"({"config": {"maxNum": 20}, "groups": [{"object":
            {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 20},
            "entries": )" + entries + "}]}]}")
                                             .object());
}

const QByteArray kPanelAndApp = R"([{"entry": {"id": "p1", "type": "KAppPanelCommand",
    "appId": "a"}}, {"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}])";

// Deletions the build scheduled run once control is back in the event loop. A deletion that
// schedules another (a wrapper taking the target it made along) takes a second turn.
void settle()
{
    // Test functions run outside an event loop, so deferred deletions wait until they are asked
    // for by type. The null receiver takes in other objects than the window's as well.
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<KCommand *> windowCommands(KxMainWindow *window)
{
    // Direct children only: a command parented to another command is left out, so the number shows
    // what the window itself owns.
    return window->findChildren<KCommand *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestTabRebuildMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void replacedCommandsAreGone();
    void commandStillReferredToStays_data();
    void commandStillReferredToStays();
    void hostCommandIsNeverDeleted();
    void wrapperTarget_data();
    void wrapperTarget();
    void createdWrapperTargetGoesWithItsWrapper();
    void groupsKeepWorkingOverManyRebuilds();

private:
    void build(const KRbAppRecommendInfo &info);

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabRebuildMemory::initTestCase()
{
    m_host.reset(new Host);
}

void TestTabRebuildMemory::init()
{
    resetHome();
    m_window = m_host->newWindow();
    // The window exists before the proxy, so the proxy has to be told to look for open windows. If
    // the check fails, Qt Test skips the test function.
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
    QVERIFY(Host::tabOf(m_window));
}

void TestTabRebuildMemory::cleanup()
{
    // The proxy goes while its window still exists. Settling last delivers deletions still pending
    // from the test, so they do not run in the next one.
    delete m_proxy;
    delete m_window;
    settle();
}

void TestTabRebuildMemory::build(const KRbAppRecommendInfo &info)
{
    // Does not settle, so a test can act between a build and the deletions it scheduled.
    m_proxy->parseAppRecommendTabConfig(m_window, info);
}

// Builds twice from the same record: equal ids and types do not spare the first build's commands,
// which make way for new objects. The AUX group at the end of the tab is carried over instead.
void TestTabRebuildMemory::replacedCommandsAreGone()
{
    const KRbAppRecommendInfo info = groupRecord(kPanelAndApp);
    build(info);
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    QCOMPARE(structure(tab), QStringLiteral("g1[p1,k1] | AUX"));
    const QPointer<KCommand> panel = m_window->commands()->command(QStringLiteral("p1"));
    const QPointer<KCommand> app = m_window->commands()->command(QStringLiteral("k1"));
    const QPointer<KCommand> group = tab->childAt(0);
    const QPointer<KCommand> aux = tab->childAt(tab->childCount() - 1);
    QVERIFY(panel && app && group && aux);

    build(info);
    settle();
    QVERIFY(panel.isNull());
    QVERIFY(app.isNull());
    QVERIFY(group.isNull());
    QCOMPARE(structure(tab), QStringLiteral("g1[p1,k1] | AUX"));
    // Compares addresses, since the structure text would read the same for an AUX group made anew.
    QCOMPARE(tab->childAt(tab->childCount() - 1), aux.data());
    QVERIFY(m_window->commands()->command(QStringLiteral("p1")));
}

void TestTabRebuildMemory::commandStillReferredToStays_data()
{
    // Names the one reference that keeps p1 alive. The first two are set before the second build,
    // the third after it.
    QTest::addColumn<QString>("reference");

    QTest::newRow("placed in a list of the host") << "hostList";
    QTest::newRow("registered under another id") << "otherId";
    QTest::newRow("placed in the tab by hand") << "tab";
}

void TestTabRebuildMemory::commandStillReferredToStays()
{
    QFETCH(QString, reference);

    build(groupRecord(kPanelAndApp));
    const QPointer<KCommand> panel = m_window->commands()->command(QStringLiteral("p1"));
    QVERIFY(panel);
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    auto *hostList = new KListCommand(m_window, m_window);
    if (reference == QLatin1String("hostList"))
        hostList->append(panel);
    else if (reference == QLatin1String("otherId"))
        m_window->commands()->addCommand(QStringLiteral("kept"), panel);

    // The second record no longer names p1: nothing of the build refers to it.
    build(groupRecord(R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}])"));
    // Inserted after the build but before settle(), while a deletion of p1 may already be pending:
    // a reference gained in that gap has to count as well.
    if (reference == QLatin1String("tab"))
        tab->insert(0, panel);
    settle();
    QVERIFY(panel);

    // Once the last reference goes, the next build releases it.
    hostList->clear();
    m_window->commands()->removeCommand(QStringLiteral("kept"));
    m_window->commands()->removeCommand(QStringLiteral("p1"));
    tab->remove(panel, false);
    build(groupRecord(R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}])"));
    settle();
    QVERIFY(panel.isNull());
}

// A record can also name a command the build did not make, here one from the window's table. It is
// placed like the others, but giving it up must not delete it, as it belongs to the window.
void TestTabRebuildMemory::hostCommandIsNeverDeleted()
{
    auto *host = new KCommand(m_window, m_window);
    host->setText(QStringLiteral("Host"));
    host->setProperty("id", QStringLiteral("h1"));
    m_window->commands()->addCommand(QStringLiteral("h1"), host);
    const QPointer<KCommand> guard = host;

    build(groupRecord(R"([{"entry": {"id": "h1", "type": "command"}},
        {"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}])"));
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g1[h1,k1] | AUX"));
    // Without the table entry, and with h1 missing from the next record, neither table nor tab
    // refers to the command any more.
    m_window->commands()->removeCommand(QStringLiteral("h1"));
    build(groupRecord(R"([{"entry": {"id": "k1", "type": "KAppCommand", "appId": "b"}}])"));
    settle();
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g1[k1] | AUX"));
    QVERIFY(guard);
}

void TestTabRebuildMemory::wrapperTarget_data()
{
    QTest::addColumn<bool>("keepWrapper");

    QTest::newRow("a wrapper still referred to keeps its target") << true;
    QTest::newRow("a released wrapper takes nothing along") << false;
}

// Build one makes t1 and w1, where w1 points at t1. Build two makes a new t1 and no wrapper, and
// build three comes after w1 has left the table. With keepWrapper the host list still holds w1, so
// w1 and the first t1 both live; without it both are gone.
void TestTabRebuildMemory::wrapperTarget()
{
    QFETCH(bool, keepWrapper);

    const QByteArray target = R"({"entry": {"id": "t1", "type": "KAppCommand", "appId": "b"}})";
    build(groupRecord("[" + target + R"(, {"entry": {"id": "w1", "type": "KAppPanelWrapperCommand",
        "targetCmd": {"id": "t1", "targetCmdType": "KAppCommand"}}}])"));
    const QPointer<KAppPanelWrapperCommand> wrapper = qobject_cast<KAppPanelWrapperCommand *>(
        m_window->commands()->command(QStringLiteral("w1")));
    QVERIFY(wrapper);
    const QPointer<KCommand> firstTarget = m_window->commands()->command(QStringLiteral("t1"));
    QVERIFY(firstTarget);
    QCOMPARE(wrapper->target(), firstTarget.data());

    auto *hostList = new KListCommand(m_window, m_window);
    if (keepWrapper)
        hostList->append(wrapper);
    // The new t1 takes the first one's place in the table: only the wrapper refers to it.
    build(groupRecord("[" + target + "]"));
    m_window->commands()->removeCommand(QStringLiteral("w1"));
    build(groupRecord("[" + target + "]"));
    settle();
    QVERIFY(m_window->commands()->command(QStringLiteral("t1")) != firstTarget);
    QCOMPARE(!wrapper.isNull(), keepWrapper);
    QCOMPARE(!firstTarget.isNull(), keepWrapper);
    if (keepWrapper)
        QCOMPARE(wrapper->target(), firstTarget.data());
}

void TestTabRebuildMemory::createdWrapperTargetGoesWithItsWrapper()
{
    // No command of the window has the id, so each wrapper makes its own target.
    const KRbAppRecommendInfo info = groupRecord(R"([{"entry": {"id": "w1",
        "type": "KAppPanelWrapperCommand", "targetCmd": {"id": "made", "targetCmdType":
        "KAppCommand", "appId": "b"}}}])");
    build(info);
    const QPointer<KAppPanelWrapperCommand> wrapper = qobject_cast<KAppPanelWrapperCommand *>(
        m_window->commands()->command(QStringLiteral("w1")));
    QVERIFY(wrapper);
    const QPointer<KCommand> firstTarget = wrapper->target();
    QVERIFY(firstTarget);
    QVERIFY(!m_window->commands()->command(QStringLiteral("made")));
    QCOMPARE(firstTarget->property("appId").toString(), QStringLiteral("b"));

    build(info);
    settle();
    QVERIFY(wrapper.isNull());
    QVERIFY(firstTarget.isNull());
    // The baseline is taken after two builds, when whatever a window gets once is already there.
    // The twenty builds that follow do not settle in between, so one settle() has to clear their
    // deletions; one command left behind per build would show as 20 more.
    const int commandsAfterTwo = windowCommands(m_window).size();
    for (int i = 0; i < 20; ++i)
        build(info);
    settle();
    QCOMPARE(windowCommands(m_window).size(), commandsAfterTwo);

    // The wrapper of the last build still has its target and runs through it.
    auto *last = qobject_cast<KAppPanelWrapperCommand *>(
        m_window->commands()->command(QStringLiteral("w1")));
    QVERIFY(last && last->target());
    QVERIFY(last->isTriggerable());
}

void TestTabRebuildMemory::groupsKeepWorkingOverManyRebuilds()
{
    {
        KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
        // g at 09:00 and h at 10:00: the later launch comes first, hence icon_h,icon_g below.
        settings.setValue(QStringLiteral("g"), QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        settings.setValue(QStringLiteral("h"), QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
    }
    // The records differ only in the panel's id and app, so switching replaces p1 by p2 and back.
    // recently_g lists no items; its content comes from the written launches.
    const auto record = [](const char *id, const char *appId) {
        const QByteArray text = QByteArray(R"({"config": {"maxNum": 10, "recentlyConfig":
            {"enable": ["vexa"], "maxShowCount": 3}, "effectiveApps": {"g": {"icon": "icon_g"},
            "h": {"icon": "icon_h"}, "b": {"icon": "icon_b"}}}, "groups": [{"object":
            {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 3}, "entries":
            [{"entry": {"id": ")")
            + id + R"(", "type": "KAppPanelCommand", "appId": ")" + appId
            + R"("}}]}]}, {"object": {"groupName": "recently_g"}, "items": []}]})";
        return KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object());
    };
    const KRbAppRecommendInfo first = record("p1", "a");
    const KRbAppRecommendInfo second = record("p2", "c");
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);

    build(first);
    build(second);
    settle();
    const int commandsAfterTwo = windowCommands(m_window).size();
    const QPointer<KCommand> aux = tab->childAt(tab->childCount() - 1);
    // A hundred builds in all, ending with second, so g1 holds p2 afterwards.
    for (int i = 0; i < 50; ++i) {
        build(first);
        build(second);
        settle();
    }
    QCOMPARE(windowCommands(m_window).size(), commandsAfterTwo);
    QCOMPARE(structure(tab),
             QStringLiteral("g1[p2] recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] | AUX"));
    QCOMPARE(tab->childAt(tab->childCount() - 1), aux.data());
    auto *auxGroup = qobject_cast<KListCommand *>(aux.data());
    QVERIFY(auxGroup);
    QCOMPARE(auxGroup->childCount(), 2);
    QVERIFY(auxGroup->childAt(0) && auxGroup->childAt(1));

    // A launch still reaches the recently-used group of the last build.
    m_proxy->onAppTriggered(QStringLiteral("b"));
    auto *recently = qobject_cast<KListCommand *>(
        m_window->commands()->command(QStringLiteral("appRecommendRecentlyWidget")));
    QVERIFY(recently);
    QCOMPARE(recently->childAt(0)->property("id").toString(), QStringLiteral("icon_b"));
    // The next build starts from the written records again, which hold just g and h, so the icon_b
    // that the launch put in front is gone from the result.
    build(first);
    settle();
    QCOMPARE(structure(tab),
             QStringLiteral("g1[p1] recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] | AUX"));
}

int main(int argc, char *argv[])
{
    // The application has to exist before the test makes windows. test is declared after it and so
    // is destroyed first, together with its host.
    KxApplication app(argc, argv);
    TestTabRebuildMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabrebuildmemory.moc"
