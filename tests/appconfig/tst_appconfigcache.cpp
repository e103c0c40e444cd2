/*
 * Checks reading and writing of configuration cache files through KGetCacheTask and
 * KUpdateCacheTask: the status for each kind of entry, the bytes on disk, failed writes, and
 * locking between tasks. Tests write a file, intact or damaged, run a task on it, and compare the
 * reported status and data. runRead and runWrite go through the application's scheduler and wait
 * for the finished signal, while readNow executes a task directly. Each test row works in a
 * temporary folder of its own.
 */
#include "appconfig/kcachefilemutex.h"
#include "appconfig/kgetcachetask.h"
#include "appconfig/kupdatecachetask.h"
#include "cachefiles.h"
#include "configtestmain.h"

#include <corvalite/kasyncscheduler.h>
#include <corvalite/kinfo.h>
#include <os/knamedlock.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <limits>

namespace {

constexpr qint64 Minute = 60 * 1000;

// A read task whose clock stands still, so ages are exact.
class PinnedClockGetCacheTask : public KGetCacheTask
{
public:
    PinnedClockGetCacheTask(const QString &path, int validity, qint64 now)
        : KGetCacheTask(path, validity)
        , m_now(now)
    { }

    // The thread the work step ran on.
    QThread *workThread() const { return m_workThread; }

protected:
    // Also notes the calling thread. A read that ends without asking for the time leaves
    // m_workThread null.
    qint64 currentMSecsSinceEpoch() const override
    {
        m_workThread = QThread::currentThread();
        return m_now;
    }

private:
    qint64 m_now;
    // Mutable because the clock override that sets it is const.
    mutable QThread *m_workThread = nullptr;
};

// Needs the application object, which the main() from ER_CONFIG_TEST_MAIN creates before any test
// runs.
KAsyncScheduler *scheduler()
{
    return KCoreApplication::instance()->asyncScheduler();
}

// Runs a read task through the host scheduler and answers what its signal reported.
bool runRead(KGetCacheTask *task, CacheDataStatus &status, QByteArray &data)
{
    // The spy is attached before the task starts, so a quick finish cannot be missed. It keeps
    // copies of the signal's arguments, and the results are taken from those and not from the
    // task.
    QSignalSpy spy(task, &KGetCacheTask::getCacheFinished);
    if (!scheduler()->runTask(task) || !spy.wait(10000))
        return false;
    data = spy.at(0).at(0).toByteArray();
    status = spy.at(0).at(1).value<CacheDataStatus>();
    return true;
}

// The return value only says that the task ran and finished within ten seconds; whether the write
// worked is in result, which stays untouched when this returns false.
bool runWrite(KUpdateCacheTask *task, bool &result)
{
    QSignalSpy spy(task, &KUpdateCacheTask::updateCacheFinished);
    if (!scheduler()->runTask(task) || !spy.wait(10000))
        return false;
    result = spy.at(0).at(0).toBool();
    return true;
}

// Runs the read on the calling thread with no scheduler or event loop, which keeps the loops over
// hundreds of damaged files short.
CacheDataStatus readNow(const QString &path, int validity = 360)
{
    KGetCacheTask task(path, validity);
    task.execute();
    return task.status();
}

// Byte i is seed + 7 * i, cut to eight bits: 'a' gives 97, 104, 111 and so on. Payloads of
// different seeds differ at every position, so a mixture of two equals neither.
QByteArray payload(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

// Header of a plain cache file up to and including its version field.
QByteArray headerWithVersion(const QString &version)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Ends where the length of the hash would follow, so a test can append a length of its
    // choosing.
    stream << QDateTime::currentMSecsSinceEpoch() << version;
    return bytes;
}

// QDataStream writes big-endian by default, the form of the length in front of a QString or
// QByteArray: 3 becomes 00 00 00 03.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

} // namespace

