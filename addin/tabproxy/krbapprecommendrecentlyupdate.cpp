/*
 * Puts the button of a launched app at the front of the current window's recently-used list.
 * appTriggered first makes sure that the list exists, having the tab builder create and lay out
 * the group if needed. It then reuses the command already registered under the app's id, or
 * creates one from the app's descriptor.
 */
#include "tabproxy/krbapprecommendrecentlyupdate.h"

#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendrecentapps.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabbuilder.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>

#include <QJsonArray>
#include <QJsonObject>

KRbAppRecommendRecentlyUpdate::KRbAppRecommendRecentlyUpdate(const KRbAppRecommendTabConfig &config,
                                                             KRbAppRecommendTabBuilder &builder)
    : m_config(config)
    , m_builder(builder)
{ }

void KRbAppRecommendRecentlyUpdate::appTriggered(const QString &appId)
{
    if (appId.isEmpty())
        return;
    KxMainWindow *mainWindow = rbtab::currentMainWindow();
    if (!mainWindow || !mainWindow->commands())
        return;
    KCommands *commands = mainWindow->commands();

    auto *recently
        = qobject_cast<KListCommand *>(commands->command(QLatin1String(rbtab::kRecentlyCmdId)));
    if (!recently) {
        // The new group starts from the stored recent apps and goes where the last build recorded
        // its place. Its first child is the list that the rest of the method works on.
        const QJsonArray recentApps = readRecentAppRecords(m_config.effectiveApps);
        KRbAppRecommendTabCommand *tabCmd = rbtab::findTabCommand(mainWindow);
        if (!tabCmd)
            return;
        KListCommand *groupCmd = m_builder.createRecentlyGroupCommand(recentApps, mainWindow);
        if (!groupCmd)
            return;
        tabCmd->insert(m_builder.result().recentlyInsertPos, groupCmd);
        recently = qobject_cast<KListCommand *>(groupCmd->childAt(0));
        if (!recently)
            return;
        m_builder.layOutRecently(recently);
    }

    // This is a copy, so the defaults filled in below do not reach the configuration. An unknown
    // app gives an empty object.
    QJsonObject descriptor = m_config.effectiveApps.value(appId).toObject();
    // The icon name stands in for a missing id: a descriptor with only icon "x" gets the id "x".
    if (!descriptor.contains(QStringLiteral("id")))
        descriptor.insert(QStringLiteral("id"), descriptor.value(QStringLiteral("icon")));
    const QString id = descriptor.value(QStringLiteral("id")).toString();

    if (KCommand *existing = id.isEmpty() ? nullptr : commands->command(id)) {
        const int index = recently->indexOf(existing);
        // Taken out before it is put back, so the list holds it once: A, B, C becomes C, A, B when
        // C is launched. The command has to survive the removal because it is inserted again right
        // after.
        if (index >= 0)
            recently->remove(index, false);
        recently->insert(0, existing);
        return;
    }

    // Defaults are added only for missing keys, so values from the configuration win. If the app
    // manager does not know the app, the text stays unset.
    if (!descriptor.contains(QStringLiteral("appId")))
        descriptor.insert(QStringLiteral("appId"), appId);
    if (!descriptor.contains(QStringLiteral("text"))) {
        KAppMgr *appMgr = KAppMgr::getInstance();
        if (KAppObj *app = appMgr ? appMgr->getApp(appId) : nullptr)
            descriptor.insert(QStringLiteral("text"), app->getAttribute(QStringLiteral("name")));
    }
    if (!descriptor.contains(QStringLiteral("type")))
        descriptor.insert(QStringLiteral("type"), QStringLiteral("KRecentlyAppWrapperCommand"));
    // When no command can be made, the list stays as it is.
    if (KCommand *command
        = m_builder.commands().createCommand(descriptor, mainWindow, QStringLiteral("recently"))) {
        recently->insert(0, command);
        // Commands are made hidden; the build shows what it places through their update.
        command->update();
    }
}
