/*
 * On a click, finds the recommendation tab's command by name in the main window that hosts this
 * command, has it close the tab and then posts a usage event. Where the host is not a main window
 * or the tab's command is not found, the click ends early and posts nothing.
 */
#include "commands/krbapprecommendclosecommand.h"

#include "commands/krbappactionbutton.h"
#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendusage.h"
#include "look/kaddinlook.h"

#include <corva/kcommands.h>
#include <corva/kxmainwindow.h>

KRbAppRecommendCloseCommand::KRbAppRecommendCloseCommand(QObject *host, QObject *parent)
    : KTriggerCommand(host, parent)
{
    setText(tr("Close"));
    KAddinLook::followSkinIcon(this, QStringLiteral("apprecommendrbtab_close"));
    setNeedLogin(false);
}

QWidget *KRbAppRecommendCloseCommand::createPocketWidget(QWidget *parent)
{
    return KRbAppActionButton::create(this, tr("Hides the recommendation tab of this window"),
                                      parent);
}

void KRbAppRecommendCloseCommand::onTriggered()
{
    auto *mainWindow = qobject_cast<KxMainWindow *>(host());
    if (!mainWindow || !mainWindow->commands())
        return;
    // The cast also gives null for a command of another class under this name, so closeTab is
    // reached with the right type or not at all.
    auto *tab = qobject_cast<KRbAppRecommendTabCommand *>(
        mainWindow->commands()->command(QStringLiteral("KRbAppRecommendCmd")));
    if (!tab)
        return;
    tab->closeTab();

    KRbAppRecommendEvent event;
    event.insert(QStringLiteral("action"), QStringLiteral("click"));
    event.insert(QStringLiteral("page"), QStringLiteral("component"));
    event.insert(QStringLiteral("module"), QStringLiteral("one off"));
    postRecommendTabEvent(event);
}
