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
    if (!mainWindow || !headerList || !mainWindow->commands()
        || mainWindow->commands()->command(QLatin1String(kTabCmdId)))
        return;
    auto *tabCmd = new KRbAppRecommendTabCommand(mainWindow, mainWindow);
    QObject::connect(tabCmd, &KRbAppRecommendTabCommand::sigClose, proxy,
                     &KRbAppRecommendTabProxy::onCloseCurrentRec);
    mainWindow->commands()->addCommand(idOf(tabCmd), tabCmd);
    headerList->append(tabCmd);
    if (KRbTabWidget *headerBar = mainWindow->headerBar())
        QObject::connect(headerBar, &KRbTabWidget::categoryChanged, proxy,
                         &KRbAppRecommendTabProxy::onSwitchTab);
}

} // namespace rbtab
