/*
 * Ties a command to an app through the "appId" property. The app is looked up again for each
 * update and each fallback icon, so no app pointer is kept that could go stale. A trigger passes
 * only the id and a fresh context to the runner.
 */
#include <corva/kappcommand.h>
#include <corva/kappskin.h>
#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapprunner.h>

#include <QVariant>
#include <QWidget>

namespace {
KAppObj *appOf(const KAppCommand *command)
{
    const QString id = command->appId();
    KAppMgr *manager = KAppMgr::getInstance();
    return id.isEmpty() || !manager ? nullptr : manager->getApp(id);
}
} // namespace

KAppCommand::KAppCommand(QObject *host, QObject *parent)
    : KTriggerCommand(host, parent)
{ }

QString KAppCommand::appId() const
{
    return property("appId").toString();
}

void KAppCommand::setAppId(const QString &appId)
{
    setProperty("appId", appId);
    emit changed();
}

QIcon KAppCommand::icon() const
{
    QIcon own = KTriggerCommand::icon();
    if (!own.isNull() || !property("enableAppIcon").toBool())
        return own;
    KAppObj *app = appOf(this);
    KAppSkin *skin = KAppSkin::current();
    if (!app || !skin)
        return own;
    return skin->loadIcon(app->getAttribute(QStringLiteral("icon")));
}

void KAppCommand::update()
{
    if (appId().isEmpty())
        return;
    KAppObj *app = appOf(this);
    // Without an app manager the lookup is null too, which hides and disables the command.
    setVisible(app != nullptr);
    setEnabled(app && app->isAvailable());
}

KCommand *KAppCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KAppCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void KAppCommand::onTriggered()
{
    KAppMgr *manager = KAppMgr::getInstance();
    KAppRunner *runner = manager ? manager->getAppRunner() : nullptr;
    if (!runner || appId().isEmpty())
        return;
    // Shared ownership lets the context outlive this call if the runner holds on to it.
    QSharedPointer<KAppContext> context(new KAppContext);
    const QString from = property("from").toString();
    const QString source = property("src").toString();
    // A command placed by a recommendation surface carries "from"; that is launch mode 1.
    context->setLaunchMode(from.isEmpty() ? 0 : 1);
    // With "from" set to "tab" and no "src", the mode is 1 and the source "tab"; with only "src"
    // set to "x", the mode is 0 and the source "x".
    context->setSource(source.isEmpty() ? from : source);
    // The cast gives null when the host is not a widget.
    context->setMainWindow(qobject_cast<QWidget *>(host()));
    runner->runApp(appId(), context);
}
