/*
 * Runs the cache's get and update tasks in this process against helper processes that are given
 * the same office home and URLs. Each test starts its helpers with a mode word, waits for them or
 * kills them, then reads the entries back and checks their status and bytes. Pictures carry a
 * number that stresspicture::wholeId takes from the bytes, and in the first two tests the number
 * ranges tell which side wrote a picture. The cache directory is emptied before each test, so no
 * result rests on an earlier entry.
 */
#include "configtestmain.h"
#include "faultserver.h"
#include "imagecachehelperrun.h"
#include "images/vezuzedorudedimageconfig.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageupdatecachetask.h"
#include "stresspicture.h"

#include <corvalite/kdirs.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Two minutes, granted anew to each single wait and not shared by a whole test.
constexpr int ProcessMs = 120000;

// A loopback URL nobody answers: a read that ever missed the cache would end without a picture.
QString unansweredUrl(const QString &path)
{
    // Listening without a port number lets the system pick a free one. It has to be read before
    // close(), after which serverPort() gives 0. An empty result means that listening failed, so
    // callers check for it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return QString();
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

struct Read
{
    CacheDataStatus status = CacheNone;
    QByteArray data;
};

Read readEntry(const QString &path, const QString &url)
{
    // execute() is called directly, so status and data can be taken from the task right after it,
    // while it is still in scope.
    VEzuZedorudedImageGetCacheTask task(path, 360, url);
    task.execute();
    return { task.status(), task.data() };
}

bool writeEntry(const QString &path, const QString &url, const QByteArray &bytes)
{
    VEzuZedorudedImageUpdateCacheTask task(path, bytes, url);
    task.execute();
    return task.result();
}

} // namespace

// Picture cache entries under load from several real processes, a writer killed at random
// points, and a process quitting with work in flight.
class TestImageStress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void eightProcessesReadAndWriteOneEntry();
    void killedWriterLeavesOldNewOrMissing();
    void quittingWithWorkInFlight();
};

void TestImageStress::init()
{
    QDir(VEzuZedorudedImageConfig::cacheDirPath()).removeRecursively();
}

void TestImageStress::eightProcessesReadAndWriteOneEntry()
{
    const QString url = unansweredUrl(QStringLiteral("/stress/shared.png"));
    QVERIFY(!url.isEmpty());
    // Held by pointer because a QProcess can be neither copied nor moved. When a check below
    // returns early, the destructors kill the helpers still running.
    std::vector<std::unique_ptr<QProcess>> helpers;
    for (int i = 0; i < 8; ++i) {
        helpers.emplace_back(new QProcess);
        helpers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The last argument runs from 10000 for the first helper to 80000 for the eighth, which is
        // why the checks below expect a number of at least 10000.
        helpers.back()->start(imageCacheHelperPath(),
                              { QStringLiteral("stress"), dirs::officeHome(), url,
                                QStringLiteral("150"), QString::number(10000 * (i + 1)) });
    }
    // Waiting begins only after the whole start loop, so that the helpers overlap instead of
    // running one after the other.
    for (const auto &helper : helpers) {
        QVERIFY(helper->waitForFinished(ProcessMs));
        const QString output = QString::fromUtf8(helper->readAllStandardOutput()).trimmed();
        QVERIFY2(helper->exitCode() == 0 && output.startsWith(QStringLiteral("shown ")),
                 qPrintable(output));
        // Skips the six characters of "shown ", so "shown 30017" gives 30017. Text that is no
        // number gives 0 and fails.
        QVERIFY(output.mid(6).toLongLong() >= 10000);
    }
    const Read last = readEntry(VEzuZedorudedImageConfig::cacheFilePathOf(url), url);
    QCOMPARE(last.status, CacheValid);
    QVERIFY(stresspicture::wholeId(last.data) >= 10000);
}

