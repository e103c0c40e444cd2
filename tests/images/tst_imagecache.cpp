/*
 * Checks the on-disk picture cache by running its read and write tasks against a picture file and
 * the .info file beside it. Tests either build an entry with the cachefiles helpers, damage it and
 * check the status a read reports, or let the write task make the entry and inspect the result.
 * Some tasks go through the application's scheduler and are observed through their finished
 * signal, others are executed directly. The last test starts two helper processes that write and
 * read one shared entry at the same time.
 */
#include "cachefiles.h"
#include "configtestmain.h"
#include "imagecachehelperrun.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageupdatecachetask.h"

#include <corvalite/kasyncscheduler.h>
#include <corvalite/kinfo.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 Minute = 60 * 1000;
const QString Url = QStringLiteral("http://127.0.0.1/tips/pic.png");

// Answers the clock query with a time fixed at construction, so an entry's age in a test is exact
// to the millisecond and does not grow while the task waits to be scheduled.
class PinnedClockImageGetCacheTask : public VEzuZedorudedImageGetCacheTask
{
public:
    PinnedClockImageGetCacheTask(const QString &path, int validity, const QString &url, qint64 now)
        : VEzuZedorudedImageGetCacheTask(path, validity, url)
        , m_now(now)
    { }

protected:
    qint64 currentMSecsSinceEpoch() const override { return m_now; }

private:
    qint64 m_now;
};

// Deterministic bytes, so a test can call this again with the same size instead of keeping a copy.
// Byte i is i * 31 + 5 cut to eight bits: 5, 36, 67 and so on.
QByteArray payload(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + 5);
    return bytes;
}

// Executes the read on the calling thread, with no scheduler or signal to wait for, which keeps
// loops over many damaged variants quick. The 360 is the validity in minutes.
CacheDataStatus readNow(const QString &path, const QString &url = Url)
{
    VEzuZedorudedImageGetCacheTask task(path, 360, url);
    task.execute();
    return task.status();
}

} // namespace

// Qt Test runs init() before each data row, not just once per test function, so files left by one
// row cannot influence the next.
class TestImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void readStatus_data();
    void readStatus();
    void damagedInfoNeverReadsAsIntact();
    void absurdSizesAreRefused_data();
    void absurdSizesAreRefused();
    void writeProducesTheSharedLayout();
    void writeFailsWhenEitherFileCannotBeOpened_data();
    void writeFailsWhenEitherFileCannotBeOpened();
    void infoFileSitsBesideThePicture_data();
    void infoFileSitsBesideThePicture();
    void twoProcessesNeverReadATornEntry();

private:
    QString imagePath() const { return m_dir->path() + QStringLiteral("/appimage/pic.png"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImageCache::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The state readStatus() puts the entry in before reading it. Declaring the metatype is what lets
// the enum be a test data column.
enum class Setup { Intact, NoFiles, NoInfo, NoImage, OtherVersion, AlteredPayload, OtherUrl };
Q_DECLARE_METATYPE(Setup)

void TestImageCache::readStatus_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<int>("expected");

    QTest::newRow("no files is Missing") << Setup::NoFiles << qint64(0) << int(CacheMissing);
    QTest::newRow("another host version is Missing")
        << Setup::OtherVersion << qint64(0) << int(CacheMissing);
    QTest::newRow("payload altered on disk is Corrupt")
        << Setup::AlteredPayload << qint64(0) << int(CacheCorrupt);
    QTest::newRow(".info naming another URL is ReadFailed")
        << Setup::OtherUrl << qint64(0) << int(CacheReadFailed);
    QTest::newRow("no .info is ReadFailed") << Setup::NoInfo << qint64(0) << int(CacheReadFailed);
    QTest::newRow("only the .info is Missing") << Setup::NoImage << qint64(0) << int(CacheMissing);
    // One second inside the limit: 21,599,000 ms against 21,600,000. The next row sits exactly on
    // it and must already count as expired, so the two rows together pin the comparison down.
    // Minute is a qint64, which gives both ages the type of their column.
    QTest::newRow("359 min 59 s old is Valid")
        << Setup::Intact << 359 * Minute + 59 * 1000 << int(CacheValid);
    QTest::newRow("exactly 360 min old is Timeout")
        << Setup::Intact << 360 * Minute << int(CacheTimeout);
}

void TestImageCache::readStatus()
{
    QFETCH(Setup, setup);
    QFETCH(qint64, ageMs);
    QFETCH(int, expected);

    // Read once and used both for the entry's timestamp and for the pinned clock, so their
    // difference is exactly ageMs.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray data = payload(500);
    cachefiles::Entry entry = cachefiles::freshEntry(data, 0, Url);
    entry.timestamp = now - ageMs;
    if (setup == Setup::OtherVersion)
        entry.version = QStringLiteral("0.0.0.1");
    if (setup == Setup::OtherUrl)
        entry.url = QStringLiteral("http://127.0.0.1/other/pic.png");
    if (setup != Setup::NoFiles)
        QVERIFY(cachefiles::writeImage(imagePath(), entry));
    // Flips one bit in the middle of the picture. The length stays 500 and the .info keeps
    // describing the original bytes, so only a check of the content can notice.
    if (setup == Setup::AlteredPayload) {
        QByteArray altered = data;
        altered[250] = char(altered[250] ^ 0x10);
        QVERIFY(writeFileBytes(imagePath(), altered));
    }
    if (setup == Setup::NoInfo)
        QVERIFY(QFile::remove(cachefiles::infoPath(imagePath())));
    if (setup == Setup::NoImage)
        QVERIFY(QFile::remove(imagePath()));

    // The spy has to be connected before the task is handed over, or the finished signal could
    // come before anyone listens.
    auto *task = new PinnedClockImageGetCacheTask(imagePath(), 360, Url, now);
    QSignalSpy spy(task, &KGetCacheTask::getCacheFinished);
    QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(task));
    QVERIFY(spy.wait(10000));
    QCOMPARE(int(spy.at(0).at(1).value<CacheDataStatus>()), expected);
    // An expired entry still delivers its bytes along with the Timeout status. With any other
    // status in the table the bytes must come back empty.
    const bool intact = expected == CacheValid || expected == CacheTimeout;
    QCOMPARE(spy.at(0).at(0).toByteArray(), intact ? data : QByteArray());
}

