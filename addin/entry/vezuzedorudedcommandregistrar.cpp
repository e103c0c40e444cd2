/*
 * Registers the add-in's command classes with the host's command factory while the module is
 * loaded. The static registrar walks the command table in its constructor, makes one factory item
 * per row and keeps those the factory accepts. Its destructor takes them back out, and
 * registeredItems() lists them in between.
 */
#include "entry/vezuzedorudedcommandregistrar.h"

#include "commands/kapppanelcommand.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppanelwrappercommand.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "entry/vezuzedorudedcommandfactoryitem.h"
#include "groups/krecentlyappwrappercommand.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"

#include <corva/kcommandfactory.h>

// Command classes: add the header of a class here and its row to commandTable() below.

namespace {

struct CommandRow
{
    const char *commandClass;
    const char *windowClass; // the host window class the command needs
    VEzuZedorudedCommandFactoryItem::Creator creator;
};

// One row per command class: its name, the window class it needs and how it is made.
const CommandRow *commandTable(int *count)
{
    // Static, because the caller uses the returned pointer after this function has ended.
    static const CommandRow rows[] = {
        { "KAppPanelCommand", "KMainWindow", &createVEzuZedorudedCommand<KAppPanelCommand> },
        { "KRecentlyAppWrapperCommand", "KxMainWindow",
          &createVEzuZedorudedCommand<KRecentlyAppWrapperCommand> },
        { "VEzuZedorudedRecentlyCommand", "KMainWindow",
          &createVEzuZedorudedCommand<VEzuZedorudedRecentlyCommand> },
        { "KAppPanelTipCommand", "KMainWindow", &createVEzuZedorudedCommand<KAppPanelTipCommand> },
        { "KRbAppRecommendLayoutListCommand", "KMainWindow",
          &createVEzuZedorudedCommand<KRbAppRecommendLayoutListCommand> },
        { "KAppPanelWrapperCommand", "KxMainWindow",
          &createVEzuZedorudedCommand<KAppPanelWrapperCommand> },
        { "VEzuZedorudedVerticalSolutionCommand", "KMainWindow",
          &createVEzuZedorudedCommand<VEzuZedorudedVerticalSolutionCommand> },
        { "KSolutionAppWrapperCommand", "KxMainWindow",
          &createVEzuZedorudedCommand<KSolutionAppWrapperCommand> },
        { nullptr, nullptr, nullptr }, // end marker
    };
    *count = int(sizeof(rows) / sizeof(rows[0])) - 1;
    // The count leaves out the end marker: nine rows give 8.
    return rows;
}

// Initialised with a constant, so it is already null when the constructor of g_registrar tests it.
const VEzuZedorudedCommandRegistrar *g_instance = nullptr;

// The module's own registrar: built when the module is loaded, destroyed when it is unloaded.
const VEzuZedorudedCommandRegistrar g_registrar;

} // namespace

VEzuZedorudedCommandRegistrar::VEzuZedorudedCommandRegistrar()
{
    int count = 0;
    const CommandRow *rows = commandTable(&count);
    for (int i = 0; i < count; ++i) {
        auto *item = new VEzuZedorudedCommandFactoryItem(QString::fromLatin1(rows[i].commandClass),
                                                         rows[i].windowClass, rows[i].creator);
        // m_items holds only accepted items, which the registrar owns until its destructor. A
        // refused item is deleted at once and never needs unregistering.
        if (KCommandFactory::registerCommand(item))
            m_items.append(item);
        else
            delete item;
    }
    // The first registrar stays the one registeredItems() reports; a further one would not replace
    // it.
    if (!g_instance)
        g_instance = this;
}

VEzuZedorudedCommandRegistrar::~VEzuZedorudedCommandRegistrar()
{
    for (VEzuZedorudedCommandFactoryItem *item : qAsConst(m_items)) {
        // Unregistering has to come before the delete, or the factory would be left with a pointer
        // to a destroyed item.
        KCommandFactory::unregisterCommand(item);
        delete item;
    }
    m_items.clear();
    if (g_instance == this)
        g_instance = nullptr;
}

// The pointers stay owned by the registrar and are valid only while it lives. Without a registrar
// the list is empty.
QList<const VEzuZedorudedCommandFactoryItem *> VEzuZedorudedCommandRegistrar::registeredItems()
{
    QList<const VEzuZedorudedCommandFactoryItem *> items;
    if (g_instance) {
        for (VEzuZedorudedCommandFactoryItem *item : g_instance->m_items)
            items.append(item);
    }
    return items;
}
