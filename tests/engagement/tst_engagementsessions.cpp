/*
 * Runs whole demo host sessions on dates set through faketime and checks what they leave in the
 * engagement records. runSession() writes a scenario, starts the host under the given date and
 * returns the app ids of the tab in order; runPeer() reads or plants records in the same host
 * directory with another program. Sessions of one test share that directory and so build on each
 * other's counts, while init() gives the next test a new one. The last test uses the store inside
 * this process and needs the record types unregistered when it starts.
 */
#include "engagement/krbapprecommendengagementstore.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Six panel buttons of apps the bundled catalog offers; with no app action a command's report
// id is its app id.
const QStringList kApps { QStringLiteral("pdf2word"),   QStringLiteral("docTranslate"),
                          QStringLiteral("mailMerge"),  QStringLiteral("resumeMaster"),
                          QStringLiteral("paperCheck"), QStringLiteral("ocrText") };

// Wraps the six buttons in nested groups, items and entries. The config argument is a copy, into
// which maxNum is written over whatever the caller had there; 12 for the item and 24 here are both
// above the six entries.
QJsonObject sixButtonRecord(QJsonObject config)
{
    QJsonArray entries;
    for (int i = 0; i < kApps.size(); ++i)
        entries.append(QJsonObject {
            { QStringLiteral("entry"),
              QJsonObject { { QStringLiteral("id"), QStringLiteral("b%1").arg(i + 1) },
                            { QStringLiteral("type"), QStringLiteral("KAppPanelCommand") },
                            { QStringLiteral("appId"), kApps.at(i) },
                            { QStringLiteral("text"), kApps.at(i) } } } });
    const QJsonObject item { { QStringLiteral("object"),
                               QJsonObject { { QStringLiteral("name"), QStringLiteral("function") },
                                             { QStringLiteral("maxNum"), 12 } } },
                             { QStringLiteral("entries"), entries } };
    const QJsonObject group { { QStringLiteral("object"),
                                QJsonObject {
                                    { QStringLiteral("groupName"), QStringLiteral("function") } } },
                              { QStringLiteral("items"), QJsonArray { item } } };
    config.insert(QStringLiteral("maxNum"), 24);
    return QJsonObject { { QStringLiteral("config"), config },
                         { QStringLiteral("groups"), QJsonArray { group } } };
}
} // namespace

// The engagement records as the suite lives them: each host session is a process of its own on
// the same home, and what one session counted is where the next one goes on.
class TestEngagementSessions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void sessionsInTurnCountEveryShowing();
    void lightUpAndAutoSelectionGoOnAcrossSessions();
    void recordOfAnotherProgramSinksItsCommand();
    void recordTypeRegisteredAfterAFirstRead();

private:
    // One demo host session on the day given, showing the tab once; the group's command ids in
    // tab order.
    QStringList runSession(const QDate &day, const QJsonObject &config = QJsonObject());
    QString runPeer(const QStringList &args);

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestEngagementSessions::initTestCase()
{
    // Skipping here skips the test functions as well; without a movable clock no session could run
    // on a chosen day.
    if (!QFile::exists(QStringLiteral("/usr/bin/faketime")))
        QSKIP("faketime is not installed (scripts/bootstrap installs it)");
}

void TestEngagementSessions::init()
{
    // A new directory per test drops the records, the scenario and the tab dump of the one before.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    dirs::setOfficeHome(m_home->path());
    KxLoggerLite::setLogFilePath(m_home->filePath(QStringLiteral("test.log")));
}