void TestImageCache::damagedInfoNeverReadsAsIntact()
{
    QVERIFY(cachefiles::writeImage(imagePath(), cachefiles::freshEntry(payload(64), 0, Url)));
    const QString info = cachefiles::infoPath(imagePath());
    const QByteArray intact = readFileBytes(info);
    // Proves the entry is readable before the damage starts; otherwise a faulty setup would make
    // every variant below pass.
    QCOMPARE(readNow(imagePath()), CacheValid);

    const QList<QByteArray> variants
        = cachefiles::truncations(intact) + cachefiles::bitFlipsAfterTimestamp(intact);
    // Which failure is reported may depend on where the damage lies, so three are accepted. Valid
    // and Timeout are left out because both hand the picture to the caller.
    const QSet<CacheDataStatus> allowed { CacheMissing, CacheReadFailed, CacheCorrupt };
    for (const QByteArray &damaged : qAsConst(variants)) {
        QVERIFY(writeFileBytes(info, damaged));
        const CacheDataStatus status = readNow(imagePath());
        if (!allowed.contains(status))
            QFAIL(qPrintable(QStringLiteral("status %1 for .info %2")
                                 .arg(int(status))
                                 .arg(QString::fromLatin1(damaged.toHex()))));
    }
}

void TestImageCache::absurdSizesAreRefused_data()
{
    QTest::addColumn<bool>("bigInfo");
    QTest::addColumn<qint64>("size");
    QTest::newRow("metadata file of 2 MB") << true << qint64(2 * 1024 * 1024);
    // One byte above the limit, the smallest size that has to be refused.
    QTest::newRow("picture beyond any cache entry")
        << false << qint64(CacheRecord::MaxPayloadBytes + 1);
}

void TestImageCache::absurdSizesAreRefused()
{
    QFETCH(bool, bigInfo);
    QFETCH(qint64, size);
    QVERIFY(cachefiles::writeImage(imagePath(), cachefiles::freshEntry(payload(64), 0, Url)));
    // Starts from a good entry and only stretches one of its files, so size is the sole reason to
    // refuse it. ReadFailed is expected rather than the Corrupt that altered content of normal
    // size gives.
    QFile file(bigInfo ? cachefiles::infoPath(imagePath()) : imagePath());
    QVERIFY(file.resize(size));
    QCOMPARE(readNow(imagePath()), CacheReadFailed);
}

void TestImageCache::writeProducesTheSharedLayout()
{
    const QByteArray data = payload(2000);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    auto *task = new VEzuZedorudedImageUpdateCacheTask(imagePath(), data, Url);
    QSignalSpy spy(task, &KUpdateCacheTask::updateCacheFinished);
    QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(task));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toBool(), true);

    QCOMPARE(readFileBytes(imagePath()), data);
    // The path is spelled out and the fields are streamed by hand, not through the read task, so a
    // change made to writer and reader alike still fails here. The order is timestamp, version,
    // MD5 of the picture, URL, and nothing may follow.
    QFile info(m_dir->path() + QStringLiteral("/appimage/pic.info"));
    QVERIFY(info.open(QIODevice::ReadOnly));
    QDataStream stream(&info);
    qint64 timestamp = 0;
    QString version;
    QByteArray hash;
    QString url;
    stream >> timestamp >> version >> hash >> url;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QVERIFY(stream.atEnd());
    QVERIFY(timestamp >= before && timestamp <= QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(version, info::version());
    QCOMPARE(hash, QCryptographicHash::hash(data, QCryptographicHash::Md5));
    QCOMPARE(url, Url);
}

