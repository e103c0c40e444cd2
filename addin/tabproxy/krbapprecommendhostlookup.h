#pragma once

#include <QList>
#include <QString>

class IKDocument;
class KCommand;
class KMainWindow;
class KRbAppRecommendTabCommand;
class KxAppCenterDelegate;
class KxMainWindow;
class QObject;

// Questions the tab asks of the host, answered from the host's objects as they stand, and the
// ids and property reads every part of the tab shares.
namespace rbtab {

inline constexpr char kTabCmdId[] = "KRbAppRecommendCmd";
inline constexpr char kAuxGroupId[] = "RB_AppRecommendAuxGroupCmd";
inline constexpr char kRecentlyCmdId[] = "appRecommendRecentlyWidget";
inline constexpr char kWorkspaceTabId[] = "CT_WorkSpace";

QString idOf(const QObject *object);
QString typeOf(const QObject *object);
bool isType(const QObject *object, const char *type);
bool isAuxGroup(const QObject *object);

// The host application's name; empty without an application object.
QString appName();
// "word" for the writer, "ppt" for the presentation program, else the name itself.
QString applicationType(const QString &name);

KxAppCenterDelegate *appCenterDelegate();
bool isContentServiceReady();
KxMainWindow *currentMainWindow();

// The window's command "KRbAppRecommendCmd" as the tab command, or null.
KRbAppRecommendTabCommand *findTabCommand(KMainWindow *mainWindow);
// The main window one of whose sub-windows shows the document, or null.
KxMainWindow *mainWindowOfDocument(IKDocument *document);
// The "id" of the header bar's current tab; empty when any part of the header is missing.
QString currentTabId(KMainWindow *mainWindow);
// Whether target is root or lies anywhere below it.
bool holdsCommand(KCommand *root, const KCommand *target);
// The commands of the tab's groups, in order, without those of the auxiliary group.
QList<KCommand *> tabItems(KRbAppRecommendTabCommand *tabCmd);
// Shows or hides the tab command of every main window; false when there is no main window.
bool setTabShownInAllWindows(bool show);

} // namespace rbtab
