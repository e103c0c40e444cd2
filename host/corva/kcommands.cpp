#include "corva/kcommands.h"

#include <corva/kcommand.h>

KCommands::KCommands(QObject *parent)
    : QObject(parent)
{ }

KCommands::~KCommands() = default;

KCommand *KCommands::command(const QString &id) const
{
    return m_commands.value(id).data();
}

bool KCommands::addCommand(const QString &id, KCommand *command)
{
    if (id.isEmpty() || !command)
        return false;
    m_commands.insert(id, command);
    emit commandAdded(id, command);
    return true;
}

bool KCommands::removeCommand(const QString &id)
{
    // Also true for a leftover key whose command is already destroyed, although contains() is
    // false for it.
    return m_commands.remove(id) > 0;
}

bool KCommands::contains(const QString &id) const
{
    return command(id) != nullptr;
}

QStringList KCommands::ids() const
{
    QStringList ids;
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it) {
        if (it.value())
            ids.append(it.key());
    }
    // QHash iterates in no defined order; sorting makes the result repeatable.
    ids.sort();
    return ids;
}

int KCommands::count() const
{
    return ids().size();
}
