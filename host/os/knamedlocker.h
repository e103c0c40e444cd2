#pragma once

#include <corvalite/corvalite_global.h>
#include <os/knamedlock.h>

// Holds a named lock for the lifetime of a scope.
class CORVALITE_EXPORT KNamedLocker
{
public:
    explicit KNamedLocker(KNamedLock *lock);
    ~KNamedLocker();
    KNamedLocker(const KNamedLocker &) = delete;
    KNamedLocker &operator=(const KNamedLocker &) = delete;

    bool isLocked() const;
    void unlock();

private:
    KNamedLock *m_lock;
    bool m_locked;
};
