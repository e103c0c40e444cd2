#include "groups/ksolutionappwrappercommand.h"

#include <corva/kxmainwindow.h>

KSolutionAppWrapperCommand::KSolutionAppWrapperCommand(QObject *host, QObject *parent)
    : KAppCommand(host, parent)
    , m_mainWindow(qobject_cast<KxMainWindow *>(host))
{
    setVisible(false);
}

KSolutionAppWrapperCommand::~KSolutionAppWrapperCommand() = default;

QJsonObject KSolutionAppWrapperCommand::targetCmd() const
{
    return m_targetCmd;
}

void KSolutionAppWrapperCommand::setTargetCmd(const QJsonObject &description)
{
    m_targetCmd = description;
}

KCommand *KSolutionAppWrapperCommand::target() const
{
    return m_target;
}

bool KSolutionAppWrapperCommand::isTriggerable() const
{
    return true;
}

void KSolutionAppWrapperCommand::update()
{
    if (!m_target)
        resolveTarget();
    KAppCommand::update();
}

KCommand *KSolutionAppWrapperCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KSolutionAppWrapperCommand(host, parent);
    copyProperties(copy);
    return copy;
}

QWidget *KSolutionAppWrapperCommand::createPocketWidget(QWidget *parent)
{
    return KAppCommand::createPocketWidget(parent);
}

void KSolutionAppWrapperCommand::onTriggered()
{
    KAppCommand::onTriggered();
    emit appTriggered(appId());
}

void KSolutionAppWrapperCommand::resolveTarget() { }
