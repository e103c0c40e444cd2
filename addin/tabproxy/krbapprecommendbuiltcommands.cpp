/*
 * Works as a mark and sweep over the commands handed to adopt(). release() gathers root commands
 * from the windows and the caller, marks what can be reached from them, and schedules the rest for
 * deletion. A swept command moves from m_commands to m_released, where it stays recognisable until
 * the event loop has deleted it. Both hashes are keyed by address and hold a QPointer, so an entry
 * whose command is gone can be told apart and pruned.
 */
#include "tabproxy/krbapprecommendbuiltcommands.h"

#include "commands/kapppanelwrappercommand.h"
#include "groups/ksolutionappwrappercommand.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kmainwindow.h>

#include <QSet>

namespace {

KCommand *wrapperTarget(KCommand *command)
{
    if (auto *panel = qobject_cast<KAppPanelWrapperCommand *>(command))
        return panel->target();
    if (auto *solution = qobject_cast<KSolutionAppWrapperCommand *>(command))
        return solution->target();
    return nullptr;
}

// Marks everything reachable from the roots: the sub-commands of lists and the targets of
// wrappers.
QSet<const KCommand *> reachable(QList<KCommand *> pending)
{
    QSet<const KCommand *> marked;
    while (!pending.isEmpty()) {
        KCommand *command = pending.takeLast();
        // Skipping marked commands also ends the walk when lists or wrappers refer to each other
        // in a circle.
        if (!command || marked.contains(command))
            continue;
        marked.insert(command);
        if (auto *list = qobject_cast<KListCommand *>(command))
            pending.append(list->children());
        if (KCommand *target = wrapperTarget(command))
            pending.append(target);
    }
    return marked;
}

void pruneGone(QHash<const KCommand *, QPointer<KCommand>> &commands)
{
    for (auto it = commands.begin(); it != commands.end();) {
        if (it->isNull())
            it = commands.erase(it);
        else
            ++it;
    }
}

bool holds(const QHash<const KCommand *, QPointer<KCommand>> &commands, const KCommand *command)
{
    // A destroyed command leaves a null QPointer under its old address, so a newer command at that
    // address does not count as held.
    const auto it = commands.constFind(command);
    return it != commands.constEnd() && it->data() == command;
}

} // namespace

void KRbAppRecommendBuiltCommands::adopt(KCommand *command)
{
    if (!command)
        return;
    // Keeps an address in at most one of the two hashes.
    m_released.remove(command);
    m_commands.insert(command, command);
}

bool KRbAppRecommendBuiltCommands::isAdopted(const KCommand *command) const
{
    return holds(m_commands, command);
}

int KRbAppRecommendBuiltCommands::count() const
{
    int alive = 0;
    for (const QPointer<KCommand> &command : m_commands) {
        if (command)
            ++alive;
    }
    return alive;
}

int KRbAppRecommendBuiltCommands::release(const QList<KMainWindow *> &windows,
                                          const QList<KCommand *> &keep)
{
    // The sweep below calls deleteLater() through the stored pointers without a null check, so
    // entries of destroyed commands have to go first.
    pruneGone(m_commands);
    pruneGone(m_released);

    // The roots: what the windows' command tables hold and every list of the host, which
    // holds the tabs and whatever the host placed.
    QList<KCommand *> roots = keep;
    for (KMainWindow *window : windows) {
        if (!window)
            continue;
        if (KCommands *table = window->commands()) {
            const QStringList ids = table->ids();
            for (const QString &id : ids)
                roots.append(table->command(id));
        }
        const QList<KListCommand *> lists
            = window->findChildren<KListCommand *>(QString(), Qt::FindDirectChildrenOnly);
        for (KListCommand *list : lists) {
            // An adopted list taken as a root would mark itself and never be released. A released
            // list can still be a child of the window until the event loop runs, and as a root it
            // would keep its sub-commands alive.
            if (!isAdopted(list) && !holds(m_released, list))
                roots.append(list);
        }
    }
    const QSet<const KCommand *> referred = reachable(roots);

    int released = 0;
    for (auto it = m_commands.begin(); it != m_commands.end();) {
        if (referred.contains(it.key())) {
            ++it;
            continue;
        }
        // A signal of the command may be what led to this build: it goes once control is back
        // in the event loop.
        it.value()->deleteLater();
        m_released.insert(it.key(), it.value());
        it = m_commands.erase(it);
        ++released;
    }
    return released;
}