// Qt Test runs the private slots in order. A slot ending in _data supplies the rows for the slot
// of the same name, and init() runs again before each row.
class TestAppConfigCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void readStatus_data();
    void readStatus();
    void extremeTimestampsAndValidities_data();
    void extremeTimestampsAndValidities();

    void damagedFileNeverReadsAsIntact_data();
    void damagedFileNeverReadsAsIntact();

    void absurdLengthsAreRefused_data();
    void absurdLengthsAreRefused();

    void updateWritesTheSharedLayout();
    void updateReportsFailedWrites_data();
    void updateReportsFailedWrites();

    void mutexNameIsTheLowerCasedFileName();
    void readWaitsForTheFileMutex();
    void concurrentThreadsNeverSeeHalfAWrite();

private:
    QString cachePath(const QString &name = QStringLiteral("config.dat")) const
    {
        return m_dir->path() + QLatin1Char('/') + name;
    }

    // Replaced by init(); dropping the old object deletes its folder, so no file carries over from
    // one row to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAppConfigCache::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// How readStatus spoils the entry before the read. NoFile and EmptyFile concern the file as a
// whole, the others a single field.
enum class Damage { None, NoFile, OtherVersion, AlteredPayload, ShortHash, EmptyFile };
Q_DECLARE_METATYPE(Damage)

void TestAppConfigCache::readStatus_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<int>("validity");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("hasData");

    // 21,599,000 ms, one second inside the limit of 21,600,000. The row for exactly 360 minutes
    // expects Timeout, so an entry is valid only while its age is below the limit.
    const qint64 almost = 360 * Minute - 1000;
    QTest::newRow("no file is Missing")
        << Damage::NoFile << qint64(0) << 360 << int(CacheMissing) << false;
    QTest::newRow("another host version is Missing")
        << Damage::OtherVersion << qint64(0) << 360 << int(CacheMissing) << false;
    QTest::newRow("payload altered on disk is Corrupt")
        << Damage::AlteredPayload << qint64(0) << 360 << int(CacheCorrupt) << false;
    QTest::newRow("hash of another length is Corrupt")
        << Damage::ShortHash << qint64(0) << 360 << int(CacheCorrupt) << false;
    QTest::newRow("empty file is ReadFailed")
        << Damage::EmptyFile << qint64(0) << 360 << int(CacheReadFailed) << false;
    QTest::newRow("359 min 59 s old is Valid")
        << Damage::None << almost << 360 << int(CacheValid) << true;
    QTest::newRow("exactly 360 min old is Timeout")
        << Damage::None << 360 * Minute << 360 << int(CacheTimeout) << true;
    // The same rule at zero: an age of 0 is not below a limit of 0.
    QTest::newRow("just written with validity 0 is Timeout")
        << Damage::None << qint64(0) << 0 << int(CacheTimeout) << true;
    // The negative age puts the timestamp ten minutes after the pinned clock.
    QTest::newRow("written in the future is Timeout")
        << Damage::None << -10 * Minute << 360 << int(CacheTimeout) << true;
}

void TestAppConfigCache::readStatus()
{
    QFETCH(Damage, damage);
    QFETCH(qint64, ageMs);
    QFETCH(int, validity);
    QFETCH(int, expected);
    QFETCH(bool, hasData);

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray data = payload(300, 'a');
    cachefiles::Entry entry = cachefiles::freshEntry(data);
    // Uses the same now as the pinned clock, so the age is exactly ageMs however long the test
    // takes.
    entry.timestamp = now - ageMs;
    switch (damage) {
    case Damage::OtherVersion:
        entry.version = info::version() + QStringLiteral(".1");
        break;
    case Damage::AlteredPayload:
        // The hash was computed from the unaltered data, so it no longer matches.
        entry.data[100] = char(entry.data[100] ^ 0x01);
        break;
    case Damage::ShortHash:
        // Leaves 15 of the 16 MD5 bytes. The stored length shrinks with them, so the file still
        // parses.
        entry.hash.chop(1);
        break;
    default:
        break;
    }
    // An empty file bypasses the entry, and for NoFile nothing is written in the fresh folder.
    if (damage == Damage::EmptyFile)
        QVERIFY(writeFileBytes(cachePath(), QByteArray()));
    else if (damage != Damage::NoFile)
        QVERIFY(cachefiles::writePlain(cachePath(), entry));

    auto *task = new PinnedClockGetCacheTask(cachePath(), validity, now);
    QThread *workThread = nullptr;
    QThread *finishThread = nullptr;
    connect(task, &KGetCacheTask::getCacheFinished, this, [&] {
        workThread = task->workThread();
        finishThread = QThread::currentThread();
    });
    // No row expects CacheNone, so a status that was never filled in cannot pass.
    CacheDataStatus status = CacheNone;
    QByteArray read;
    QVERIFY(runRead(task, status, read));
    QCOMPARE(int(status), expected);
    QCOMPARE(finishThread, QCoreApplication::instance()->thread());
    // Null when the read ended before it came to the age, as there is then no clock call to judge
    // by.
    if (workThread)
        QVERIFY(workThread != QCoreApplication::instance()->thread());
    // An outdated entry still delivers its data; a missing, corrupt or unreadable one delivers
    // none.
    QCOMPARE(read, hasData ? data : QByteArray());
}

