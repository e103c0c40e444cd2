#pragma once

class KListCommand;
class KRbAppRecommendTabProxy;
class KRbTabWidget;
class KxMainWindow;

// Connects the proxy to the host: the application's windows and documents, the recommendation
// delegate, the content service and the account; and puts the recommendation tab command into
// the header bar of each main window, attached to the proxy so that the user's close action and
// the header's tab switches reach it.
namespace rbtab {

void connectHostSignals(KRbAppRecommendTabProxy *proxy);

// A window without header bar yet is attached when its header bar is ready.
void attachMainWindow(KxMainWindow *mainWindow, KRbAppRecommendTabProxy *proxy);
void attachHeaderBar(KRbTabWidget *headerBar, KRbAppRecommendTabProxy *proxy);
void installTabCommand(KxMainWindow *mainWindow, KListCommand *headerList,
                       KRbAppRecommendTabProxy *proxy);

} // namespace rbtab
