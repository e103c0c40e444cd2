/*
 * Checks a lock identified by name that excludes both threads and processes, along with the
 * private folder its files live in and the lookup of a module's path from an address. Exclusion
 * between processes is tested with a helper program that either probes a lock once or holds it
 * until told to let go. Tests follow the helper through the words it prints, so a step is taken
 * only after the expected word has arrived. Most tests use a fresh lock name, which keeps them
 * independent of each other and of parallel runs.
 */
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <os/kmodulepath.h>
#include <os/knamedlock.h>
#include <os/knamedlocker.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// In milliseconds. It is an upper bound for a slow machine; the waits end as soon as their
// condition holds.
constexpr int kProcessTimeout = 30000;

// The cache lock names look like this: a fixed prefix and a lower-cased file name.
QString uniqueName()
{
    return QStringLiteral("13DA1959-6C30-48DE-BDFF-1786F9F2C95E")
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("cache.dat");
}

// Runs the helper and gathers what it prints. Output arrives through a signal, so says() sees new
// words only after Qt has processed events, as the QTRY macros do while they wait. If a check
// fails early, destroying the QProcess kills a helper that is still running.
struct Helper
{
    QProcess process;
    QByteArray output;

    void start(const QString &mode, const QString &name)
    {
        // Connected before the start so that no output is missed. The lambda keeps this pointer,
        // so the object has to stay where it is.
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [this] { output += process.readAllStandardOutput(); });
        process.start(QStringLiteral(LOCKHOLDER_PATH), { mode, name });
    }
    bool says(const char *word) const { return output.contains(word); }
};

// Sets an environment variable for a scope, restoring it even when a check fails.
struct EnvironmentOverride
{
    // qgetenv returns an empty value both for an unset and for an empty variable, so m_wasSet is
    // recorded separately to restore the right one. The name is kept as a bare pointer and must
    // outlive the object, as a string literal does.
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// The state is checked first because waitForFinished returns false for a process that has already
// ended, which can happen while an earlier wait was processing events.
bool ended(QProcess &process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(kProcessTimeout);
}

// Asks a separate process whether the lock can be taken: "free", "busy", or "timeout" when the
// helper does not finish or cannot start. A probe that finds the lock free takes it for a moment
// and drops it on exit.
QByteArray probe(const QString &name)
{
    QProcess process;
    process.start(QStringLiteral(LOCKHOLDER_PATH), { QStringLiteral("probe"), name });
    if (!process.waitForFinished(kProcessTimeout))
        return "timeout";
    return process.readAllStandardOutput().trimmed();
}
} // namespace

