#pragma once

#include <corva/corva_global.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class KCommand;

// A main window's command table: commands by id. The table does not own its commands; a
// destroyed command leaves it on its own.
class CORVA_EXPORT KCommands : public QObject
{
    Q_OBJECT
public:
    explicit KCommands(QObject *parent = nullptr);
    ~KCommands() override;

    // Null when absent.
    KCommand *command(const QString &id) const;
    // Registers command under id, replacing an earlier command of that id (a rebuilt command
    // takes the place of its predecessor). False for an empty id or a null command.
    bool addCommand(const QString &id, KCommand *command);
    // Removes the entry; the command itself stays.
    bool removeCommand(const QString &id);
    bool contains(const QString &id) const;
    QStringList ids() const;
    int count() const;

Q_SIGNALS:
    void commandAdded(const QString &id, KCommand *command);

private:
    QHash<QString, QPointer<KCommand>> m_commands;
};