void TestAppConfigCache::extremeTimestampsAndValidities_data()
{
    QTest::addColumn<qint64>("timestamp");
    QTest::addColumn<int>("validity");
    QTest::addColumn<int>("expected");

    const qint64 earliest = std::numeric_limits<qint64>::min();
    // An age computed as now - timestamp wraps around for these and looked younger than now.
    QTest::newRow("earliest representable time is Timeout") << earliest << 360 << int(CacheTimeout);
    QTest::newRow("just after the earliest time is Timeout")
        << earliest + 1 << 360 << int(CacheTimeout);
    QTest::newRow("before the epoch is Timeout") << qint64(-1) << 360 << int(CacheTimeout);
    QTest::newRow("latest representable time is Timeout")
        << std::numeric_limits<qint64>::max() << 360 << int(CacheTimeout);
    // INT_MAX minutes are 128,849,018,820,000 ms, about 4083 years. The product overflows 32 bits,
    // so the limit has to be computed in 64.
    QTest::newRow("validity of INT_MAX minutes keeps a 1970 entry Valid")
        << qint64(0) << std::numeric_limits<int>::max() << int(CacheValid);
    // The limit becomes -60,000 ms, which no age of zero or more is below.
    QTest::newRow("negative validity is Timeout") << qint64(0) << -1 << int(CacheTimeout);
}

void TestAppConfigCache::extremeTimestampsAndValidities()
{
    QFETCH(qint64, timestamp);
    QFETCH(int, validity);
    QFETCH(int, expected);

    cachefiles::Entry entry = cachefiles::freshEntry(payload(20, 'e'));
    entry.timestamp = timestamp;
    QVERIFY(cachefiles::writePlain(cachePath(), entry));
    auto *task
        = new PinnedClockGetCacheTask(cachePath(), validity, QDateTime::currentMSecsSinceEpoch());
    CacheDataStatus status = CacheNone;
    QByteArray read;
    QVERIFY(runRead(task, status, read));
    QCOMPARE(int(status), expected);
}

void TestAppConfigCache::damagedFileNeverReadsAsIntact_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("truncated at every length") << QStringLiteral("truncate");
    QTest::newRow("any bit flipped after the timestamp") << QStringLiteral("flip");
}

void TestAppConfigCache::damagedFileNeverReadsAsIntact()
{
    QFETCH(QString, kind);
    QVERIFY(cachefiles::writePlain(cachePath(), cachefiles::freshEntry(payload(40, 'x'))));
    const QByteArray intact = readFileBytes(cachePath());
    // Shows that the undamaged file reads as Valid, so that any other status in the loop comes
    // from the damage alone.
    QCOMPARE(readNow(cachePath()), CacheValid);

    const QList<QByteArray> variants = kind == QLatin1String("truncate")
        ? cachefiles::truncations(intact)
        : cachefiles::bitFlipsAfterTimestamp(intact);
    // The status depends on the field that was hit: a changed version reads as Missing, a changed
    // payload as Corrupt. Valid and Timeout are both excluded, since each would hand out the
    // damaged data.
    const QSet<CacheDataStatus> allowed { CacheMissing, CacheReadFailed, CacheCorrupt };
    for (const QByteArray &damaged : qAsConst(variants)) {
        QVERIFY(writeFileBytes(cachePath(), damaged));
        const CacheDataStatus status = readNow(cachePath());
        if (!allowed.contains(status))
            QFAIL(qPrintable(QStringLiteral("status %1 for %2")
                                 .arg(int(status))
                                 .arg(QString::fromLatin1(damaged.toHex()))));
    }
}