void TestImageCache::writeFailsWhenEitherFileCannotBeOpened_data()
{
    QTest::addColumn<QString>("blockedName");
    QTest::newRow("picture file is a folder") << QStringLiteral("pic.png");
    QTest::newRow(".info file is a folder") << QStringLiteral("pic.info");
}

void TestImageCache::writeFailsWhenEitherFileCannotBeOpened()
{
    QFETCH(QString, blockedName);
    // A folder with the file's name makes opening that file for writing fail, while the other file
    // of the pair stays writable. The write must report failure in both cases.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("appimage/") + blockedName));
    auto *task = new VEzuZedorudedImageUpdateCacheTask(imagePath(), payload(100), Url);
    QSignalSpy spy(task, &KUpdateCacheTask::updateCacheFinished);
    QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(task));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toBool(), false);
}

// Only the last suffix is replaced, so pic.tar.gz gives pic.tar.info, and a name without a suffix
// gets .info appended.
void TestImageCache::infoFileSitsBesideThePicture_data()
{
    QTest::addColumn<QString>("pictureName");
    QTest::addColumn<QString>("infoName");
    QTest::newRow("ordinary") << QStringLiteral("pic.png") << QStringLiteral("pic.info");
    QTest::newRow("no suffix") << QStringLiteral("pic") << QStringLiteral("pic.info");
    QTest::newRow("two suffixes") << QStringLiteral("pic.tar.gz") << QStringLiteral("pic.tar.info");
    QTest::newRow("leading dot") << QStringLiteral(".pic.png") << QStringLiteral(".pic.info");
    // A leading ':' made the metadata path a resource path, so the entry could never be stored.
    QTest::newRow("leading colon") << QStringLiteral(":pic.png") << QStringLiteral(":pic.info");
    QTest::newRow("colon and dot only") << QStringLiteral(":.png") << QStringLiteral(":.info");
}

void TestImageCache::infoFileSitsBesideThePicture()
{
    QFETCH(QString, pictureName);
    QFETCH(QString, infoName);
    const QString folder = m_dir->path() + QStringLiteral("/appimage");
    const QString picture = folder + QLatin1Char('/') + pictureName;
    QCOMPARE(VEzuZedorudedImageGetCacheTask::infoFilePath(picture),
             folder + QLatin1Char('/') + infoName);

    // The computed path alone does not show that such a name works on disk, so an entry is also
    // written and read back. The write is awaited before the read is scheduled, since the read
    // needs both files in place.
    auto *write = new VEzuZedorudedImageUpdateCacheTask(picture, payload(64), Url);
    QSignalSpy written(write, &KUpdateCacheTask::updateCacheFinished);
    QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(write));
    QVERIFY(written.wait(10000));
    QCOMPARE(written.at(0).at(0).toBool(), true);
    QVERIFY(QFileInfo(folder + QLatin1Char('/') + infoName).isFile());

    auto *read = new VEzuZedorudedImageGetCacheTask(picture, 360, Url);
    QSignalSpy readDone(read, &KGetCacheTask::getCacheFinished);
    QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(read));
    QVERIFY(readDone.wait(10000));
    QCOMPARE(readDone.at(0).at(1).value<CacheDataStatus>(), CacheValid);
    QCOMPARE(readDone.at(0).at(0).toByteArray(), payload(64));
}

// Both helpers get the same home and URL and therefore work on the same entry. The seeds 1 and 2
// give them different payload sequences, so a mix of two writes would not match its hash. Both are
// started before either is waited for, so that their 150 rounds can overlap.
void TestImageCache::twoProcessesNeverReadATornEntry()
{
    const QString helper = imageCacheHelperPath();
    const QString home = dirs::officeHome();
    QProcess first;
    QProcess second;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(
        helper,
        { QStringLiteral("hammer"), home, Url, QStringLiteral("150"), QStringLiteral("1") });
    second.start(
        helper,
        { QStringLiteral("hammer"), home, Url, QStringLiteral("150"), QStringLiteral("2") });
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    // Output is compared before the exit code because a failing helper prints the round and status
    // there, and the comparison then shows that line in the test log.
    QCOMPARE(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
}

ER_CONFIG_TEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
