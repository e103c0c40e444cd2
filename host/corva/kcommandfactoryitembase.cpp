/*
 * Stores the name a command class is registered under and checks hosts by class name.
 */
#include <corva/kcommandfactoryitembase.h>

#include <QObject>

KCommandFactoryItemBase::KCommandFactoryItemBase(const QString &commandClassName)
    : m_className(commandClassName)
{ }

KCommandFactoryItemBase::~KCommandFactoryItemBase() = default;

QString KCommandFactoryItemBase::className() const
{
    return m_className;
}

bool KCommandFactoryItemBase::isHostOfClass(const QObject *host, const char *windowClassName)
{
    // inherits() goes by meta-objects, so a window class without Q_OBJECT only matches under the
    // names of its bases.
    return host && windowClassName && host->inherits(windowClassName);
}
