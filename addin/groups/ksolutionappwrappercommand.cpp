#include "groups/ksolutionappwrappercommand.h"

#include "commands/kapppanelwrappercommand.h"
#include "commands/kwrappertarget.h"
#include "groups/ksolutionappwrapperwidget.h"

#include <corva/kxmainwindow.h>
#include <corvalite/kapppropertyparser.h>

#include <QScopedValueRollback>

KSolutionAppWrapperCommand::KSolutionAppWrapperCommand(QObject *host, QObject *parent)
    : KAppCommand(host, parent)
    , m_mainWindow(qobject_cast<KxMainWindow *>(host))
{
    setVisible(false);
}

KSolutionAppWrapperCommand::~KSolutionAppWrapperCommand() = default;

QJsonObject KSolutionAppWrapperCommand::targetCmd() const
{
    return m_target.description();
}

void KSolutionAppWrapperCommand::setTargetCmd(const QJsonObject &description)
{
    m_target.setDescription(description);
}

QVariant KSolutionAppWrapperCommand::targetCmdProperty() const
{
    return QVariant(m_target.description());
}

void KSolutionAppWrapperCommand::setTargetCmdProperty(const QVariant &description)
{
    m_target.setDescription(description);
}

KCommand *KSolutionAppWrapperCommand::target() const
{
    return m_target.command();
}

bool KSolutionAppWrapperCommand::isTriggerable() const
{
    return true;
}

void KSolutionAppWrapperCommand::update()
{
    if (!target())
        resolveTarget();
    KAppCommand::update();
}

KCommand *KSolutionAppWrapperCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KSolutionAppWrapperCommand(host, parent);
    copyProperties(copy);
    copy->setTargetCmd(m_target.description());
    return copy;
}

QWidget *KSolutionAppWrapperCommand::createPocketWidget(QWidget *parent)
{
    auto *button = new KSolutionAppWrapperWidget(parent);
    button->bindCommand(this);
    return button;
}

void KSolutionAppWrapperCommand::onTriggered()
{
    if (target()) {
        // Wrappers of other kinds may close a chain back onto this one; the trigger that comes
        // round again stops here.
        if (m_forwarding)
            return;
        const QScopedValueRollback<bool> forwarding(m_forwarding, true);
        target()->trigger();
        return;
    }
    KAppCommand::onTriggered();
    emit appTriggered(appId());
}

void KSolutionAppWrapperCommand::resolveTarget()
{
    // A description naming this wrapper, or a wrapper standing in for it, would make update()
    // and trigger() call each other without end.
    KCommand *found = m_target.resolve(
        m_mainWindow, [this](const KCommand *candidate) { return leadsBackHere(candidate); });
    if (!found)
        return;
    copyProperties(found);
    KAppPropertyParser(QVariant(m_target.description())).parseProperties(found);
    found->setVisible(true);
    found->update();
}

bool KSolutionAppWrapperCommand::leadsBackHere(const KCommand *candidate) const
{
    // The chain is finite: every link was made here, and the link that would close a loop is
    // refused.
    for (const KCommand *cmd = candidate; cmd;) {
        if (cmd == this)
            return true;
        if (const auto *wrapper = qobject_cast<const KSolutionAppWrapperCommand *>(cmd))
            cmd = wrapper->target();
        else if (const auto *panel = qobject_cast<const KAppPanelWrapperCommand *>(cmd))
            cmd = panel->target();
        else
            cmd = nullptr;
    }
    return false;
}
