#pragma once

#include <QHash>
#include <QList>
#include <QPointer>

class KCommand;
class KMainWindow;

// The commands the builds made (add-in commands, group commands, lists filled from sub-entries).
// Every build makes new ones over the old, so the old ones are released once nothing refers to
// them: not placed in a tab or list, not in a window's command table, not a wrapper's target and
// not one the caller keeps. Commands the host made are never adopted, so never released.
class KRbAppRecommendBuiltCommands
{
public:
    void adopt(KCommand *command);
    bool isAdopted(const KCommand *command) const;
    // The adopted commands still alive, released ones left out.
    int count() const;

    // Schedules the deletion of every adopted command nothing refers to in the windows; keep
    // names the caller's own references. Returns how many were released.
    int release(const QList<KMainWindow *> &windows, const QList<KCommand *> &keep);

private:
    QHash<const KCommand *, QPointer<KCommand>> m_commands;
    // Released and not yet gone: no longer adopted, and no root either.
    QHash<const KCommand *, QPointer<KCommand>> m_released;
};
