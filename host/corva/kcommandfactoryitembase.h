#pragma once

#include <corva/corva_global.h>

#include <QString>

class KCommand;
class QObject;

// One registrable command class of the command factory.
class CORVA_EXPORT KCommandFactoryItemBase
{
public:
    explicit KCommandFactoryItemBase(const QString &commandClassName);
    virtual ~KCommandFactoryItemBase();

    QString className() const;
    // A new command for host with parent, or null when this class cannot serve that host.
    virtual KCommand *create(QObject *host, QObject *parent) = 0;

    // Whether host is an object of the window class (or a subclass of it), by Qt meta-object
    // inheritance; null never is.
    static bool isHostOfClass(const QObject *host, const char *windowClassName);

private:
    QString m_className;
};

// A factory item for a command class that serves any host.
template<class Command> class KCommandFactoryItem : public KCommandFactoryItemBase
{
public:
    using KCommandFactoryItemBase::KCommandFactoryItemBase;
    KCommand *create(QObject *host, QObject *parent) override { return new Command(host, parent); }
};
