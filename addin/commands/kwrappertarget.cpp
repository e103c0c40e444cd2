#include "commands/kwrappertarget.h"

#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/kxmainwindow.h>

#include <QJsonValue>
#include <QVariant>

QJsonObject wrapperTargetDescription(const QVariant &value)
{
    switch (int(value.userType())) {
    case QMetaType::QJsonObject:
        return value.toJsonObject();
    case QMetaType::QJsonValue:
        return value.toJsonValue().toObject();
    case QMetaType::QVariantMap:
        return QJsonObject::fromVariantMap(value.toMap());
    case QMetaType::QVariantHash:
        return QJsonObject::fromVariantHash(value.toHash());
    default:
        return QJsonObject();
    }
}

KCommand *findOrCreateWrapperTarget(KxMainWindow *mainWindow, const QJsonObject &description,
                                    bool *created)
{
    *created = false;
    const QString id = description.value(QLatin1String("id")).toString();
    const QString type = description.value(QLatin1String("targetCmdType")).toString();
    if (!mainWindow || id.isEmpty() || type.isEmpty())
        return nullptr;
    KCommands *commands = mainWindow->commands();
    if (!commands)
        return nullptr;
    if (KCommand *found = commands->command(id))
        return found;
    KCommand *made = KCommandFactory::createCommand(type, mainWindow, mainWindow);
    *created = made != nullptr;
    return made;
}

void releaseCreatedWrapperTarget(KCommand *target, bool created)
{
    if (target && created)
        target->deleteLater();
}
