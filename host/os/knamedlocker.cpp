/*
 * Takes the lock on construction, waiting if needed, and releases it at most once; a null lock
 * counts as not locked.
 */
#include <os/knamedlocker.h>

KNamedLocker::KNamedLocker(KNamedLock *lock)
    : m_lock(lock)
    , m_locked(lock && lock->lock())
{ }

KNamedLocker::~KNamedLocker()
{
    unlock();
}

bool KNamedLocker::isLocked() const
{
    return m_locked;
}

void KNamedLocker::unlock()
{
    if (m_locked && m_lock)
        m_lock->unlock();
    m_locked = false;
}
