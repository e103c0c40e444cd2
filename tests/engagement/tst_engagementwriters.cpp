#include "engagement/krbapprecommendengagementstore.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>
#include <vector>

// Many host processes writing the one plug-in settings file at once, plain settings and locked
// engagement records side by side: a write from one must never take back another's keys, since
// file times tick coarser than these writes follow each other.
class TestEngagementWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void plainWritersLoseNoKey();
    void plainWritersNextToEngagementStressLoseNothing();

private:
    struct Job
    {
        QStringList args;
    };
    // Starts every job at once in a home of its own; an empty string when all ended well.
    QString runAtOnce(const QString &home, const std::vector<Job> &jobs);
    static int keysUnder(const QString &prefix);
    static std::unique_ptr<QTemporaryDir> makeHome();

    static const int s_runs;
    static const int s_keys = 25;
};

// Under the sanitizers each of the hundreds of peer processes starts several times slower; a few
// runs still put every writer against every other there, the full count runs in the plain build.
#if defined(__SANITIZE_ADDRESS__)
const int TestEngagementWriters::s_runs = 3;
#else
const int TestEngagementWriters::s_runs = 20;
#endif

void TestEngagementWriters::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    KRbAppRecommendEngagementStore::registerTypes();
}

QString TestEngagementWriters::runAtOnce(const QString &home, const std::vector<Job> &jobs)
{
    std::vector<std::unique_ptr<QProcess>> peers;
    for (const Job &job : jobs) {
        peers.push_back(std::make_unique<QProcess>());
        peers.back()->start(QStringLiteral(ER_BIN_DIR "/engagementpeer"),
                            QStringList { home, QStringLiteral("vexa") } + job.args);
    }
    QString problems;
    for (const auto &peer : peers) {
        if (!peer->waitForFinished(120000) || peer->exitStatus() != QProcess::NormalExit
            || peer->exitCode() != 0)
            problems += QString::fromUtf8(peer->readAllStandardError())
                + QStringLiteral(" (peer failed)\n");
    }
    return problems;
}

std::unique_ptr<QTemporaryDir> TestEngagementWriters::makeHome()
{
    // Every write syncs the file to disk before it replaces the old one; what these runs look
    // for is lost updates between processes, which a file system in memory shows as well, in a
    // fraction of the time.
    const QString memory = QStringLiteral("/dev/shm");
    if (QFileInfo(memory).isDir() && QFileInfo(memory).isWritable())
        return std::make_unique<QTemporaryDir>(memory + QStringLiteral("/er-writers-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

int TestEngagementWriters::keysUnder(const QString &prefix)
{
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(prefix);
    int found = 0;
    for (int k = 1; k <= s_keys; ++k)
        found += settings.value(QStringLiteral("k") + QString::number(k)).toInt() == k ? 1 : 0;
    return found;
}

void TestEngagementWriters::plainWritersLoseNoKey()
{
    const int writers = 8;
    for (int run = 0; run < s_runs; ++run) {
        const std::unique_ptr<QTemporaryDir> home = makeHome();
        QVERIFY(home->isValid());
        std::vector<Job> jobs;
        jobs.reserve(writers);
        for (int w = 0; w < writers; ++w)
            jobs.push_back(
                { { QStringLiteral("write-settings"), QStringLiteral("writer") + QString::number(w),
                    QString::number(s_keys) } });
        const QString problems = runAtOnce(home->path(), jobs);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        dirs::setOfficeHome(home->path());
        for (int w = 0; w < writers; ++w)
            QCOMPARE(keysUnder(QStringLiteral("writer") + QString::number(w)), s_keys);
    }
}

void TestEngagementWriters::plainWritersNextToEngagementStressLoseNothing()
{
    const int pairs = 4;
    const int rounds = 10;
    for (int run = 0; run < s_runs; ++run) {
        const std::unique_ptr<QTemporaryDir> home = makeHome();
        QVERIFY(home->isValid());
        std::vector<Job> jobs;
        for (int w = 0; w < pairs; ++w) {
            jobs.push_back({ { QStringLiteral("stress"), QString::number(rounds) } });
            jobs.push_back(
                { { QStringLiteral("write-settings"), QStringLiteral("writer") + QString::number(w),
                    QString::number(s_keys) } });
        }
        const QString problems = runAtOnce(home->path(), jobs);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        dirs::setOfficeHome(home->path());
        for (int w = 0; w < pairs; ++w)
            QCOMPARE(keysUnder(QStringLiteral("writer") + QString::number(w)), s_keys);
        const int total = pairs * rounds;
        for (const char *id : { "shared.a", "shared.b" })
            QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QLatin1String(id)).showCount,
                     total);
        QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(QStringLiteral("shared.lit")), total);
        QCOMPARE(KRbAppRecommendEngagementStore::loadAutoSelectData().selectCount, total);
    }
}

int main(int argc, char *argv[])
{
    KCoreApplication app(argc, argv);
    QTemporaryDir logHome;
    dirs::setOfficeHome(logHome.path());
    KxLoggerLite::setLogFilePath(logHome.filePath(QStringLiteral("host.log")));
    TestEngagementWriters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engagementwriters.moc"
