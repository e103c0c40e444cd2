#include "tabproxy/krbapprecommendwindowwiring.h"

#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>

namespace rbtab {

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
        mainWindow->commands()->addCommand(idOf(tabCmd), tabCmd);
        headerList->append(tabCmd);
    }
    // The tab command outlives its proxy: a proxy made after a state transfer or process exit
    // and a new load finds the tab of the one before and takes over its signals, once.
    QObject::connect(tabCmd, &KRbAppRecommendTabCommand::sigClose, proxy,
                     &KRbAppRecommendTabProxy::onCloseCurrentRec, Qt::UniqueConnection);
    if (KRbTabWidget *headerBar = mainWindow->headerBar())
        QObject::connect(headerBar, &KRbTabWidget::categoryChanged, proxy,
                         &KRbAppRecommendTabProxy::onSwitchTab, Qt::UniqueConnection);
}

} // namespace rbtab
