/*
 * Runs a stored callable when the command is triggered; without one a trigger does nothing.
 */
#include <corva/kapicommand.h>

KApiCommand::KApiCommand(QObject *host, QObject *parent)
    : KTriggerCommand(host, parent)
{ }

void KApiCommand::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

bool KApiCommand::hasHandler() const
{
    return bool(m_handler);
}

KCommand *KApiCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KApiCommand(host, parent);
    copyProperties(copy);
    // The handler is a plain member, not a Qt property, so the clone needs it assigned separately.
    copy->m_handler = m_handler;
    return copy;
}

void KApiCommand::onTriggered()
{
    if (m_handler)
        m_handler(this);
}
