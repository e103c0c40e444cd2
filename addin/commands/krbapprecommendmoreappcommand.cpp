/*
 * Offers an entry that launches one app, known by m_appId, from the app catalog. The command
 * starts hidden and waits for the catalog, then looks the app up and shows itself. A click posts a
 * usage event and passes the app to the catalog's runner together with a context naming the main
 * window. The app found at load time is the one a later click runs.
 */
#include "commands/krbapprecommendmoreappcommand.h"

#include "commands/krbappactionbutton.h"
#include "engagement/krbapprecommendusage.h"
#include "look/kaddinlook.h"

#include <corva/kxmainwindow.h>
#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapprunner.h>

#include <QSharedPointer>
#include <QTimer>

KRbAppRecommendMoreAppCommand::KRbAppRecommendMoreAppCommand(QObject *host, QObject *parent)
    : KTriggerCommand(host, parent)
{
    setText(tr("More App"));
    KAddinLook::followSkinIcon(this, QStringLiteral("apprecommendrbtab_more"));
    setNeedLogin(false);

    // Hidden until the catalog is there; a loaded catalog shows it from the event loop, once the
    // code that created it has placed it.
    setVisible(false);
    KAppMgr *mgr = KAppMgr::getInstance();
    if (mgr && mgr->isLoaded()) {
        // The timer is tied to this command, so nothing is called if the command is destroyed
        // before the event loop gets to it.
        QTimer::singleShot(0, this, &KRbAppRecommendMoreAppCommand::onAppMgrLoadFinished);
    } else {
        if (mgr)
            connect(mgr, &KAppMgr::loadFinished, this,
                    &KRbAppRecommendMoreAppCommand::onAppMgrLoadFinished, Qt::UniqueConnection);
    }
}

// Visibility is part of the test because the command is hidden until the catalog has loaded; being
// enabled is not enough.
bool KRbAppRecommendMoreAppCommand::isTriggerable() const
{
    return isEnabled() && isVisible();
}

KAppObj *KRbAppRecommendMoreAppCommand::app() const
{
    return m_app.data();
}

QString KRbAppRecommendMoreAppCommand::appId() const
{
    return m_appId;
}

void KRbAppRecommendMoreAppCommand::onAppMgrLoadFinished()
{
    // Looked up while there is no app yet, so a repeated load signal keeps the one already found
    // and retries a lookup that gave nothing.
    if (!m_app) {
        if (KAppMgr *mgr = KAppMgr::getInstance())
            m_app = mgr->getApp(m_appId);
    }
    setVisible(true);
}

QWidget *KRbAppRecommendMoreAppCommand::createPocketWidget(QWidget *parent)
{
    return KRbAppActionButton::create(this, tr("Opens the app market for more apps"), parent);
}

void KRbAppRecommendMoreAppCommand::onTriggered()
{
    auto *mainWindow = qobject_cast<KxMainWindow *>(host());
    if (!mainWindow)
        return;
    KRbAppRecommendEvent event;
    event.insert(QStringLiteral("action"), QStringLiteral("click"));
    event.insert(QStringLiteral("page"), QStringLiteral("component"));
    event.insert(QStringLiteral("module"), QStringLiteral("tomarket"));
    // Reported ahead of the launch, so the event counts the click and not a successful start.
    postRecommendTabEvent(event);
    runMoreApps(mainWindow);
}

void KRbAppRecommendMoreAppCommand::runMoreApps(KxMainWindow *mainWindow)
{
    KAppMgr *mgr = KAppMgr::getInstance();
    KAppRunner *runner = mgr ? mgr->getAppRunner() : nullptr;
    // Needs both the app and a runner; lacking either, it returns before a context is made.
    if (!m_app || !runner)
        return;
    QSharedPointer<KAppContext> context(new KAppContext(nullptr));
    context->setLaunchMode(1);
    // Read at the time of the click, so a source set after construction still counts; an unset one
    // gives an empty string.
    context->setSource(property("src").toString());
    context->setMainWindow(mainWindow);
    runner->runApp(m_app->appId(), context, QSharedPointer<QObject>(), false);
}
