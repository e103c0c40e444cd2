/*
 * Checks how launching an app changes the recently-used group of a tab that is already built. A
 * test writes launch times to the settings if it needs them, builds the tab from one app panel and
 * the recently-used group, and emits the panel's appTriggered signal in place of a real launch. It
 * then compares the group's buttons and the tab's structure. Records have to be written before the
 * build that is to show them, and build() clears the log so that only lines from the launch are
 * counted.
 */
#include "commands/kapppanelcommand.h"
#include "groups/krecentlyappwrappercommand.h"
#include "tabproxytestenv.h"

#include <QDateTime>

using namespace tabtest;

namespace {

const char kEmptyIdLine[] = "KRbAppRecommendTabProxy::createCommand, cmdId is empty.";

// Records of the apps an hour apart, the first at 09:00.
void writeRecords(const QStringList &apps)
{
    // The post-increment gives the first app 09:00 and the next 10:00, so the last app in the list
    // is the most recent launch. Fifteen apps fit, since an hour of 24 makes the QTime invalid.
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
    int hour = 9;
    for (const QString &app : apps)
        settings.setValue(app, QDateTime(QDate(2026, 1, 1), QTime(hour++, 0)));
}

QStringList childIds(KListCommand *list)
{
    // A null list gives an empty result, so a missing group fails the comparison instead of
    // crashing.
    QStringList ids;
    for (int i = 0; list && i < list->childCount(); ++i)
        ids.append(list->childAt(i)->property("id").toString());
    return ids;
}

} // namespace

class TestTabRecently : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void launchReordersGroup_data();
    void launchReordersGroup();
    void firstLaunchInsertsGroup_data();
    void firstLaunchInsertsGroup();
    void launchWhileSwitchedOffChangesNothing();

private:
    void build(const char *enabledFor, bool recentlyFirst = false);
    KAppPanelCommand *panel() const;
    KListCommand *recently() const;

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestTabRecently::initTestCase()
{
    m_host.reset(new Host);
}

void TestTabRecently::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
    QVERIFY(Host::tabOf(m_window));
    clearLog();
}

void TestTabRecently::cleanup()
{
    delete m_proxy;
    delete m_window;
}

// An app panel group and the recently-used group, by default in that order.
void TestTabRecently::build(const char *enabledFor, bool recentlyFirst)
{
    // enabledFor goes into the enable list: "vexa" switches the group on here and "celo" leaves it
    // off. Without written launches the group is not placed even when it is switched on.
    const QByteArray appGroup = R"({"object": {"groupName": "g1"}, "items": [{"object":
        {"name": "app", "maxNum": 3}, "entries": [{"entry": {"id": "k1", "type":
        "KAppPanelCommand", "appId": "a"}}]}]})";
    const QByteArray recentlyGroup = R"({"object": {"groupName": "recently_g"}, "items": []})";
    const QByteArray text
        = QByteArray(R"({"config": {"maxNum": 10, "recentlyConfig": {"enable": [")") + enabledFor
        + R"("], "maxShowCount": 3}, "effectiveApps": {"g": {"icon": "icon_g"},
        "h": {"icon": "icon_h"}, "b": {"icon": "icon_b"}}}, "groups": [)"
        + (recentlyFirst ? recentlyGroup + ", " + appGroup : appGroup + ", " + recentlyGroup)
        + "]}";
    m_proxy->parseAppRecommendTabConfig(
        m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(text).object()));
    clearLog();
}

KAppPanelCommand *TestTabRecently::panel() const
{
    return qobject_cast<KAppPanelCommand *>(m_window->commands()->command(QStringLiteral("k1")));
}

KListCommand *TestTabRecently::recently() const
{
    // Null as long as the window has no recently-used group, which firstLaunchInsertsGroup relies
    // on.
    return qobject_cast<KListCommand *>(
        m_window->commands()->command(QStringLiteral("appRecommendRecentlyWidget")));
}

void TestTabRecently::launchReordersGroup_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("emptyIdLines");

    QTest::newRow("first app launched again keeps the order") << "h"
                                                              << "icon_h,icon_g" << 0;
    QTest::newRow("older app moves to the front") << "g"
                                                  << "icon_g,icon_h" << 0;
    QTest::newRow("effective app not yet in the group is added at the front")
        << "b"
        << "icon_b,icon_h,icon_g" << 0;
    // c has no entry in effectiveApps, so there is no command id to create a button from, which
    // logs kEmptyIdLine once. The empty app id in the next row does not get that far and logs
    // nothing.
    QTest::newRow("app missing from the effective apps creates nothing") << "c"
                                                                         << "icon_h,icon_g" << 1;
    QTest::newRow("empty app id is ignored") << ""
                                             << "icon_h,icon_g" << 0;
}

