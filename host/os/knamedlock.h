#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

#include <memory>

// A system-wide named mutex, shared by threads and processes of the same user.
// Windows: a named kernel mutex (CreateMutexW; when creation is denied, the existing one is
// opened with full access). POSIX: an flock on "<lock dir>/<file name>", where the lock dir is
// "$XDG_RUNTIME_DIR/corva-locks" or "/tmp/<uid>-locks" (mode 0700, owned by the user) and the
// file name is the name with every character outside [A-Za-z0-9._-] replaced by '_', cut to
// 80 characters, plus "-" and a hash of the full name. The lock dir is opened and checked once
// per process and opened (or made) again when it has been removed. The kernel drops the lock
// when its holder dies. Threads of one process are serialised by an in-process mutex per name as
// well, since flock belongs to open file descriptions, not threads. Not recursive: lock() on an
// object that already holds the lock returns true at once.
class CORVALITE_EXPORT KNamedLock
{
public:
    explicit KNamedLock(const QString &name);
    ~KNamedLock(); // releases a held lock
    KNamedLock(const KNamedLock &) = delete;
    KNamedLock &operator=(const KNamedLock &) = delete;

    QString name() const;
    // Waits without time limit. False when the lock could not be set up (logged).
    bool lock();
    // Does not wait.
    bool tryLock();
    void unlock();
    bool isLocked() const;

    // The POSIX lock file for a name (empty on Windows or when the lock dir is unusable).
    static QString lockFilePath(const QString &name);
    static QString lockFileName(const QString &name);

private:
    bool acquire(bool wait);

    struct Private;
    std::unique_ptr<Private> d;
};