void TestAppConfigCache::absurdLengthsAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sparseSize");

    const QByteArray versionHeader = headerWithVersion(info::version());
    QByteArray timestamp;
    {
        QDataStream stream(&timestamp, QIODevice::WriteOnly);
        stream << qint64(1);
    }
    // The length is even, as UTF-16 text needs, so only the two bytes that really follow give the
    // claim away.
    QTest::newRow("version claims 2 GB")
        << timestamp + bigEndian32(0x7ffffffeu) + "ab" << qint64(0);
    // Three bytes are all there but cannot form whole UTF-16 units.
    QTest::newRow("version of odd byte length") << timestamp + bigEndian32(3) + "abc" << qint64(0);
    // Below 0xffffffff, which QDataStream uses to mark a null array and not a length.
    QTest::newRow("hash claims 4 GB")
        << versionHeader + bigEndian32(0xfffffff0u) + QByteArray(16, 'h') << qint64(0);
    // Here the hash is complete with its 16 bytes, so the read gets as far as the length of the
    // data.
    QTest::newRow("data claims 4 GB")
        << versionHeader + bigEndian32(16) + QByteArray(16, 'h') + bigEndian32(0xfffffffeu) + "tail"
        << qint64(0);
    // One byte over the limit. Only the header is written; the test then resizes the file to this
    // size.
    QTest::newRow("file larger than any cache entry")
        << versionHeader << qint64(CacheRecord::MaxPayloadBytes + 1);
}

void TestAppConfigCache::absurdLengthsAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, sparseSize);
    QVERIFY(writeFileBytes(cachePath(), content));
    if (sparseSize > 0) {
        QFile file(cachePath());
        // Grows the file without the test having to write that many bytes.
        QVERIFY(file.resize(sparseSize));
    }
    QCOMPARE(readNow(cachePath()), CacheReadFailed);
}

void TestAppConfigCache::updateWritesTheSharedLayout()
{
    // Neither folder exists yet, so the task has to create both.
    const QString path = m_dir->path() + QStringLiteral("/deeper/still/Entry.DAT");
    const QByteArray data = payload(1000, 'q');
    // Brackets the write, as the task takes its timestamp from the real clock somewhere between
    // before and after.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    bool result = false;
    QVERIFY(runWrite(new KUpdateCacheTask(path, data), result));
    QVERIFY(result);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDataStream stream(&file);
    qint64 timestamp = 0;
    QString version;
    QByteArray hash;
    QByteArray stored;
    stream >> timestamp >> version >> hash >> stored;
    QCOMPARE(stream.status(), QDataStream::Ok);
    // Nothing may follow the four fields.
    QVERIFY(stream.atEnd());
    QVERIFY(timestamp >= before && timestamp <= after);
    QCOMPARE(version, info::version());
    QCOMPARE(hash, QCryptographicHash::hash(data, QCryptographicHash::Md5));
    QCOMPARE(stored, data);

    // Rewriting a longer entry with a shorter one leaves no tail behind.
    QVERIFY(runWrite(new KUpdateCacheTask(path, QByteArrayLiteral("short")), result));
    QVERIFY(result);
    CacheDataStatus status = CacheNone;
    QByteArray read;
    QVERIFY(runRead(new KGetCacheTask(path, 360), status, read));
    QCOMPARE(status, CacheValid);
    QCOMPARE(read, QByteArrayLiteral("short"));
}

void TestAppConfigCache::updateReportsFailedWrites_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("path is a folder") << QStringLiteral("folder");
    QTest::newRow("parent is a plain file") << QStringLiteral("plain/entry.dat");
    QTest::newRow("empty path") << QString();
    // Opens fine, but no byte can be written: the entry is not on disk.
    QTest::newRow("full disk") << QStringLiteral("/dev/full");
}

