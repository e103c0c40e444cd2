#pragma once

#include <QString>

#include <functional>

class KxMainWindow;
class QObject;

// The host's own ribbon of the demo: the commands that record entries of type "command" and
// wrapper targets may name, in the tabs Home, Insert and Workspace in front of the add-in's tab.
class KDemoHostTabs
{
public:
    // Adds the commands to the window's command table and the tabs to its header bar;
    // onTriggered hears the id of a triggered command for as long as context lives.
    static void install(KxMainWindow *window, QObject *context,
                        const std::function<void(const QString &id)> &onTriggered);
};