void TestTabRecently::launchReordersGroup()
{
    QFETCH(QString, appId);
    QFETCH(QString, order);
    QFETCH(int, emptyIdLines);

    // g at 09:00 and h at 10:00, so the group starts as icon_h,icon_g.
    writeRecords({ QStringLiteral("g"), QStringLiteral("h") });
    build("vexa");
    const int shownCount = m_proxy->buildResult().shownCount;
    QVERIFY(recently());
    QCOMPARE(childIds(recently()),
             QStringList({ QStringLiteral("icon_h"), QStringLiteral("icon_g") }));
    QVERIFY(panel());

    Q_EMIT panel()->appTriggered(appId);

    QCOMPARE(childIds(recently()).join(QLatin1Char(',')), order);
    KCommand *front = recently()->childAt(0);
    QCOMPARE(front->property("src").toString(), QStringLiteral("word_recommend_recently"));
    // A button made for the launch is shown like the ones the build placed.
    QVERIFY(front->isVisible());
    QCOMPARE(addinLog().count(QLatin1String(kEmptyIdLine)), emptyIdLines);
    // Only b's row adds a button during the launch; the others leave or move existing ones, so the
    // type is checked just here.
    if (appId == QLatin1String("b")) {
        QVERIFY(qobject_cast<KRecentlyAppWrapperCommand *>(front));
        QCOMPARE(front->property("appId").toString(), QStringLiteral("b"));
    }
    // The tab keeps its groups, and nothing counts as newly shown.
    QCOMPARE(structure(Host::tabOf(m_window)),
             QStringLiteral("g1[k1] recently_g[appRecommendRecentlyWidget(") + order
                 + QStringLiteral(")] | AUX"));
    QCOMPARE(m_proxy->buildResult().shownCount, shownCount);
}

void TestTabRecently::firstLaunchInsertsGroup_data()
{
    QTest::addColumn<bool>("recentlyFirst");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("leftSpacing");
    QTest::addColumn<double>("rightSpacing");

    // The spacing follows from the place in the tab: behind g1 the group gets 2.0 on both sides,
    // at the front 1.0 on the left and 3.0 on the right.
    QTest::newRow("last group joins the group before it")
        << false << true << "g1[k1] recently_g[appRecommendRecentlyWidget(icon_g)] | AUX"
        << "g1[k1] recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] | AUX" << 2.0 << 2.0;
    // The expected texts equal those of the row above: the launched app shows even though the
    // settings have no record of it.
    QTest::newRow("launch not recorded yet")
        << false << false << "g1[k1] recently_g[appRecommendRecentlyWidget(icon_g)] | AUX"
        << "g1[k1] recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] | AUX" << 2.0 << 2.0;
    QTest::newRow("first group at the front of the tab")
        << true << true << "recently_g[appRecommendRecentlyWidget(icon_g)] g1[k1] | AUX"
        << "recently_g[appRecommendRecentlyWidget(icon_h,icon_g)] g1[k1] | AUX" << 1.0 << 3.0;
}

void TestTabRecently::firstLaunchInsertsGroup()
{
    QFETCH(bool, recentlyFirst);
    QFETCH(bool, recorded);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, leftSpacing);
    QFETCH(double, rightSpacing);

    // The group is switched on but has nothing to show, so the build leaves it out. The launch
    // then has to place it by the group order of the record.
    build("vexa", recentlyFirst);
    QVERIFY(!recently());
    QCOMPARE(structure(Host::tabOf(m_window)), QStringLiteral("g1[k1] | AUX"));
    const int shownCount = m_proxy->buildResult().shownCount;

    // Stands for a launch that was already written to the settings when the signal arrives.
    if (recorded)
        writeRecords({ QStringLiteral("g") });
    Q_EMIT panel()->appTriggered(QStringLiteral("g"));
    QCOMPARE(structure(Host::tabOf(m_window)), first);
    QVERIFY(recently());
    QCOMPARE(recently()->property("maxShowCount").toString(), QStringLiteral("3"));
    QCOMPARE(recently()->property("leftSpacing").toDouble(), leftSpacing);
    QCOMPARE(recently()->property("rightSpacing").toDouble(), rightSpacing);
    QCOMPARE(m_proxy->buildResult().shownCount, shownCount);

    // The second launch finds the group in place and puts h in front of g; h has no record in any
    // row.
    Q_EMIT panel()->appTriggered(QStringLiteral("h"));
    QCOMPARE(structure(Host::tabOf(m_window)), second);
}

void TestTabRecently::launchWhileSwitchedOffChangesNothing()
{
    writeRecords({ QStringLiteral("g"), QStringLiteral("h") });
    build("celo");
    QVERIFY(!m_proxy->config().recentlyEnabled);
    const QString before = structure(Host::tabOf(m_window));
    QVERIFY(panel());

    // b is an effective app whose launch would add icon_b if the group were switched on, so the
    // unchanged tab is due to the switch.
    Q_EMIT panel()->appTriggered(QStringLiteral("b"));

    QCOMPARE(structure(Host::tabOf(m_window)), before);
    QVERIFY(!recently());
    // A button made but left unplaced would not show in the structure, so the window's table is
    // asked too.
    QVERIFY(!m_window->commands()->command(QStringLiteral("icon_b")));
}

int main(int argc, char *argv[])
{
    // The application must outlive the test object and its host, hence the order of the two.
    KxApplication app(argc, argv);
    TestTabRecently test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabrecently.moc"
