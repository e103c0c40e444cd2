#include "entry/vezuzedorudedcommandfactoryitem.h"

#include <QtDebug>

VEzuZedorudedCommandFactoryItem::VEzuZedorudedCommandFactoryItem(const QString &commandClassName,
                                                                 const char *windowClassName,
                                                                 Creator creator)
    : KCommandFactoryItemBase(commandClassName)
    , m_windowClassName(windowClassName)
    , m_creator(creator)
{ }

QByteArray VEzuZedorudedCommandFactoryItem::windowClassName() const
{
    return m_windowClassName;
}

KCommand *VEzuZedorudedCommandFactoryItem::create(QObject *host, QObject *parent)
{
    if (!m_creator || !isHostOfClass(host, m_windowClassName.constData())) {
        qWarning().noquote() << className() << "need a host"
                             << QString::fromLatin1(m_windowClassName);
        return nullptr;
    }
    return m_creator(host, parent);
}
