/*
 * Finds or creates the command a wrapper stands in for, and deletes it with the wrapper only if it
 * was created here. A description is set first, then resolve() turns it into a held command. The
 * held pointer clears itself when the command is destroyed elsewhere, which prevents a second
 * delete and lets resolve() take a command again.
 */
#include "commands/kwrappertarget.h"

#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/kxmainwindow.h>

#include <QJsonValue>
#include <QVariant>

namespace {

// Later, not now: the wrapper may go while the command it made is still running a trigger.
void dropMade(KCommand *command, bool made)
{
    if (command && made)
        command->deleteLater();
}

} // namespace

KWrapperTarget::~KWrapperTarget()
{
    dropMade(m_command, m_made);
}

QJsonObject KWrapperTarget::description() const
{
    return m_description;
}

void KWrapperTarget::setDescription(const QJsonObject &description)
{
    m_description = description;
}

void KWrapperTarget::setDescription(const QVariant &value)
{
    switch (int(value.userType())) {
    case QMetaType::QJsonObject:
        m_description = value.toJsonObject();
        break;
    case QMetaType::QJsonValue:
        // A JSON value that is not an object turns into an empty object, the same result as an
        // unsupported type.
        m_description = value.toJsonValue().toObject();
        break;
    case QMetaType::QVariantMap:
        m_description = QJsonObject::fromVariantMap(value.toMap());
        break;
    case QMetaType::QVariantHash:
        m_description = QJsonObject::fromVariantHash(value.toHash());
        break;
    default:
        m_description = QJsonObject();
        break;
    }
}

KCommand *KWrapperTarget::command() const
{
    return m_command;
}

KCommand *KWrapperTarget::resolve(KxMainWindow *mainWindow,
                                  const std::function<bool(const KCommand *)> &closesLoop)
{
    // Null here means that nothing new was taken; command() gives the one held. A changed
    // description therefore has no effect on a command already held.
    if (m_command)
        return nullptr;
    const QString id = m_description.value(QLatin1String("id")).toString();
    const QString type = m_description.value(QLatin1String("targetCmdType")).toString();
    KCommands *commands = mainWindow ? mainWindow->commands() : nullptr;
    // The type is required even when the id alone would find a command.
    if (!commands || id.isEmpty() || type.isEmpty())
        return nullptr;
    KCommand *found = commands->command(id);
    const bool made = !found;
    if (made)
        found = KCommandFactory::createCommand(type, mainWindow, mainWindow);
    if (!found)
        return nullptr;
    if (closesLoop(found)) {
        // Only a command created just above is deleted on refusal; one found in the window's table
        // stays.
        dropMade(found, made);
        return nullptr;
    }
    m_command = found;
    m_made = made;
    return found;
}