// Failures come back as a list with one message in it. Callers compare with six app ids, so the
// message turns up as the mismatch.
QStringList TestEngagementSessions::runSession(const QDate &day, const QJsonObject &config)
{
    const QString scenarioPath = m_home->filePath(QStringLiteral("session.json"));
    const QJsonObject scenario {
        { QStringLiteral("app"), QStringLiteral("vexa") },
        { QStringLiteral("appsFile"), QStringLiteral(ER_SOURCE_DIR "/examples/apps.json") },
        { QStringLiteral("steps"),
          QJsonArray {
              QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                            { QStringLiteral("id"), QStringLiteral("d1") },
                            { QStringLiteral("record"), sixButtonRecord(config) } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                            { QStringLiteral("id"), QStringLiteral("d1") } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("selectTab") },
                            { QStringLiteral("id"), QStringLiteral("KRbAppRecommendCmd") } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("dumpTab") },
                            { QStringLiteral("file"), QStringLiteral("tab.json") } } } }
    };
    {
        // Closed at the end of the block, so the scenario is complete on disk before the host
        // opens it.
        QFile file(scenarioPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(scenario).toJson()) <= 0)
            return { QStringLiteral("cannot write the scenario") };
    }
    const QString out = m_home->filePath(QStringLiteral("out"));
    QProcess host;
    // The faked clock starts at ten in the morning; with a limit of two minutes for the run, the
    // session stays on the given day.
    host.start(QStringLiteral("faketime"),
               { day.toString(Qt::ISODate) + QStringLiteral(" 10:00:00"),
                 QStringLiteral(ER_BIN_DIR "/demohost"), QStringLiteral("--offscreen"),
                 QStringLiteral("--home"), m_home->filePath(QStringLiteral("host")),
                 QStringLiteral("--scenario"), scenarioPath, QStringLiteral("--output-dir"), out });
    if (!host.waitForFinished(120000) || host.exitStatus() != QProcess::NormalExit
        || host.exitCode() != 0)
        return { QStringLiteral("demohost failed: ")
                 + QString::fromUtf8(host.readAllStandardError()) };
    QFile dump(out + QStringLiteral("/tab.json"));
    if (!dump.open(QIODevice::ReadOnly))
        return { QStringLiteral("no tab dump") };
    // A missing key or a wrong type turns into an empty value at each step of this chain, so an
    // unexpected dump ends at the last return and not in a crash.
    const QJsonArray tabs = QJsonDocument::fromJson(dump.readAll())
                                .object()
                                .value(QStringLiteral("windows"))
                                .toArray()
                                .at(0)
                                .toObject()
                                .value(QStringLiteral("tabs"))
                                .toArray();
    for (const QJsonValue tab : tabs) {
        if (tab.toObject().value(QStringLiteral("id")).toString()
            != QLatin1String("KRbAppRecommendCmd"))
            continue;
        // The app ids are taken from the tab's first group. An absent group gives an empty list,
        // and a child without an appId gives an empty string, so neither can pass for the expected
        // order.
        const QJsonObject group
            = tab.toObject().value(QStringLiteral("children")).toArray().at(0).toObject();
        QStringList placed;
        for (const QJsonValue child : group.value(QStringLiteral("children")).toArray())
            placed.append(child.toObject()
                              .value(QStringLiteral("properties"))
                              .toObject()
                              .value(QStringLiteral("appId"))
                              .toString());
        return placed;
    }
    return { QStringLiteral("no recommendation tab") };
}

QString TestEngagementSessions::runPeer(const QStringList &args)
{
    QProcess peer;
    // The host directory, not the home of this process: it is where runSession() lets the demo
    // host keep its settings.
    peer.start(QStringLiteral(ER_BIN_DIR "/engagementpeer"),
               QStringList { m_home->filePath(QStringLiteral("host")), QStringLiteral("vexa") }
                   + args);
    if (!peer.waitForFinished(30000) || peer.exitStatus() != QProcess::NormalExit
        || peer.exitCode() != 0)
        return QStringLiteral("peer failed: ") + QString::fromUtf8(peer.readAllStandardError());
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}

void TestEngagementSessions::sessionsInTurnCountEveryShowing()
{
    const QDate first(2027, 3, 1);
    // The order must hold in each session: before the third one a command has two showings, still
    // short of the more than three that move an unclicked command back.
    for (int day = 0; day < 3; ++day)
        QCOMPARE(runSession(first.addDays(day)), kApps);
    // One count per session, the flag still 0 as nothing was clicked, and the date of the last
    // session, 1 March plus 2 days.
    for (const QString &app : kApps)
        QCOMPARE(runPeer({ QStringLiteral("read-exposure"), app }),
                 app + QStringLiteral("|3|0|2027-03-03"));
}

