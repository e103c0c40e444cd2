#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

class KCommand;
class KMainWindow;

// The tab dump: for every main window the tabs of its header bar (the host's and the add-in's)
// with their children in order, each child with its class, id, type, text, state, every
// dynamic property and its own children. Record authors read it to see what a record built.
class KDemoTabDumper
{
public:
    static QJsonObject dumpApplication();
    static QJsonObject dumpWindow(KMainWindow *window, int index);
    static QJsonObject dumpTab(KCommand *tab, bool current);
    static QJsonValue dumpCommand(const KCommand *command, int depth = 0);

    // A property value as JSON: JSON types as they are, maps and lists recursively, other
    // values as their text, and a type name in angle brackets when there is no text.
    static QJsonValue toJson(const QVariant &value, int depth = 0);

    // Writes the dump to path through a temporary file, so a reader never sees half of it.
    static bool write(const QString &path, QString *error);
};
