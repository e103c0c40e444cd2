// What a screen reader hears when the tab brings itself to the front and flashes the command it
// lights up: the events the widgets send, caught as the platform's bridge would get them.

#include "accessibleeventrecorder.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "quicktimers.h"
#include "tabproxytestenv.h"

#include <corva/krbsubtabbar.h>
#include <corva/ktoolbutton.h>

using namespace tabtest;

namespace {

// The config is pasted in unparsed, so it has to be the text of a whole JSON object. The three
// entries stay far below the item's maxNum of 10, so that limit cuts none of them.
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
    // These are the appId values of recordWith, not its entry ids: the exposure of k_a is stored
    // under "a". An app added to the record has to be added here too, or it has no old exposure.
    for (const char *app : { "a", "b", "c" }) {
        const QString id = QLatin1String(app);
        KRbAppRecommendEngagementStore::saveExposureData(
            id, { id, 1, false, QDate::currentDate().addDays(-30) });
    }
}

// The numbers are tied to the tests: two selections per day decide which rows of
// selfSelectionIsAnnounced select the tab, and three light-ups give the six flips counted in
// lightUpFlashIsNotHeard.
const char *const kSelectingConfig = R"({"maxNum": 20, "enableAutoSelectRibbon": true,
    "selectTimesPerDay": 2, "selectTimeCycle": 1, "needLightUpIcon": true, "lightUpTimes": 3})";

} // namespace

// One host serves the whole run, while each test row gets its own window and proxy from init, so
// selections and flashes do not carry over.
class TestTabAccessibleEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void selfSelectionIsAnnounced_data();
    void selfSelectionIsAnnounced();
    void lightUpFlashIsNotHeard();

private:
    void build(const char *config);
    // The position among the sub-tab bar's tabs of the recommendation tab, -1 when it has none.
    int tabPosition() const;
    KToolButton *buttonOf(const KCommand *command) const;

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabAccessibleEvents::initTestCase()
{
    // A failure here ends the run before the first test; without a working recorder, the checks
    // for absent events would pass for the wrong reason.
    QVERIFY(AccessibleEventRecorder::isAvailable());
    m_host.reset(new Host);
    QVERIFY(quicktimers::use(Host::app()->skin()));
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
    // The proxy goes first, while the window it was attached to still exists. Both are QPointers,
    // so deleting is harmless when init stopped before setting them.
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
    // A bar position and an index in the tab list are different numbers, so the tab is found by
    // the listIndex that each bar entry carries.
    KRbTabWidget *headerBar = m_window->headerBar();
    const int listIndex = headerBar->tabListCommand()->indexOf(Host::tabOf(m_window));
    const QVector<KRbSubTabBar::Tab> tabs = headerBar->subTabBar()->tabs();
    for (int position = 0; position < tabs.size(); ++position) {
        if (tabs.at(position).listIndex == listIndex)
            return position;
    }
    return -1;
}

KToolButton *TestTabAccessibleEvents::buttonOf(const KCommand *command) const
{
    const QList<KToolButton *> buttons = m_window->findChildren<KToolButton *>();
    for (KToolButton *button : buttons) {
        // The check for a null command keeps a button without a command from matching a null
        // argument.
        if (command && button->command() == command)
            return button;
    }
    return nullptr;
}

void TestTabAccessibleEvents::selfSelectionIsAnnounced_data()
{
    QTest::addColumn<bool>("alreadyCurrent");
    QTest::addColumn<int>("selectionsUsedToday");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("focusEvents");
    // The config allows two selections a day: with 0 or 1 used the tab still comes forward, with 2
    // it does not. A tab already in front counts as selected, yet sends no focus event.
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
    // This first record has no auto-select setting, so the tab is brought to the front by hand,
    // before the recorder exists.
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

    // Created after the preparation, so that the focus change made by hand above is not counted.
    AccessibleEventRecorder recorder;
    build(kSelectingConfig);

    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window) == QLatin1String("KRbAppRecommendCmd"),
             selected || alreadyCurrent);
    QCOMPARE(addinLog().count(QStringLiteral(
                 "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab.")),
             selected ? 1 : 0);
    const QVector<AccessibleEventRecorder::Event> focus
        = recorder.events(QAccessible::Focus, headerBar->subTabBar());
    // The size is compared before the early return, so a row that expects an event cannot pass
    // with none; first() below needs a filled list.
    QCOMPARE(focus.size(), focusEvents);
    if (focus.isEmpty())
        return;
    QVERIFY(tabPosition() >= 0);
    // The event names its child by the position in the bar, not by the index in the tab list.
    QCOMPARE(focus.first().child, tabPosition());
    QCOMPARE(focus.first().role, QAccessible::PageTab);
    QCOMPARE(focus.first().name, Host::tabOf(m_window)->text());
    // Two empty texts would pass the comparison above, so the name is also required to hold
    // something.
    QVERIFY(!focus.first().name.isEmpty());
}

void TestTabAccessibleEvents::lightUpFlashIsNotHeard()
{
    // Shown, so that the selection lays out the tab and makes the lit command's button.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    seedAllOld();
    AccessibleEventRecorder recorder;
    build(kSelectingConfig);
    QCOMPARE(KRbAppRecommendTabProxy::currentTabId(m_window), QStringLiteral("KRbAppRecommendCmd"));
    KCommand *lit = m_proxy->lightUp()->litCommand();
    QVERIFY(lit);
    QVERIFY(m_proxy->lightUp()->isRunning());
    // No flash may have happened yet, or the counts taken below would already include its events.
    QCOMPARE(m_proxy->lightUp()->flashCount(), 0);
    QPointer<KToolButton> button = buttonOf(lit);
    QVERIFY(button);
    // What showing the tab told the reader of the button; the flash must add nothing to it.
    const int stateChanges = recorder.stateChanges(button);
    const int nameChanges = recorder.events(QAccessible::NameChanged, button).size();
    const int shows = recorder.events(QAccessible::ObjectShow, button).size();
    int flips = 0;
    // The changed signal can come for other reasons, so only a checkedHint that differs from the
    // last one counts. The mutable lambda keeps that last value between calls.
    connect(lit, &KCommand::changed, this, [&flips, lit, last = lit->checkedHint()]() mutable {
        if (lit->checkedHint() != last) {
            last = lit->checkedHint();
            ++flips;
        }
    });

    QTRY_VERIFY_WITH_TIMEOUT(!m_proxy->lightUp()->isRunning(), 10000);
    // Three light-ups, each switching the hint on and off again, make 3 * 2 = 6 flips. This proves
    // that the flash did run while the reader heard nothing.
    QCOMPARE(flips, 6);
    QVERIFY(button);
    // The counts belong to one button; had the flash replaced it, its events would have gone to
    // another object.
    QCOMPARE(buttonOf(lit), button.data());
    QCOMPARE(recorder.stateChanges(button), stateChanges);
    QCOMPARE(recorder.events(QAccessible::NameChanged, button).size(), nameChanges);
    QCOMPARE(recorder.events(QAccessible::ObjectShow, button).size(), shows);
    // The one focus event is the tab's selection by the build; the flash adds none.
    QCOMPARE(recorder.events(QAccessible::Focus, m_window->headerBar()->subTabBar()).size(), 1);
}

int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestTabAccessibleEvents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabaccessibleevents.moc"