void TestEngagementSessions::lightUpAndAutoSelectionGoOnAcrossSessions()
{
    // A week apart, every command is a light-up candidate again in each session. The tab may
    // select itself once in 30 days, and one command may be lit twice.
    const QJsonObject config { { QStringLiteral("enableAutoSelectRibbon"), true },
                               { QStringLiteral("selectTimesPerDay"), 1 },
                               { QStringLiteral("selectTimeCycle"), 30 },
                               { QStringLiteral("needLightUpIcon"), true },
                               { QStringLiteral("lightUpTimes"), 2 } };
    const QDate first(2027, 3, 1);
    // The sessions fall on 1, 8 and 15 March.
    for (int week = 0; week < 3; ++week)
        QCOMPARE(runSession(first.addDays(7 * week), config), kApps);
    // The first session selects the tab and opens a cycle; 7 and 14 days later fewer than 30 have
    // passed, so date and count stay. The scenario's own selectTab step must not add to the count.
    QCOMPARE(runPeer({ QStringLiteral("read-autoselect") }), QStringLiteral("2027-03-01|1"));
    // One lighting per session: two go to the first command until it reaches its limit of 2, the
    // third to the next one, and 2 + 1 + 0 accounts for the three sessions.
    QCOMPARE(runPeer({ QStringLiteral("read-lightup"), kApps.at(0) }), QStringLiteral("2"));
    QCOMPARE(runPeer({ QStringLiteral("read-lightup"), kApps.at(1) }), QStringLiteral("1"));
    QCOMPARE(runPeer({ QStringLiteral("read-lightup"), kApps.at(2) }), QStringLiteral("0"));
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), kApps.at(5) }),
             kApps.at(5) + QStringLiteral("|3|0|2027-03-15"));
}

void TestEngagementSessions::recordOfAnotherProgramSinksItsCommand()
{
    // Shown more than three times and never clicked: the build moves it behind the others.
    QCOMPARE(runPeer({ QStringLiteral("write-exposure"), QStringLiteral("pdf2word"),
                       QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("2027-02-20") }),
             QString());
    QStringList sunk = kApps.mid(1);
    sunk.append(kApps.first());
    QCOMPARE(runSession(QDate(2027, 3, 1)), sunk);
    // The session goes on from the planted record, 5 + 1 = 6, while docTranslate without a record
    // starts at 1.
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), QStringLiteral("pdf2word") }),
             QStringLiteral("pdf2word|6|0|2027-03-01"));
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), QStringLiteral("docTranslate") }),
             QStringLiteral("docTranslate|1|0|2027-03-01"));
}

// Depends on registerTypes() not having run earlier in this process, hence no call to it in
// initTestCase() or init(); with the types known, the first read below would give a valid value.
void TestEngagementSessions::recordTypeRegisteredAfterAFirstRead()
{
    // The host reads its own settings before it loads the add-in, so the first read of the file
    // in a process meets records of types nobody registered yet.
    const QString home = m_home->filePath(QStringLiteral("host"));
    QCOMPARE(runPeer({ QStringLiteral("write-exposure"), QStringLiteral("early"),
                       QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2027-02-20") }),
             QString());
    // The peer wrote below the host directory, while init() pointed this process at its parent.
    dirs::setOfficeHome(home);
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    const QString key = QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/early");
    {
        KPluginsSettings settings(QSettings::UserScope);
        // The key is there but its value cannot be decoded yet. The block ends this settings
        // object before the types are registered.
        QVERIFY(settings.contains(key));
        QVERIFY(!settings.value(key).isValid());
    }

    KRbAppRecommendEngagementStore::registerTypes();
    const KRbAppRecommendExposureData stored { QStringLiteral("early"), 4, true,
                                               QDate(2027, 2, 20) };
    // The earlier undecodable read must not stick: the same key now has to give the full record.
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("early")), stored);
    KRbAppRecommendEngagementStore::recordExposureShow(QStringLiteral("early"), true);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("early")).showCount,
             5);
    // Cuts off the date, which comes from the real clock here: this process does not run under
    // faketime, so there is no fixed day to expect.
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), QStringLiteral("early") })
                 .section(QLatin1Char('|'), 0, 2),
             QStringLiteral("early|5|1"));
}

int main(int argc, char *argv[])
{
    KCoreApplication app(argc, argv);
    QTemporaryDir start;
    // Keeps the office home in a temporary directory until init() sets one per test.
    dirs::setOfficeHome(start.path());
    TestEngagementSessions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engagementsessions.moc"