void TestAppConfigCache::updateReportsFailedWrites()
{
    QFETCH(QString, relativePath);
    // Both obstacles are set up for every row. "plain" is a one-byte file, so no folder of that
    // name can be made for "plain/entry.dat".
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    QVERIFY(writeFileBytes(cachePath(QStringLiteral("plain")), "x"));
    if (relativePath.startsWith(QLatin1Char('/')) && !QFileInfo::exists(relativePath))
        QSKIP("no such device here");
    // The empty path and the device path go to the task as they are; the others are placed in the
    // temporary folder.
    const QString path = relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/'))
        ? relativePath
        : cachePath(relativePath);
    // Starts as true, so only a failure reported by the task can pass the check below.
    bool result = true;
    QVERIFY(runWrite(new KUpdateCacheTask(path, "data"), result));
    QVERIFY(!result);
}

void TestAppConfigCache::mutexNameIsTheLowerCasedFileName()
{
    // The folder does not appear in the name, and the file name is lower-cased behind a fixed
    // prefix. Any process that shares these files must build the same name, or the two would not
    // exclude each other.
    QCOMPARE(KCacheFileMutex::mutexName(QStringLiteral("/a/B/Picture.PNG")),
             QStringLiteral("13DA1959-6C30-48DE-BDFF-1786F9F2C95Epicture.png"));
}

void TestAppConfigCache::readWaitsForTheFileMutex()
{
    QVERIFY(cachefiles::writePlain(cachePath(), cachefiles::freshEntry("guarded")));
    // Held by the test's thread while the read runs through the scheduler, so the read meets a
    // lock owned by someone else.
    KNamedLock lock(KCacheFileMutex::mutexName(cachePath()));
    QVERIFY(lock.lock());
    auto *task = new KGetCacheTask(cachePath(), 360);
    QSignalSpy spy(task, &KGetCacheTask::getCacheFinished);
    QVERIFY(scheduler()->runTask(task));
    // qWait() keeps the event loop running, so a finished signal from a read that ignored the lock
    // would arrive and be counted.
    QTest::qWait(300);
    QCOMPARE(spy.count(), 0);
    lock.unlock();
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(1).value<CacheDataStatus>(), CacheValid);
}

void TestAppConfigCache::concurrentThreadsNeverSeeHalfAWrite()
{
    QList<QByteArray> payloads;
    // Large enough for a write to take a while, and each with its own seed, so a read that mixes
    // two writes matches none of the eight.
    for (int i = 0; i < 8; ++i)
        payloads << payload(256 * 1024, char('a' + i));
    bool result = false;
    // Puts a complete entry in place first, so a reader that overtakes the first writer finds a
    // file and not Missing.
    QVERIFY(runWrite(new KUpdateCacheTask(cachePath(), payloads.first()), result));
    QVERIFY(result);

    QList<QSignalSpy *> readSpies;
    int writesDone = 0;
    for (int round = 0; round < 24; ++round) {
        // Twenty-four rounds write each of the eight payloads three times.
        auto *writer = new KUpdateCacheTask(cachePath(), payloads.at(round % payloads.size()));
        // With this as context the lambda runs on the test's thread, so a plain int is enough for
        // the count.
        connect(writer, &KUpdateCacheTask::updateCacheFinished, this,
                [&writesDone](bool ok) { writesDone += ok ? 1 : 0; });
        auto *reader = new KGetCacheTask(cachePath(), 360);
        readSpies << new QSignalSpy(reader, &KGetCacheTask::getCacheFinished);
        QVERIFY(scheduler()->runTask(writer));
        QVERIFY(scheduler()->runTask(reader));
    }
    // Keeps handling events while it waits, which is what lets the queued signals arrive.
    QTRY_COMPARE_WITH_TIMEOUT(writesDone, 24, 30000);
    for (QSignalSpy *spy : qAsConst(readSpies)) {
        QTRY_COMPARE_WITH_TIMEOUT(spy->count(), 1, 30000);
        QCOMPARE(spy->at(0).at(1).value<CacheDataStatus>(), CacheValid);
        // Which payload a read sees depends on timing; it only has to be one of them, whole.
        QVERIFY(payloads.contains(spy->at(0).at(0).toByteArray()));
    }
    qDeleteAll(readSpies);
}

// Supplies main(). The .moc include has to come after the class, because a Q_OBJECT class defined
// in a source file needs its meta-object code in the same file.
ER_CONFIG_TEST_MAIN(TestAppConfigCache)
#include "tst_appconfigcache.moc"
