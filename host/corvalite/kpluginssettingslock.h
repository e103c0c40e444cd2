#pragma once

#include <corvalite/corvalite_global.h>

#include <QSettings>
#include <QString>

// Holds the named lock of a plug-in settings file (KPluginsSettings::lockName) for its lifetime.
// Taken again on a thread that already holds it, it only counts: a read-modify-write that holds
// it around a KPluginsSettings object does not deadlock when that object locks to sync. When the
// lock cannot be set up (logged by KNamedLock) the scope runs unlocked, as it did before there
// was a lock.
class CORVALITE_EXPORT KPluginsSettingsLock
{
public:
    explicit KPluginsSettingsLock(QSettings::Scope scope = QSettings::UserScope);
    ~KPluginsSettingsLock();
    KPluginsSettingsLock(const KPluginsSettingsLock &) = delete;
    KPluginsSettingsLock &operator=(const KPluginsSettingsLock &) = delete;

    bool isLocked() const;

private:
    QString m_name;
    bool m_locked = false;
};
