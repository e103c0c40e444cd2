#include <corvalite/kxloggerlite.h>
#include <os/knamedlock.h>

#include <QCryptographicHash>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
void logLockProblem(const QString &what)
{
    KxLoggerLite::writeInfo(QStringLiteral("corvalite"),
                            QStringLiteral("KNamedLock, %1.").arg(what));
}

#ifndef _WIN32
// A directory only this user can enter: anyone else's (or a link planted in /tmp) is refused,
// since a foreign lock file could be held forever or point elsewhere.
bool usablePrivateDir(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

QString lockDirectory()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QByteArray path = runtime + "/corva-locks";
        if (usablePrivateDir(path))
            return QString::fromLocal8Bit(path);
    }
    const QByteArray path = "/tmp/" + QByteArray::number(qulonglong(::geteuid())) + "-locks";
    if (usablePrivateDir(path))
        return QString::fromLocal8Bit(path);
    logLockProblem(
        QStringLiteral("no private lock directory:%1").arg(QString::fromLocal8Bit(path)));
    return {};
}

// One in-process mutex per lock file, alive while some KNamedLock uses it.
std::shared_ptr<std::mutex> threadMutexFor(const QString &fileName)
{
    static std::mutex registryMutex;
    static std::map<QString, std::weak_ptr<std::mutex>> registry;
    std::lock_guard<std::mutex> guard(registryMutex);
    std::weak_ptr<std::mutex> &slot = registry[fileName];
    std::shared_ptr<std::mutex> mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<std::mutex>();
        slot = mutex;
    }
    return mutex;
}
#endif
} // namespace

struct KNamedLock::Private
{
    QString name;
    bool locked = false;
#ifdef _WIN32
    HANDLE handle = nullptr;
#else
    std::shared_ptr<std::mutex> threadMutex;
    int fd = -1;
#endif
};

KNamedLock::KNamedLock(const QString &name)
    : d(new Private)
{
    d->name = name;
#ifndef _WIN32
    d->threadMutex = threadMutexFor(lockFileName(name));
#endif
}

KNamedLock::~KNamedLock()
{
    unlock();
}

QString KNamedLock::name() const
{
    return d->name;
}

QString KNamedLock::lockFileName(const QString &name)
{
    QString safe;
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
            || c == QLatin1Char('_') || c == QLatin1Char('-');
        safe.append(plain ? c : QLatin1Char('_'));
    }
    // A name of dots alone would be "." or ".."; the hash suffix keeps it a plain file.
    const QByteArray hash
        = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return safe.left(80) + QLatin1Char('-') + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

QString KNamedLock::lockFilePath(const QString &name)
{
#ifdef _WIN32
    Q_UNUSED(name)
    return {};
#else
    const QString dir = lockDirectory();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + lockFileName(name);
#endif
}

bool KNamedLock::lock()
{
    return acquire(true);
}

bool KNamedLock::tryLock()
{
    return acquire(false);
}

bool KNamedLock::isLocked() const
{
    return d->locked;
}

#ifdef _WIN32
bool KNamedLock::acquire(bool wait)
{
    if (d->locked)
        return true;
    const std::wstring wideName = d->name.toStdWString();
    HANDLE handle = CreateMutexW(nullptr, FALSE, wideName.c_str());
    if (!handle && GetLastError() == ERROR_ACCESS_DENIED)
        handle = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, wideName.c_str());
    if (!handle) {
        logLockProblem(QStringLiteral("cannot create mutex:%1").arg(d->name));
        return false;
    }
    // An abandoned mutex (its holder died) is ours now, as with flock on POSIX.
    const DWORD result = WaitForSingleObject(handle, wait ? INFINITE : 0);
    if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) {
        CloseHandle(handle);
        return false;
    }
    d->handle = handle;
    d->locked = true;
    return true;
}

void KNamedLock::unlock()
{
    if (!d->locked)
        return;
    ReleaseMutex(d->handle);
    CloseHandle(d->handle);
    d->handle = nullptr;
    d->locked = false;
}
#else
bool KNamedLock::acquire(bool wait)
{
    if (d->locked)
        return true;
    const QString path = lockFilePath(d->name);
    if (path.isEmpty())
        return false;
    if (wait)
        d->threadMutex->lock();
    else if (!d->threadMutex->try_lock())
        return false;

    const QByteArray nativePath = path.toLocal8Bit();
    const int fd = ::open(nativePath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        logLockProblem(QStringLiteral("cannot open lock file:%1").arg(path));
        d->threadMutex->unlock();
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno != EWOULDBLOCK)
            logLockProblem(QStringLiteral("flock failed:%1").arg(path));
        ::close(fd);
        d->threadMutex->unlock();
        return false;
    }
    d->fd = fd;
    d->locked = true;
    return true;
}

void KNamedLock::unlock()
{
    if (!d->locked)
        return;
    // The lock file stays: removing it would let a waiter lock a file that a newcomer then
    // recreates, and two processes would both think they hold the lock.
    ::flock(d->fd, LOCK_UN);
    ::close(d->fd);
    d->fd = -1;
    d->locked = false;
    d->threadMutex->unlock();
}
#endif
