/*
 * Runs the engagement store in this process and in peer programs on one shared home, so that what
 * one side saves to the plug-in settings file the other side must read back. The tests cover
 * parallel writers, a rewrite by a peer that lacks the record types, damaged lines and a batch of
 * showings, with init() deleting the file in between. Home, application name and record types are
 * set once in initTestCase(), ahead of the first store call; a peer gets the same home and name as
 * arguments.
 */
#include "dayspan.h"
#include "engagement/krbapprecommendengagementstore.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// The engagement records as several host processes share them: at the same time, with a
// process that knows none of the record types, and with records another program broke.
class TestEngagementProcesses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void concurrentProcessesLoseNoCount();
    void processWithoutRecordTypesKeepsRecords();
    void brokenRecordReadsAsDefaultInEveryProcess_data();
    void brokenRecordReadsAsDefaultInEveryProcess();
    void showingRecordsEachCommandOnce();

private:
    QStringList peerArgs(const QStringList &args) const;
    QString runPeer(const QStringList &args);
    QByteArray settingsText() const;

    QTemporaryDir m_home;
};

void TestEngagementProcesses::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    KxLoggerLite::setLogFilePath(m_home.filePath(QStringLiteral("host.log")));
    // Exposure records are kept per application, so this name must equal the one peerArgs() passes
    // on.
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    KRbAppRecommendEngagementStore::registerTypes();
}

void TestEngagementProcesses::init()
{
    // Leaves no record of an earlier test behind; the counts checked below start from zero or from
    // what the test itself saves.
    QFile::remove(KPluginsSettings::filePath(QSettings::UserScope));
}

QStringList TestEngagementProcesses::peerArgs(const QStringList &args) const
{
    return QStringList { m_home.path(), QStringLiteral("vexa") } + args;
}

// Returns the peer's trimmed output. A crash, a timeout or another exit code comes back as text
// with the prefix "peer failed: ", which matches no expected value and so ends the calling test
// with the peer's own message.
QString TestEngagementProcesses::runPeer(const QStringList &args)
{
    QProcess peer;
    peer.start(QStringLiteral(ER_BIN_DIR "/engagementpeer"), peerArgs(args));
    if (!peer.waitForFinished(30000) || peer.exitStatus() != QProcess::NormalExit
        || peer.exitCode() != 0)
        return QStringLiteral("peer failed: ") + QString::fromUtf8(peer.readAllStandardError());
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}

QByteArray TestEngagementProcesses::settingsText() const
{
    QFile file(KPluginsSettings::filePath(QSettings::UserScope));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestEngagementProcesses::concurrentProcessesLoseNoCount()
{
    // Eight host processes show the tab at once, each light up a command and select the tab.
    const int processes = 8;
    const int rounds = 25;
    const DaySpan today;
    // Pointers, because a QProcess cannot be copied or moved. When a check returns early, the
    // destructors end the peers still running.
    std::vector<std::unique_ptr<QProcess>> peers;
    // Starts the whole set before waiting for one of them; a wait inside this loop would run the
    // peers in turn and leave nothing to collide.
    for (int i = 0; i < processes; ++i) {
        peers.push_back(std::make_unique<QProcess>());
        peers.back()->start(QStringLiteral(ER_BIN_DIR "/engagementpeer"),
                            peerArgs({ QStringLiteral("stress"), QString::number(rounds) }));
    }
    for (const auto &peer : peers) {
        QVERIFY(peer->waitForFinished(120000));
        QCOMPARE(peer->exitStatus(), QProcess::NormalExit);
        QVERIFY2(peer->exitCode() == 0, peer->readAllStandardError().constData());
    }
    // 8 * 25 = 200. Had two processes both read 7 and both written 8, one count would be gone and
    // the total would stay below 200.
    const int total = processes * rounds;
    for (const char *id : { "shared.a", "shared.b" }) {
        const KRbAppRecommendExposureData data
            = KRbAppRecommendEngagementStore::loadExposureData(QLatin1String(id));
        QCOMPARE(data.showCount, total);
        QCOMPARE(data.showDate, today.match(data.showDate));
    }
    QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(QStringLiteral("shared.lit")), total);
    const KRbAppRecommendAutoSelectData select
        = KRbAppRecommendEngagementStore::loadAutoSelectData();
    QCOMPARE(select.selectCount, total);
    QCOMPARE(select.cycleDate, today.match(select.cycleDate));
}

void TestEngagementProcesses::processWithoutRecordTypesKeepsRecords()
{
    const KRbAppRecommendExposureData first { QStringLiteral("app.a"), 4, true, QDate(2026, 3, 1) };
    const KRbAppRecommendExposureData second { QStringLiteral("app.b"), 1, false,
                                               QDate(2026, 3, 2) };
    const KRbAppRecommendAutoSelectData select { QDate(2026, 3, 2), 2 };
    KRbAppRecommendEngagementStore::saveExposureData(first.cmdId, first);
    KRbAppRecommendEngagementStore::saveExposureData(second.cmdId, second);
    KRbAppRecommendEngagementStore::saveAutoSelectData(select);

    // A host process without the add-in writes a setting of its own.
    QCOMPARE(runPeer({ QStringLiteral("write-setting-bare"), QStringLiteral("kappcenter/launch"),
                       QStringLiteral("1") }),
             QString());
    // The new key proves that the peer did rewrite the file. @Invalid() is what QSettings writes
    // for an invalid variant, which is the trace a record would leave if it were saved again
    // without having been decoded.
    const QByteArray text = settingsText();
    QVERIFY2(text.contains("launch=1"), text.constData());
    QVERIFY2(!text.contains("@Invalid()"), text.constData());
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(first.cmdId), first);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(second.cmdId), second);
    QCOMPARE(KRbAppRecommendEngagementStore::loadAutoSelectData(), select);
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), first.cmdId }),
             QStringLiteral("app.a|4|1|2026-03-01"));
}