void TestImageStress::killedWriterLeavesOldNewOrMissing()
{
    const QString url = QStringLiteral("http://127.0.0.1/stress/killed.png");
    const QString path = VEzuZedorudedImageConfig::cacheFilePathOf(url);
    // The fixed seed repeats the same write counts and delays in each execution, though the exact
    // moment of a kill still depends on scheduling.
    QRandomGenerator random(20261223);
    int old = 0;
    int fresh = 0;
    int missing = 0;
    // Number of the picture this process wrote last. It goes from 1 to 201 and so stays below the
    // writers' numbers, which start at 1000000.
    quint32 ours = 1;
    QVERIFY(writeEntry(path, url, stresspicture::bytesOf(ours)));
    for (int run = 0; run < 200; ++run) {
        const quint32 first = 1000000 + quint32(run) * 10000;
        QProcess writer;
        writer.start(
            imageCacheHelperPath(),
            { QStringLiteral("writeloop"), dirs::officeHome(), url, QString::number(first) });
        // Killed after a few whole writes, somewhere inside a later one.
        const int wholeWrites = random.bounded(0, 3);
        // wholeWrites is 0, 1 or 2, as the upper bound is excluded. With 0 nothing is awaited, so
        // the kill can hit a writer that is still starting. A timeout or an ended writer also
        // leaves the loop.
        QByteArray said;
        while (said.count('\n') < wholeWrites && writer.waitForReadyRead(ProcessMs))
            said += writer.readAllStandardOutput();
        QThread::usleep(random.bounded(0, 3000));
        writer.kill();
        // The writer must be gone before the entry is read, or it could still change the file
        // during the check.
        QVERIFY(writer.waitForFinished(ProcessMs));

        const Read after = readEntry(path, url);
        const qint64 id = stresspicture::wholeId(after.data);
        if (after.status == CacheValid) {
            // In run 3, for example, this accepts 4, written here at the end of run 2, or 1030000
            // to 1039999 from the writer just killed.
            QVERIFY2(id == ours || (id >= first && id < first + 10000),
                     qPrintable(QStringLiteral("run %1: picture %2").arg(run).arg(id)));
            ++(id == ours ? old : fresh);
        } else {
            QVERIFY2(after.status == CacheMissing || after.status == CacheReadFailed
                         || after.status == CacheCorrupt,
                     qPrintable(QStringLiteral("run %1: status %2").arg(run).arg(after.status)));
            ++missing;
        }
        // The lock died with the writer: the next write goes through and reads back whole.
        ours = 2 + quint32(run);
        QVERIFY(writeEntry(path, url, stresspicture::bytesOf(ours)));
        const Read mine = readEntry(path, url);
        QCOMPARE(mine.status, CacheValid);
        QCOMPARE(stresspicture::wholeId(mine.data), qint64(ours));
    }
    // The split depends on timing, so it is only reported; the three counts add up to 200.
    qInfo("after 200 kills: %d old, %d new, %d missing or refused", old, fresh, missing);
}

void TestImageStress::quittingWithWorkInFlight()
{
    FaultServer server;
    server.setPicture(stresspicture::bytesOf(5));
    QVERIFY(server.start());
    const QString stalled = server.url(QStringLiteral("/drip"));
    const QString picture = server.url(QStringLiteral("/picture.png"));
    const QString entry = VEzuZedorudedImageConfig::cacheDirPath() + QStringLiteral("/large.png");
    for (int run = 0; run < 5; ++run) {
        // Without this, a whole entry left by an earlier run could pass for the work of this run's
        // helper.
        QDir(VEzuZedorudedImageConfig::cacheDirPath()).removeRecursively();
        QProcess helper;
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(imageCacheHelperPath(),
                     { QStringLiteral("quit"), dirs::officeHome(), stalled, picture, entry });
        QVERIFY(helper.waitForFinished(ProcessMs));
        // Checked first because the exit code means something only after a normal exit.
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 0);

        // Each entry is whole or not there; the stalled download left none.
        const Read downloaded
            = readEntry(VEzuZedorudedImageConfig::cacheFilePathOf(picture), picture);
        // Quitting may come before the picture is stored, so a missing entry passes. Unlike after
        // a kill, a corrupt or unreadable one does not.
        QVERIFY2(downloaded.status == CacheMissing
                     || (downloaded.status == CacheValid
                         && stresspicture::wholeId(downloaded.data) == 5),
                 qPrintable(QString::number(downloaded.status)));
        const Read large = readEntry(entry, picture);
        QVERIFY2(large.status == CacheMissing
                     || (large.status == CacheValid && large.data.size() > 8 * 1024 * 1024),
                 qPrintable(QString::number(large.status)));
        QCOMPARE(readEntry(VEzuZedorudedImageConfig::cacheFilePathOf(stalled), stalled).status,
                 CacheMissing);
    }
}

ER_CONFIG_TEST_MAIN(TestImageStress)
#include "tst_imagestress.moc"
