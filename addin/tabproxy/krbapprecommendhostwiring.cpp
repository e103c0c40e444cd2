/*
 * Wires one proxy to the host's signals and sees to the recommendation tab of each window it is
 * handed. A window passes through attachMainWindow to attachHeaderBar, at once or when its header
 * bar reports ready, and from there its tab list goes to the proxy's own installTabCommand. The
 * free installTabCommand finds or makes the tab command and then connects its close action and the
 * header's tab switches. The proxy is the receiver of each connection, so Qt drops them when it is
 * destroyed.
 */
#include "tabproxy/krbapprecommendhostwiring.h"

#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/ikdocument.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/klitepellumcoremgr.h>

namespace rbtab {

// The application, the content service and the account are each fetched and tested on their own,
// so one that does not exist yet loses only its own signals while the rest still connect. Nothing
// here tries again later.
void connectHostSignals(KRbAppRecommendTabProxy *proxy)
{
    using Proxy = KRbAppRecommendTabProxy;
    if (KxApplication *app = KxApplication::instance()) {
        QObject::connect(app, &KApplication::mainWindowAdded, proxy, &Proxy::onMainWindowAdded,
                         Qt::UniqueConnection);
        QObject::connect(app, &KApplication::documentActivated, proxy, &Proxy::onDocumentActivated);
        if (KxAppCenterDelegate *delegate = app->getAppCenterDelegate()) {
            QObject::connect(delegate, &KxAppCenterDelegate::recRibbonDetected, proxy,
                             &Proxy::onRecRibbonDetected, Qt::UniqueConnection);
            QObject::connect(delegate, &KxAppCenterDelegate::appRecommendStatusChanged, proxy,
                             &Proxy::onAppRecommendStatusChanged, Qt::UniqueConnection);
        }
    }
    if (pellum::KLitePellumCoreMgr *contentService = pellum::KLitePellumCoreMgr::Instance()) {
        QObject::connect(contentService, &pellum::KLitePellumCoreMgr::sigPellumCoreInited, proxy,
                         &Proxy::onPellumCoreInited, Qt::UniqueConnection);
    }
    KCoreApplication *coreApp = KCoreApplication::instance();
    // Both account signals end in the same slot, so a change of the account info and a change of
    // the account list are handled alike.
    if (KAccountSdkProxy *account = coreApp ? coreApp->getAccountSDK() : nullptr) {
        QObject::connect(account, &KAccountSdkProxy::accountInfoReady, proxy,
                         &Proxy::onLoginStatusChanged, Qt::UniqueConnection);
        QObject::connect(account, &KAccountSdkProxy::accountListInfoChanged, proxy,
                         &Proxy::onLoginStatusChanged, Qt::UniqueConnection);
    }
}

void attachMainWindow(KxMainWindow *mainWindow, KRbAppRecommendTabProxy *proxy)
{
    if (!mainWindow || !proxy)
        return;
    if (KRbTabWidget *headerBar = mainWindow->headerBar()) {
        attachHeaderBar(headerBar, proxy);
        return;
    }
    QObject::connect(mainWindow, &KMainWindow::headerBarReady, proxy,
                     &KRbAppRecommendTabProxy::onHeaderBarReady);
}

void attachHeaderBar(KRbTabWidget *headerBar, KRbAppRecommendTabProxy *proxy)
{
    KxApplication *app = KxApplication::instance();
    if (!headerBar || !app)
        return;
    // Only the header bar is passed in, so its window is looked up here; a bar that belongs to no
    // main window is ignored.
    if (KxMainWindow *window = app->findRelativeMainWindowX(headerBar))
        proxy->installTabCommand(window, headerBar->tabListCommand());
}

void installTabCommand(KxMainWindow *mainWindow, KListCommand *headerList,
                       KRbAppRecommendTabProxy *proxy)
{
    if (!mainWindow || !headerList || !mainWindow->commands() || !proxy)
        return;
    KRbAppRecommendTabCommand *tabCmd = findTabCommand(mainWindow);
    if (!tabCmd) {
        // The id taken by a command of another class: the window gets no tab.
        if (mainWindow->commands()->command(QLatin1String(kTabCmdId)))
            return;
        tabCmd = new KRbAppRecommendTabCommand(mainWindow, mainWindow);
        // Registration is what lets a later findTabCommand see this tab; without it a second call
        // would append another one.
        mainWindow->commands()->addCommand(idOf(tabCmd), tabCmd);
        headerList->append(tabCmd);
    }
    // The tab command outlives its proxy: a proxy made after a state transfer or process exit
    // and a new load finds the tab of the one before and takes over its signals, once.
    QObject::connect(tabCmd, &KRbAppRecommendTabCommand::sigClose, proxy,
                     &KRbAppRecommendTabProxy::onCloseCurrentRec, Qt::UniqueConnection);
    // The window may still be without a header bar here; then only the close action is connected.
    if (KRbTabWidget *headerBar = mainWindow->headerBar())
        QObject::connect(headerBar, &KRbTabWidget::categoryChanged, proxy,
                         &KRbAppRecommendTabProxy::onSwitchTab, Qt::UniqueConnection);
}

} // namespace rbtab
