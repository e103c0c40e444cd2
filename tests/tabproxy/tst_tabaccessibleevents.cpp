// What a screen reader hears when the tab brings itself to the front: the events the widgets
// send, caught as the platform's bridge would get them.

#include "accessibleeventrecorder.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "tabproxytestenv.h"

#include <corva/krbsubtabbar.h>

using namespace tabtest;

namespace {

QByteArray recordWith(const char *config)
{
    return QByteArray(R"({"config": )") + config + R"(, "groups": [
        {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 10},
        "entries": [
            {"entry": {"id": "k_a", "type": "KAppCommand", "appId": "a"}},
            {"entry": {"id": "k_b", "type": "KAppCommand", "appId": "b"}},
            {"entry": {"id": "k_c", "type": "KAppCommand", "appId": "c"}}]}]}]})";
}

// Every command was last shown a month ago, so each is a light-up candidate.
void seedAllOld()
{
    for (const char *app : { "a", "b", "c" }) {
        const QString id = QLatin1String(app);
        KRbAppRecommendEngagementStore::saveExposureData(
            id, { id, 1, false, QDate::currentDate().addDays(-30) });
    }
}

const char *const kSelectingConfig = R"({"maxNum": 20, "enableAutoSelectRibbon": true,
    "selectTimesPerDay": 2, "selectTimeCycle": 1, "needLightUpIcon": true, "lightUpTimes": 3})";

} // namespace

class TestTabAccessibleEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void selfSelectionIsAnnounced_data();
    void selfSelectionIsAnnounced();

private:
    void build(const char *config);
    // The position among the sub-tab bar's tabs of the recommendation tab, -1 when it has none.
    int tabPosition() const;

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabAccessibleEvents::initTestCase()
{
    QVERIFY(AccessibleEventRecorder::isAvailable());
    m_host.reset(new Host);
}

void TestTabAccessibleEvents::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
}

void TestTabAccessibleEvents::cleanup()
{
    delete m_proxy;
    delete m_window;
}

void TestTabAccessibleEvents::build(const char *config)
{
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(recordWith(config)).object()));
}

int TestTabAccessibleEvents::tabPosition() const
{
    KRbTabWidget *headerBar = m_window->headerBar();
    const int listIndex = headerBar->tabListCommand()->indexOf(Host::tabOf(m_window));
    const QVector<KRbSubTabBar::Tab> tabs = headerBar->subTabBar()->tabs();
    for (int position = 0; position < tabs.size(); ++position) {
        if (tabs.at(position).listIndex == listIndex)
            return position;
    }
    return -1;
}

void TestTabAccessibleEvents::selfSelectionIsAnnounced_data()
{
    QTest::addColumn<bool>("alreadyCurrent");
    QTest::addColumn<int>("selectionsUsedToday");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("focusEvents");
    QTest::newRow("brought to the front") << false << 0 << true << 1;
    QTest::newRow("last selection of the day") << false << 1 << true << 1;
    QTest::newRow("already in front") << true << 0 << true << 0;
    QTest::newRow("daily limit spent") << false << 2 << false << 0;
}

void TestTabAccessibleEvents::selfSelectionIsAnnounced()
{
    QFETCH(bool, alreadyCurrent);
    QFETCH(int, selectionsUsedToday);
    QFETCH(bool, selected);
    QFETCH(int, focusEvents);
    KRbTabWidget *headerBar = m_window->headerBar();
    if (alreadyCurrent) {
        build(R"({"maxNum": 20})");
        QVERIFY(
            headerBar->setCurrentItem(headerBar->tabListCommand()->indexOf(Host::tabOf(m_window))));
    }
    if (selectionsUsedToday > 0)
        KRbAppRecommendEngagementStore::saveAutoSelectData(
            { QDate::currentDate(), selectionsUsedToday });
    seedAllOld();
    clearLog();

    AccessibleEventRecorder recorder;
    build(kSelectingConfig);

    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window) == QLatin1String("KRbAppRecommendCmd"),
             selected || alreadyCurrent);
    QCOMPARE(addinLog().count(QStringLiteral(
                 "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab.")),
             selected ? 1 : 0);
    const QVector<AccessibleEventRecorder::Event> focus
        = recorder.events(QAccessible::Focus, headerBar->subTabBar());
    QCOMPARE(focus.size(), focusEvents);
    if (focus.isEmpty())
        return;
    QVERIFY(tabPosition() >= 0);
    QCOMPARE(focus.first().child, tabPosition());
}

int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestTabAccessibleEvents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabaccessibleevents.moc"
