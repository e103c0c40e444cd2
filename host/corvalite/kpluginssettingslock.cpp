#include "corvalite/kpluginssettingslock.h"

#include <corvalite/kpluginssettings.h>
#include <os/knamedlock.h>

#include <map>
#include <memory>

namespace {
struct HeldLock
{
    std::unique_ptr<KNamedLock> lock;
    int depth = 0;
};

// KNamedLock serialises the threads of a process by name, so a second lock object for a name
// this thread already holds would wait for itself: each thread keeps one object per name.
std::map<QString, HeldLock> &heldLocks()
{
    thread_local std::map<QString, HeldLock> held;
    return held;
}
} // namespace

KPluginsSettingsLock::KPluginsSettingsLock(QSettings::Scope scope)
    : m_name(KPluginsSettings::lockName(scope))
{
    HeldLock &held = heldLocks()[m_name];
    if (held.depth == 0) {
        if (!held.lock)
            held.lock = std::make_unique<KNamedLock>(m_name);
        if (!held.lock->lock())
            return;
    }
    ++held.depth;
    m_locked = true;
}

KPluginsSettingsLock::~KPluginsSettingsLock()
{
    if (!m_locked)
        return;
    HeldLock &held = heldLocks()[m_name];
    if (--held.depth == 0)
        held.lock->unlock();
}

bool KPluginsSettingsLock::isLocked() const
{
    return m_locked;
}
