#include "commands/kappbuttontexts.h"

#include <corva/kcommand.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>

QString KAppButtonTexts::accessibleName(const KCommand *cmd)
{
    if (!cmd)
        return QString();
    if (!cmd->text().trimmed().isEmpty())
        return cmd->text();
    const QString appId = cmd->property("appId").toString();
    if (KAppMgr *mgr = KAppMgr::getInstance()) {
        if (KAppObj *app = appId.isEmpty() ? nullptr : mgr->getApp(appId)) {
            if (!app->name().trimmed().isEmpty())
                return app->name();
        }
    }
    const QString id = cmd->property("id").toString();
    if (!id.isEmpty())
        return id;
    if (!appId.isEmpty())
        return appId;
    return QString::fromLatin1(cmd->metaObject()->className());
}

QString KAppButtonTexts::accessibleDescription(const KCommand *cmd)
{
    if (!cmd)
        return QString();
    if (!cmd->detail().trimmed().isEmpty())
        return cmd->detail();
    return cmd->property("tipTitle").toString();
}
