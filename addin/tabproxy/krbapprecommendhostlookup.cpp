/*
 * Stateless lookups that start at the application singleton or a passed window and walk down the
 * host's objects to a window, command or tab. A missing link on the way ends the walk with null,
 * false or an empty value, so callers test the result and not each step. Ids and types are read as
 * Qt properties through idOf and typeOf, which the tab and group lookups build on.
 * setTabShownInAllWindows is the one function here that changes the host, and it finds each
 * window's command through findTabCommand.
 */
#include "tabproxy/krbapprecommendhostlookup.h"

#include "commands/krbapprecommendtabcommand.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kmdiarea.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabwidget.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corva/kxsubwindow.h>
#include <corvalite/klitepellumcoremgr.h>

#include <QCoreApplication>
#include <QSet>

namespace rbtab {

// A property that is not set converts to an empty string, so callers cannot tell a null object
// from one without an id.
QString idOf(const QObject *object)
{
    return object ? object->property("id").toString() : QString();
}

QString typeOf(const QObject *object)
{
    return object ? object->property("type").toString() : QString();
}

// The match is exact and case-sensitive. A null object has an empty type and so matches no
// non-empty name.
bool isType(const QObject *object, const char *type)
{
    return typeOf(object) == QLatin1String(type);
}

bool isAuxGroup(const QObject *object)
{
    return idOf(object) == QLatin1String(kAuxGroupId);
}

QString appName()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

// Only the comparison ignores case: "VEXA" gives "word", while an unmapped name comes back with
// its case unchanged.
QString applicationType(const QString &name)
{
    if (name.compare(QLatin1String("vexa"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("word");
    if (name.compare(QLatin1String("slidu"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ppt");
    return name;
}

KxAppCenterDelegate *appCenterDelegate()
{
    KxApplication *app = KxApplication::instance();
    return app ? app->getAppCenterDelegate() : nullptr;
}

bool isContentServiceReady()
{
    pellum::KLitePellumCoreMgr *contentService = pellum::KLitePellumCoreMgr::Instance();
    return contentService && contentService->isPellumCoreInited();
}

KxMainWindow *currentMainWindow()
{
    KxApplication *app = KxApplication::instance();
    return app ? app->currentMainWindow() : nullptr;
}

KRbAppRecommendTabCommand *findTabCommand(KMainWindow *mainWindow)
{
    if (!mainWindow || !mainWindow->commands())
        return nullptr;
    // The cast also gives null when the id belongs to a command of another class.
    return qobject_cast<KRbAppRecommendTabCommand *>(
        mainWindow->commands()->command(QLatin1String(kTabCmdId)));
}

KxMainWindow *mainWindowOfDocument(IKDocument *document)
{
    KxApplication *app = KxApplication::instance();
    if (!app || !document)
        return nullptr;
    const QList<KMainWindow *> windows = app->getMainWindows();
    for (KMainWindow *window : windows) {
        auto *xWindow = qobject_cast<KxMainWindow *>(window);
        // Windows of another class or without an MDI area cannot hold the document's sub-window
        // and are passed over.
        if (!xWindow || !xWindow->getMdiArea())
            continue;
        const QList<QMdiSubWindow *> subWindows = xWindow->getMdiArea()->subWindowList();
        for (QMdiSubWindow *subWindow : subWindows) {
            auto *xSubWindow = qobject_cast<KxSubWindow *>(subWindow);
            if (xSubWindow && xSubWindow->document() == document)
                return xWindow;
        }
    }
    return nullptr;
}

QString currentTabId(KMainWindow *mainWindow)
{
    KRbTabWidget *headerBar = mainWindow ? mainWindow->headerBar() : nullptr;
    KRbSubTabBar *subTabBar = headerBar ? headerBar->subTabBar() : nullptr;
    KListCommand *tabList = headerBar ? headerBar->tabListCommand() : nullptr;
    if (!subTabBar || !tabList)
        return QString();
    // The bar's index is used directly on the tab list, so both must keep the same order. The
    // range check covers a bar without a current tab and a list shorter than the bar: with 5 tabs
    // only 0 to 4 pass.
    const int index = subTabBar->currentIdx();
    if (index < 0 || index >= tabList->childCount())
        return QString();
    return idOf(tabList->childAt(index));
}

bool holdsCommand(KCommand *root, const KCommand *target)
{
    if (!root || !target)
        return false;
    // Depth-first walk with its own stack. The seen set keeps a command that sits in several lists
    // from being expanded twice, and ends the walk if lists contain each other.
    QSet<const KCommand *> seen;
    QList<KCommand *> pending { root };
    while (!pending.isEmpty()) {
        KCommand *command = pending.takeLast();
        if (command == target)
            return true;
        if (!command || seen.contains(command))
            continue;
        seen.insert(command);
        if (auto *list = qobject_cast<KListCommand *>(command))
            pending.append(list->children());
    }
    return false;
}

// Goes one level deep: a list command inside a group is returned as one item and its children are
// left to the caller.
QList<KCommand *> tabItems(KRbAppRecommendTabCommand *tabCmd)
{
    QList<KCommand *> items;
    if (!tabCmd)
        return items;
    const QList<KCommand *> groups = tabCmd->children();
    for (KCommand *groupCommand : groups) {
        auto *group = qobject_cast<KListCommand *>(groupCommand);
        if (group && !isAuxGroup(group))
            items.append(group->children());
    }
    return items;
}

bool setTabShownInAllWindows(bool show)
{
    KApplication *app = KApplication::instance();
    const QList<KMainWindow *> windows = app ? app->getMainWindows() : QList<KMainWindow *>();
    if (windows.isEmpty())
        return false;
    for (KMainWindow *window : windows) {
        if (!qobject_cast<KxMainWindow *>(window))
            continue;
        KRbAppRecommendTabCommand *tabCmd = findTabCommand(window);
        // Commands already in the wanted state are left alone, so setShowTab runs only for a real
        // change.
        if (tabCmd && tabCmd->isShowTab() != show)
            tabCmd->setShowTab(show);
    }
    // True means that main windows exist, even if none of them holds the tab command.
    return true;
}

} // namespace rbtab
