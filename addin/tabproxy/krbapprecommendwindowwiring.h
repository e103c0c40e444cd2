#pragma once

class KListCommand;
class KRbAppRecommendTabProxy;
class KRbTabWidget;
class KxMainWindow;

// Puts the recommendation tab command into the header bar of a main window and attaches the
// proxy to it, so that the user's close action and the header's tab switches reach the proxy.
namespace rbtab {

// A window without header bar yet is attached when its header bar is ready.
void attachMainWindow(KxMainWindow *mainWindow, KRbAppRecommendTabProxy *proxy);
void attachHeaderBar(KRbTabWidget *headerBar, KRbAppRecommendTabProxy *proxy);
void installTabCommand(KxMainWindow *mainWindow, KListCommand *headerList,
                       KRbAppRecommendTabProxy *proxy);

} // namespace rbtab
