#pragma once

#include <QList>

class VEzuZedorudedCommandFactoryItem;

// Registers the add-in's command classes with the host's command factory while the module is
// loaded: one static instance in the module does it at load and undoes it at unload.
// The rows live in vezuzedorudedcommandregistrar.cpp (commandTable()).
class VEzuZedorudedCommandRegistrar
{
public:
    VEzuZedorudedCommandRegistrar();
    ~VEzuZedorudedCommandRegistrar();

    VEzuZedorudedCommandRegistrar(const VEzuZedorudedCommandRegistrar &) = delete;
    VEzuZedorudedCommandRegistrar &operator=(const VEzuZedorudedCommandRegistrar &) = delete;

    // The items registered by the module's instance (for inspection).
    static QList<const VEzuZedorudedCommandFactoryItem *> registeredItems();

private:
    QList<VEzuZedorudedCommandFactoryItem *> m_items;
};