class TestLiteNamedLock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        dirs::setOfficeHome(m_home.path());
        // The setter above reaches only this process, whereas helpers started later inherit the
        // environment.
        qputenv("CORVA_HOME", m_home.path().toLocal8Bit());
        QVERIFY(QFileInfo::exists(QStringLiteral(LOCKHOLDER_PATH)));
    }

    void lockFileIsPrivateAndNamesAreSafe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("cache name") << uniqueName();
        // The names cover what could break a file name: separators that would leave the folder, a
        // name that means the parent folder, characters beyond ASCII, and 500 characters where
        // common file systems allow 255 bytes.
        QTest::newRow("path separators") << QStringLiteral("../../etc/passwd");
        QTest::newRow("dots only") << QStringLiteral("..");
        QTest::newRow("non-ascii") << QStringLiteral("缓存文件.dat");
        QTest::newRow("very long") << QString(500, QLatin1Char('x'));
    }

    void lockFileIsPrivateAndNamesAreSafe()
    {
        QFETCH(QString, name);
        const QString path = KNamedLock::lockFilePath(name);
        QVERIFY(!path.isEmpty());
        const QFileInfo info(path);
        QCOMPARE(info.fileName(), KNamedLock::lockFileName(name));
        QVERIFY(!info.fileName().contains(QLatin1Char('/')));
        QVERIFY(info.fileName().endsWith(QStringLiteral(".lock")));
        QVERIFY(info.fileName().size() < 120);
        struct stat dirInfo
        {
        };
        QCOMPARE(::stat(info.absolutePath().toLocal8Bit().constData(), &dirInfo), 0);
        // The mask keeps just the permission bits; 0700 gives access to the owner alone.
        QCOMPARE(int(dirInfo.st_mode & 0777), 0700);
        // Distinct names never share a file, even when they sanitise alike.
        QVERIFY(KNamedLock::lockFileName(name)
                != KNamedLock::lockFileName(name + QLatin1Char('?')));
        KNamedLock lock(name);
        QVERIFY(lock.tryLock());
        QVERIFY(QFileInfo(path).isFile());
    }

    void lockDirectoryIsPrivate()
    {
        QTemporaryDir runtime;
        // Must be in place before the first path is asked for, so that the lock folder is looked
        // for under the temporary directory. The destructor puts the old value back, also when a
        // check returns early.
        const EnvironmentOverride runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString name = uniqueName();
        const QString own = runtime.path() + QStringLiteral("/corva-locks");

        // A group-readable folder of ours is tightened and used.
        QVERIFY(QDir().mkpath(own));
        // Sets 0755 explicitly, since the mode mkpath gives depends on the umask.
        QVERIFY(QFile::setPermissions(own,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::ExeOther));
        // Asking for the path is already enough to tighten the folder: no lock has been taken yet,
        // and the stat below must find 0700 in place of 0755.
        QCOMPARE(KNamedLock::lockFilePath(name),
                 own + QLatin1Char('/') + KNamedLock::lockFileName(name));
        struct stat info
        {
        };
        QCOMPARE(::stat(own.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);

        // A link planted in its place is not followed; the per-user folder in /tmp is used.
        QVERIFY(QDir(own).removeRecursively());
        QVERIFY(QDir().mkpath(runtime.path() + QStringLiteral("/elsewhere")));
        QVERIFY(QFile::link(runtime.path() + QStringLiteral("/elsewhere"), own));
        // The fallback carries the effective user id, so user 1000 gets /tmp/1000-locks/.
        const QString fallback = KNamedLock::lockFilePath(name);
        QVERIFY2(fallback.startsWith(QStringLiteral("/tmp/%1-locks/").arg(::geteuid())),
                 qPrintable(fallback));
        KNamedLock lock(name);
        QVERIFY(lock.tryLock());
        // Taking the lock must leave the link's target empty, which shows that the lock file was
        // not created through the link.
        QVERIFY(QDir(runtime.path() + QStringLiteral("/elsewhere")).isEmpty());
    }

    void lockDirectoryRemovedLaterIsMadeAgain()
    {
        QTemporaryDir runtime;
        const EnvironmentOverride runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString name = uniqueName();
        const QString own = runtime.path() + QStringLiteral("/corva-locks");
        {
            // The block ends the first lock before the folder is removed, so the second one starts
            // with nothing held.
            KNamedLock first(name);
            QVERIFY(first.lock());
        }
        QVERIFY(QFileInfo(own).isDir());

        // A cleaner of the runtime folder takes it away while the process runs.
        QVERIFY(QDir(own).removeRecursively());
        KNamedLock lock(name);
        QVERIFY(lock.lock());
        // The folder and the file must both be back under the same path; a lock on a file that
        // others cannot find would exclude nobody.
        QVERIFY(QFileInfo(own + QLatin1Char('/') + KNamedLock::lockFileName(name)).isFile());
        struct stat info
        {
        };
        QCOMPARE(::stat(own.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
        // Other processes find the same file and see it held.
        QCOMPARE(probe(name), QByteArray("busy"));
        lock.unlock();
        QCOMPARE(probe(name), QByteArray("free"));
    }

    void threadsAreSerialised()
    {
        const QString name = uniqueName();
        std::atomic<int> inside { 0 };
        std::atomic<int> overlaps { 0 };
        int counter = 0; // deliberately unsynchronised except by the lock
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads.append(QThread::create([&] {
                // Each thread has its own lock object on the same name, so the exclusion has to
                // come from the name and not from a shared object.
                KNamedLock lock(name);
                for (int i = 0; i < 200; ++i) {
                    KNamedLocker locker(&lock);
                    // Counts the threads inside the guarded block; a value above 1 means that two
                    // of them held the lock at once.
                    if (++inside > 1)
                        ++overlaps;
                    // Reading, yielding and then writing back invites lost updates. If two threads
                    // both read 5, both write 6 and one step is gone, so the total would fall
                    // below 4 * 200 = 800.
                    const int read = counter;
                    QThread::yieldCurrentThread();
                    counter = read + 1;
                    --inside;
                }
            }));
        }
        for (QThread *thread : threads)
            thread->start();
        for (QThread *thread : threads) {
            // Waiting for each thread also makes it valid to read the plain counter afterwards,
            // and keeps the locals captured by reference alive long enough.
            QVERIFY(thread->wait());
            delete thread;
        }
        QCOMPARE(overlaps.load(), 0);
        QCOMPARE(counter, 800);
    }

    void heldByAnotherProcess()
    {
        const QString name = uniqueName();
        Helper holder;
        holder.start(QStringLiteral("hold"), name);
        QTRY_VERIFY_WITH_TIMEOUT(holder.says("acquired"), kProcessTimeout);
        KNamedLock lock(name);
        // tryLock must return at once with false here; waiting would hang, since the holder lets
        // go only when told to below.
        QVERIFY(!lock.tryLock());
        QCOMPARE(probe(name), QByteArray("busy"));
        // The line break is needed: the helper reads whole lines and would keep waiting without
        // it.
        holder.process.write("release\n");
        QTRY_VERIFY_WITH_TIMEOUT(holder.says("released"), kProcessTimeout);
        // The helper prints "released" after it has unlocked, so the lock must be available by
        // now. The probe that follows shows it really passed to this process.
        QVERIFY(lock.tryLock());
        QCOMPARE(probe(name), QByteArray("busy"));
        lock.unlock();
        QCOMPARE(probe(name), QByteArray("free"));
        holder.process.closeWriteChannel();
        QVERIFY(ended(holder.process));
    }

    void waitingProcessGetsTheLockOnRelease()
    {
        const QString name = uniqueName();
        KNamedLock lock(name);
        QVERIFY(lock.lock());
        Helper waiter;
        // In hold mode the helper waits for the lock, so it prints "acquired" only once the lock
        // has been released here.
        waiter.start(QStringLiteral("hold"), name);
        QVERIFY(waiter.process.waitForStarted(kProcessTimeout));
        // The waiter cannot have it while we hold it; our release hands it over.
        QCOMPARE(probe(name), QByteArray("busy"));
        QVERIFY(!waiter.says("acquired"));
        lock.unlock();
        QTRY_VERIFY_WITH_TIMEOUT(waiter.says("acquired"), kProcessTimeout);
        QVERIFY(!lock.tryLock());
        // Ends the helper's standard input instead of sending "release". Its read loop stops at
        // the end of input too, and it then unlocks and reports as usual.
        waiter.process.closeWriteChannel();
        QVERIFY(ended(waiter.process));
        QVERIFY(waiter.says("released"));
        QVERIFY(lock.tryLock());
    }

    void killedHolderReleasesTheLock()
    {
        const QString name = uniqueName();
        Helper holder;
        holder.start(QStringLiteral("hold"), name);
        QTRY_VERIFY_WITH_TIMEOUT(holder.says("acquired"), kProcessTimeout);
        KNamedLock lock(name);
        QVERIFY(!lock.tryLock());
        holder.process.kill(); // SIGKILL: no chance to unlock
        QVERIFY(ended(holder.process));
        // Confirms that the helper died from the signal. Together with the missing "released" this
        // shows that its own unlock did not run, so the lock was freed by the end of the process.
        QCOMPARE(holder.process.exitStatus(), QProcess::CrashExit);
        QVERIFY(!holder.says("released"));
        QVERIFY(lock.tryLock());
    }

    void lockerIsScoped()
    {
        const QString name = uniqueName();
        KNamedLock lock(name);
        {
            KNamedLocker locker(&lock);
            QVERIFY(locker.isLocked());
            QCOMPARE(probe(name), QByteArray("busy"));
        }
        // The lock object outlives the locker, so it is the locker's destructor that must have
        // released it.
        QVERIFY(!lock.isLocked());
        QCOMPARE(probe(name), QByteArray("free"));
        // A locker without a lock is allowed and reports that it holds nothing.
        KNamedLocker none(nullptr);
        QVERIFY(!none.isLocked());
    }

    void modulePathOfAnAddress()
    {
        // The function lives in the shared library, so its address must lead to the library and
        // not to the test program that asks.
        const QString library
            = KModulePath::ofAddress(reinterpret_cast<const void *>(&KModulePath::ofAddress));
        QVERIFY2(library.endsWith(QStringLiteral("/libcorvalite.so")), qPrintable(library));
        QCOMPARE(library, QFileInfo(library).canonicalFilePath());
        // A static variable lies in the image of the test program itself, so its address maps to
        // the executable; a local on the stack belongs to no module file.
        static int here = 0;
        QCOMPARE(KModulePath::ofAddress(&here),
                 QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        QVERIFY(KModulePath::ofAddress(nullptr).isEmpty());
    }

private:
    QTemporaryDir m_home;
};

int main(int argc, char **argv)
{
    // The application object must exist before the tests run, since QProcess and
    // applicationFilePath depend on it.
    KCoreApplication app(argc, argv);
    TestLiteNamedLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litenamedlock.moc"
