#include "commands/kapppanelwrappercommand.h"

#include "commands/kwrappertarget.h"

#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kapppropertyparser.h>

#include <QJsonValue>
#include <QVariantMap>

KAppPanelWrapperCommand::KAppPanelWrapperCommand(QObject *host, QObject *parent)
    : KAppPanelCommand(host, parent)
    , m_mainWindow(qobject_cast<KxMainWindow *>(host))
{
    setVisible(false);
}

KAppPanelWrapperCommand::~KAppPanelWrapperCommand()
{
    releaseCreatedWrapperTarget(m_target, m_ownsTarget);
}

QJsonObject KAppPanelWrapperCommand::targetCmd() const
{
    return m_targetCmd;
}

void KAppPanelWrapperCommand::setTargetCmd(const QJsonObject &targetCmd)
{
    m_targetCmd = targetCmd;
}

QVariant KAppPanelWrapperCommand::targetCmdProperty() const
{
    return QVariant(m_targetCmd);
}

void KAppPanelWrapperCommand::setTargetCmdProperty(const QVariant &targetCmd)
{
    // The tab building puts the entry's object on the command with the property parser, which
    // gives a variant map; code may hand the JSON object itself.
    m_targetCmd = wrapperTargetDescription(targetCmd);
}

KCommand *KAppPanelWrapperCommand::target() const
{
    return m_target.data();
}

void KAppPanelWrapperCommand::resolveTarget()
{
    if (m_target)
        return;
    bool created = false;
    KCommand *found = findOrCreateWrapperTarget(m_mainWindow, m_targetCmd, &created);
    if (!found)
        return;
    // A description naming this wrapper, or a wrapper that stands in for it, would make
    // update() and trigger() call each other without end.
    if (leadsBackHere(found)) {
        releaseCreatedWrapperTarget(found, created);
        return;
    }
    m_target = found;
    m_ownsTarget = created;

    // The wrapper's configuration and caption travel to the target. Its enabled state and
    // checked hint do not: the wrapper mirrors those from the target, and host commands do not
    // recompute them in update(), so a disabled host command would be switched on by the
    // wrapper standing in for it.
    const bool enabled = found->isEnabled();
    const bool checked = found->checkedHint();
    copyProperties(found);
    found->setEnabled(enabled);
    found->setCheckedHint(checked);
    KAppPropertyParser(QVariant(m_targetCmd)).parseProperties(found);
    found->setVisible(true);
    found->update();
}

bool KAppPanelWrapperCommand::leadsBackHere(const KCommand *candidate) const
{
    // The chain is finite: every link was made here, and the link that would close a loop is
    // refused.
    for (const KCommand *cmd = candidate; cmd;) {
        if (cmd == this)
            return true;
        const auto *wrapper = qobject_cast<const KAppPanelWrapperCommand *>(cmd);
        cmd = wrapper ? wrapper->target() : nullptr;
    }
    return false;
}

void KAppPanelWrapperCommand::update()
{
    if (!m_target)
        resolveTarget();
    if (!m_target) {
        setVisible(false);
    } else {
        m_target->update();
        setEnabled(m_target->isEnabled());
        setVisible(m_target->isVisible());
        setCheckedHint(m_target->checkedHint());
    }
    KAppCommand::update();
}

bool KAppPanelWrapperCommand::isTriggerable() const
{
    return m_target && m_target->isEnabled() && m_target->isVisible();
}

KCommand *KAppPanelWrapperCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KAppPanelWrapperCommand(host, parent);
    copyProperties(copy);
    copy->setTargetCmd(m_targetCmd);
    return copy;
}

void KAppPanelWrapperCommand::onTriggered()
{
    if (m_target)
        m_target->trigger();
}
