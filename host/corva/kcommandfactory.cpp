#include "corva/kcommandfactory.h"

#include <corva/kappcommand.h>
#include <corva/kautohidelistcommand.h>
#include <corva/kcommandfactoryitembase.h>
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/kworkspaceapppanelcommand.h>
#include <corva/kxdoctemplatecontainercommand.h>

#include <QHash>
#include <QList>

#include <memory>
#include <vector>

namespace {
// Registered items per class name, the one that serves last.
QHash<QString, QList<KCommandFactoryItemBase *>> &registry()
{
    static QHash<QString, QList<KCommandFactoryItemBase *>> table;
    return table;
}

// The host's own command classes that configuration may name.
struct HostCommandClass
{
    const char *name;
    std::unique_ptr<KCommandFactoryItemBase> (*make)(const QString &name);
};

template<class Command> std::unique_ptr<KCommandFactoryItemBase> makeItem(const QString &name)
{
    return std::make_unique<KCommandFactoryItem<Command>>(name);
}

const HostCommandClass kHostCommandClasses[] = {
    { "KAppCommand", &makeItem<KAppCommand> },
    { "KAutoHideListCommand", &makeItem<KAutoHideListCommand> },
    { "KRbDualVLayoutListCommand", &makeItem<KRbDualVLayoutListCommand> },
    { "KWorkspaceAppPanelCommand", &makeItem<KWorkspaceAppPanelCommand> },
    { "KxDocTemplateContainerCommand", &makeItem<KxDocTemplateContainerCommand> },
};

// Registers the host's classes when the library is loaded and removes them when it is unloaded.
struct HostCommandRegistration
{
    HostCommandRegistration()
    {
        for (const HostCommandClass &entry : kHostCommandClasses) {
            items.push_back(entry.make(QString::fromLatin1(entry.name)));
            KCommandFactory::registerCommand(items.back().get());
        }
    }
    ~HostCommandRegistration()
    {
        for (const auto &item : items)
            KCommandFactory::unregisterCommand(item.get());
    }
    std::vector<std::unique_ptr<KCommandFactoryItemBase>> items;
};
const HostCommandRegistration g_hostCommands;
} // namespace

bool KCommandFactory::registerCommand(KCommandFactoryItemBase *item)
{
    if (!item || item->className().isEmpty())
        return false;
    // The key outlives the item and may outlive the module that registered it: own its text
    // instead of sharing a literal of that module.
    QString key = item->className();
    key.detach();
    QList<KCommandFactoryItemBase *> &items = registry()[key];
    if (items.contains(item))
        return false;
    items.append(item);
    return true;
}

void KCommandFactory::unregisterCommand(KCommandFactoryItemBase *item)
{
    if (!item)
        return;
    auto &table = registry();
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.value().removeAll(item) > 0) {
            if (it.value().isEmpty())
                table.erase(it);
            return;
        }
    }
}

bool KCommandFactory::isRegistered(const QString &className)
{
    return registry().contains(className);
}

QStringList KCommandFactory::registeredClassNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

KCommand *KCommandFactory::createCommand(const QString &className, QObject *parent, QObject *host)
{
    const auto it = registry().constFind(className);
    if (it == registry().constEnd() || it.value().isEmpty())
        return nullptr;
    return it.value().last()->create(host, parent);
}
