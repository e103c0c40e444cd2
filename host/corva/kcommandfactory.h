#pragma once

#include <corva/corva_global.h>

#include <QString>
#include <QStringList>

class KCommand;
class KCommandFactoryItemBase;
class QObject;

// The process-wide table of command classes by name. Items are not owned by the factory.
// Several items may be registered under one name: the one registered last serves, and
// unregistering it brings the previous one back. The host's own classes are registered when
// the corva library is loaded.
class CORVA_EXPORT KCommandFactory
{
public:
    // False for null or for an item that is already registered.
    static bool registerCommand(KCommandFactoryItemBase *item);
    static void unregisterCommand(KCommandFactoryItemBase *item);
    static bool isRegistered(const QString &className);
    static QStringList registeredClassNames();
    // Null when no item of that name is registered or the item refuses the host.
    static KCommand *createCommand(const QString &className, QObject *parent, QObject *host);
};
