#include "commands/kapppanelwrappercommand.h"

#include "commands/kwrappertarget.h"

#include <corva/kxmainwindow.h>
#include <corvalite/kapppropertyparser.h>

#include <QVariantMap>

KAppPanelWrapperCommand::KAppPanelWrapperCommand(QObject *host, QObject *parent)
    : KAppPanelCommand(host, parent)
    , m_mainWindow(qobject_cast<KxMainWindow *>(host))
{
    setVisible(false);
}

KAppPanelWrapperCommand::~KAppPanelWrapperCommand() = default;

QJsonObject KAppPanelWrapperCommand::targetCmd() const
{
    return m_target.description();
}

void KAppPanelWrapperCommand::setTargetCmd(const QJsonObject &targetCmd)
{
    m_target.setDescription(targetCmd);
}

QVariant KAppPanelWrapperCommand::targetCmdProperty() const
{
    return QVariant(m_target.description());
}

void KAppPanelWrapperCommand::setTargetCmdProperty(const QVariant &targetCmd)
{
    // The tab building puts the entry's object on the command with the property parser, which
    // gives a variant map; code may hand the JSON object itself.
    m_target.setDescription(targetCmd);
}

KCommand *KAppPanelWrapperCommand::target() const
{
    return m_target.command();
}

void KAppPanelWrapperCommand::resolveTarget()
{
    // A description naming this wrapper, or a wrapper that stands in for it, would make
    // update() and trigger() call each other without end.
    KCommand *found = m_target.resolve(
        m_mainWindow, [this](const KCommand *candidate) { return leadsBackHere(candidate); });
    if (!found)
        return;

    // The wrapper's configuration and caption travel to the target. Its enabled state and
    // checked hint do not: the wrapper mirrors those from the target, and host commands do not
    // recompute them in update(), so a disabled host command would be switched on by the
    // wrapper standing in for it.
    const bool enabled = found->isEnabled();
    const bool checked = found->checkedHint();
    copyProperties(found);
    found->setEnabled(enabled);
    found->setCheckedHint(checked);
    KAppPropertyParser(QVariant(m_target.description())).parseProperties(found);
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
    if (!target())
        resolveTarget();
    if (!target()) {
        setVisible(false);
    } else {
        target()->update();
        setEnabled(target()->isEnabled());
        setVisible(target()->isVisible());
        setCheckedHint(target()->checkedHint());
    }
    KAppCommand::update();
}

bool KAppPanelWrapperCommand::isTriggerable() const
{
    return target() && target()->isEnabled() && target()->isVisible();
}

KCommand *KAppPanelWrapperCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KAppPanelWrapperCommand(host, parent);
    copyProperties(copy);
    copy->setTargetCmd(m_target.description());
    return copy;
}

void KAppPanelWrapperCommand::onTriggered()
{
    if (target())
        target()->trigger();
}
