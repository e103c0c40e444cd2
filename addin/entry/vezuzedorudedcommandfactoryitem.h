#pragma once

#include <corva/kcommandfactoryitembase.h>

#include <QByteArray>

class KCommand;
class QObject;

// A factory item for one of the add-in's command classes: it builds the command only for a host
// window of the class the command needs.
class VEzuZedorudedCommandFactoryItem : public KCommandFactoryItemBase
{
public:
    using Creator = KCommand *(*)(QObject *host, QObject *parent);

    VEzuZedorudedCommandFactoryItem(const QString &commandClassName, const char *windowClassName,
                                    Creator creator);

    QByteArray windowClassName() const;
    KCommand *create(QObject *host, QObject *parent) override;

private:
    QByteArray m_windowClassName;
    Creator m_creator;
};

// The usual creator: Command(host, parent).
template<class Command> KCommand *createVEzuZedorudedCommand(QObject *host, QObject *parent)
{
    return new Command(host, parent);
}
