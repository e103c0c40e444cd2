#include "entry/vezuzedorudedcommandfactoryitem.h"

#include "entry/vezuzedorudedmodulepin.h"

#include <QLoggingCategory>

namespace {
// A command asked for on a host of the wrong class is its caller's fault: a developer
// diagnostic, not a line of the host log.
Q_LOGGING_CATEGORY(lcFactory, "vezuzedoruded.factory", QtWarningMsg)
} // namespace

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
        qCWarning(lcFactory).noquote()
            << className() << "need a host" << QString::fromLatin1(m_windowClassName);
        return nullptr;
    }
    // A host may build the add-in's commands without ever sending it a message.
    vezuzedoruded::pinModule();
    return m_creator(host, parent);
}