void TestEngagementProcesses::brokenRecordReadsAsDefaultInEveryProcess_data()
{
    // Qt's own reader of the format crashed on each of these (a type number, stray bytes).
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("type 9") << QByteArray("@Variant(\\0\\0\\0\\trd5)");
    QTest::newRow("type 11") << QByteArray("@Variant(\\0\\0\\0\\vrd5)");
    // The doubled backslash puts the escape itself into the file. The row is named for the value
    // of the fourth byte: \x31 is 3 * 16 + 1 = 49.
    QTest::newRow("type 49") << QByteArray("@Variant(\\0\\0\\0\\x31rd5)");
    QTest::newRow("type 71") << QByteArray("@Variant(\\0\\0\\0\\x47rd5)");
    QTest::newRow("type 146") << QByteArray("@Variant(\\0\\0\\0\\x92rd5)");
}

void TestEngagementProcesses::brokenRecordReadsAsDefaultInEveryProcess()
{
    QFETCH(QByteArray, value);
    const KRbAppRecommendExposureData kept { QStringLiteral("kept"), 3, false, QDate(2026, 1, 5) };
    // Also creates the file with the vezuzedoruded section in it, under which the line appended
    // below then falls.
    KRbAppRecommendEngagementStore::saveExposureData(kept.cmdId, kept);
    // Backslashes separate groups inside a section, so this is the key
    // vezuzedoruded/vexa/vexa_ExposureData/k1, the place of the record for the command k1.
    const QByteArray brokenLine = "vexa\\vexa_ExposureData\\k1=" + value + '\n';
    {
        // The block closes the file, which flushes the line before a peer or the store reads it.
        QFile file(KPluginsSettings::filePath(QSettings::UserScope));
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(brokenLine) == brokenLine.size());
    }
    // An empty id, count 0, flag 0 and no date: the printed form of a default record.
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), QStringLiteral("k1") }),
             QStringLiteral("|0|0|"));
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("k1")),
             KRbAppRecommendExposureData());
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(kept.cmdId), kept);

    // Counting another command leaves the broken line as it was.
    const DaySpan today;
    KRbAppRecommendEngagementStore::recordExposureShow(kept.cmdId, true);
    const QString read = runPeer({ QStringLiteral("read-exposure"), kept.cmdId });
    const QDate shown = QDate::fromString(read.section(QLatin1Char('|'), 3), Qt::ISODate);
    QCOMPARE(read, QStringLiteral("kept|4|0|") + today.match(shown).toString(Qt::ISODate));
    // Looks at the bytes, since a rewrite that dropped or re-encoded the unreadable value would
    // still read as a default.
    QVERIFY(settingsText().contains(brokenLine));
}

void TestEngagementProcesses::showingRecordsEachCommandOnce()
{
    const DaySpan span;
    const KRbAppRecommendExposureData seen { QStringLiteral("seen"), 2, true, QDate(2026, 1, 1) };
    const KRbAppRecommendExposureData hidden { QStringLiteral("hidden"), 5, false,
                                               QDate(2026, 1, 1) };
    KRbAppRecommendEngagementStore::saveExposureData(seen.cmdId, seen);
    KRbAppRecommendEngagementStore::saveExposureData(hidden.cmdId, hidden);

    // What the batch must do per entry: a visible one adds a show and sets the date (seen goes
    // from 2 to 3), a hidden one changes nothing where a record exists (hidden stays at 5) but
    // starts a record at 1 where there is none (fresh), and an empty id is passed over.
    KRbAppRecommendEngagementStore::recordExposureShow(
        QVector<KRbAppRecommendEngagementStore::ShownCommand> { { QStringLiteral("seen"), true },
                                                                { QStringLiteral("hidden"), false },
                                                                { QStringLiteral("fresh"), false },
                                                                { QStringLiteral("twice"), true },
                                                                { QStringLiteral("twice"), false },
                                                                { QString(), true } });
    const QDate today = span.match(
        KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("fresh")).showDate);
    const KRbAppRecommendExposureData seenAfter { seen.cmdId, 3, true, today };
    const KRbAppRecommendExposureData fresh { QStringLiteral("fresh"), 1, false, today };
    const KRbAppRecommendExposureData twice { QStringLiteral("twice"), 1, false, today };
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(seen.cmdId), seenAfter);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(hidden.cmdId), hidden);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(fresh.cmdId), fresh);
    // The second, hidden, showing of a command listed twice finds the first one's record.
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(twice.cmdId), twice);
    // Without an id the key would end at the group's own path; the empty entry must not have
    // created it.
    QVERIFY(!KPluginsSettings(QSettings::UserScope)
                 .allKeys()
                 .contains(QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData")));
}

int main(int argc, char *argv[])
{
    // Declared ahead of the test object, so the application exists before the test's members and
    // outlives them.
    KCoreApplication app(argc, argv);
    TestEngagementProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engagementprocesses.moc"
