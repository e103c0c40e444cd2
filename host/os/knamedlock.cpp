#include "os/knamedlock.h"

#include <corvalite/kxloggerlite.h>

#include <QCryptographicHash>

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>
#include <cerrno>
#include <deque>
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
// An open directory only this user can enter: anyone else's (or a link planted in /tmp) is
// refused, since a foreign lock file could be held forever or point elsewhere. Checked on the
// open descriptor, so what was checked is what the lock files are made in.
int openPrivateDir(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The lock directory, opened and checked once and then shared by every lock of the process.
struct LockDirectory
{
    QString path;
    QByteArray runtimeDir; // $XDG_RUNTIME_DIR it was chosen under
    int fd = -1;
    ~LockDirectory()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::shared_ptr<LockDirectory> openLockDirectory(const QByteArray &runtime)
{
    auto directory = std::make_shared<LockDirectory>();
    directory->runtimeDir = runtime;
    QByteArray path;
    if (!runtime.isEmpty()) {
        path = runtime + "/corva-locks";
        directory->fd = openPrivateDir(path);
    }
    if (directory->fd < 0) {
        path = "/tmp/" + QByteArray::number(qulonglong(::geteuid())) + "-locks";
        directory->fd = openPrivateDir(path);
    }
    if (directory->fd < 0) {
        logLockProblem(
            QStringLiteral("no private lock directory:%1").arg(QString::fromLocal8Bit(path)));
        return nullptr;
    }
    directory->path = QString::fromLocal8Bit(path);
    return directory;
}

std::mutex s_directoryMutex;
std::shared_ptr<LockDirectory> s_directory;

// The current lock directory. stale names one found unusable (removed meanwhile): it is
// opened again, made anew when missing, unless another thread already did.
std::shared_ptr<LockDirectory> lockDirectory(const LockDirectory *stale = nullptr)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    std::lock_guard<std::mutex> guard(s_directoryMutex);
    if (!s_directory || s_directory.get() == stale || s_directory->runtimeDir != runtime)
        s_directory = openLockDirectory(runtime);
    return s_directory;
}

// What the locks of one name share in a process: the mutex that serialises its threads, and
// the lock file, kept open between locks (under that mutex) so that a lock is one flock.
struct LockFile
{
    std::mutex threadMutex;
    int fd = -1;
    ~LockFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The lock files of the names locked last stay open after their last user has gone: a cache
// file is locked again and again by short-lived locks.
constexpr size_t KeptLockFiles = 16;

std::shared_ptr<LockFile> lockFileFor(const QString &fileName)
{
    static std::mutex registryMutex;
    static std::map<QString, std::weak_ptr<LockFile>> registry;
    static std::deque<std::shared_ptr<LockFile>> kept;
    std::lock_guard<std::mutex> guard(registryMutex);
    std::weak_ptr<LockFile> &slot = registry[fileName];
    std::shared_ptr<LockFile> file = slot.lock();
    if (!file) {
        file = std::make_shared<LockFile>();
        slot = file;
    }
    if (std::find(kept.cbegin(), kept.cend(), file) == kept.cend()) {
        kept.push_front(file);
        if (kept.size() > KeptLockFiles)
            kept.pop_back();
    }
    return file;
}

// Whether an open file still has a name, i.e. is the one other processes open by that name.
bool stillLinked(int fd)
{
    struct stat info
    {
    };
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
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
    std::shared_ptr<LockFile> file;
    QByteArray fileName;
#endif
};

KNamedLock::KNamedLock(const QString &name)
    : d(new Private)
{
    d->name = name;
#ifndef _WIN32
    const QString fileName = lockFileName(name);
    d->file = lockFileFor(fileName);
    d->fileName = fileName.toLocal8Bit();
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
    std::shared_ptr<LockDirectory> directory = lockDirectory();
    if (directory && !stillLinked(directory->fd))
        directory = lockDirectory(directory.get());
    return directory ? directory->path + QLatin1Char('/') + lockFileName(name) : QString();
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
namespace {
// Opens the name's lock file in the lock directory, making the directory again when it was
// removed since it was opened.
int openLockFile(const QByteArray &fileName)
{
    std::shared_ptr<LockDirectory> directory = lockDirectory();
    if (!directory)
        return -1;
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::openat(directory->fd, fileName.constData(), flags, 0600);
    if (fd < 0 && errno == ENOENT) {
        directory = lockDirectory(directory.get());
        if (directory)
            fd = ::openat(directory->fd, fileName.constData(), flags, 0600);
    }
    if (fd < 0) {
        const QString folder = directory ? directory->path : QString();
        logLockProblem(QStringLiteral("cannot open lock file:%1/%2")
                           .arg(folder, QString::fromLocal8Bit(fileName)));
    }
    return fd;
}
} // namespace

bool KNamedLock::acquire(bool wait)
{
    if (d->locked)
        return true;
    LockFile &file = *d->file;
    if (wait)
        file.threadMutex.lock();
    else if (!file.threadMutex.try_lock())
        return false;

    // Twice at most: a kept lock file that lost its name (its folder was removed) is one no
    // other process finds any more; it is dropped and the name opened afresh.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (file.fd < 0)
            file.fd = openLockFile(d->fileName);
        if (file.fd < 0)
            break;
        int rc;
        do {
            rc = ::flock(file.fd, LOCK_EX | (wait ? 0 : LOCK_NB));
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            if (errno != EWOULDBLOCK)
                logLockProblem(
                    QStringLiteral("flock failed:%1").arg(QString::fromLocal8Bit(d->fileName)));
            break;
        }
        if (stillLinked(file.fd)) {
            d->locked = true;
            return true;
        }
        ::flock(file.fd, LOCK_UN);
        ::close(file.fd);
        file.fd = -1;
    }
    file.threadMutex.unlock();
    return false;
}

void KNamedLock::unlock()
{
    if (!d->locked)
        return;
    // The lock file stays: removing it would let a waiter lock a file that a newcomer then
    // recreates, and two processes would both think they hold the lock.
    ::flock(d->file->fd, LOCK_UN);
    d->locked = false;
    d->file->threadMutex.unlock();
}
#endif
