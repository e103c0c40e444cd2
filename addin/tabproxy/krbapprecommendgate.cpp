#include "tabproxy/krbapprecommendgate.h"

#include "base/vezuzedorudedlog.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kmainwindow.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabwidget.h>
#include <corva/kvexauserinfo.h>
#include <corva/kxapplication.h>
#include <corvalite/kaccount.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kicsettings.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/kpluginssettings.h>

#include <QAccessible>

KRbAppRecommendGate::KRbAppRecommendGate()
    : m_enabled(isAppRecommendEnabled())
{ }

bool KRbAppRecommendGate::isAppRecommendEnabled()
{
    KCoreApplication *coreApp = KCoreApplication::instance();
    KicWrapper *wrapper = coreApp ? coreApp->getKicWrapper() : nullptr;
    // When the host's switches cannot be reached, this check is skipped and the user setting alone
    // decides.
    if (KicSettings *switches = wrapper ? wrapper->settings() : nullptr) {
        if (!switches->querySwitchWithType(QStringLiteral("kappcenter_scene"),
                                           QStringLiteral("type.scene_recommend"), true))
            return false;
    }
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter"));
    settings.beginGroup(rbtab::appName());
    // The nested groups make the key "kappcenter/<application>/appRecommendEnabled"; a user who
    // never set it counts as enabled.
    return settings.value(QStringLiteral("appRecommendEnabled"), true).toBool();
}

bool KRbAppRecommendGate::isAccountBlocked(const KRbAppRecommendTabConfig &config) const
{
    // With both lists empty a default rule applies: a signed-in user with a company id other than
    // "0" is blocked, and a missing user info blocks nobody.
    if (config.accountTypeBlacklist.isEmpty() && config.companyIdBlacklist.isEmpty()) {
        KxApplication *app = KxApplication::instance();
        if (!app || !app->hasUserInfo())
            return false;
        const QString companyId = app->userInfo().companyID();
        return !companyId.isEmpty() && companyId != QLatin1String("0");
    }
    KCoreApplication *coreApp = KCoreApplication::instance();
    KAccountSdkProxy *accountSdk = coreApp ? coreApp->getAccountSDK() : nullptr;
    // Once a list is configured, an account that cannot be determined counts as blocked, the
    // opposite of the default rule above.
    if (!accountSdk)
        return true;
    const KAccount account = accountSdk->getAccount(QString());
    if (!account.isValid())
        return true;
    if (config.accountTypeBlacklist.contains(account.accountType()))
        return true;
    const QList<KAccount::Company> companies = account.companies();
    // An account may belong to several companies; one listed company is enough to block it.
    for (const KAccount::Company &company : companies) {
        if (config.companyIdBlacklist.contains(company.companyId))
            return true;
    }
    return false;
}

bool KRbAppRecommendGate::mayShow(const KRbAppRecommendTabConfig &config) const
{
    // The account is looked up last, only when both flags already allow the tab.
    return m_tabAllowed && m_enabled && !isAccountBlocked(config);
}

bool KRbAppRecommendGate::takeAutoSelection(KMainWindow *mainWindow,
                                            const KRbAppRecommendTabConfig &config,
                                            bool hasLightUpCandidates)
{
    if (!mainWindow || !mainWindow->headerBar())
        return false;
    // A user who is on the workspace tab is not pulled away from it.
    if (rbtab::currentTabId(mainWindow) == QLatin1String(rbtab::kWorkspaceTabId))
        return false;
    // Every check that costs nothing comes before the store is asked, because a yes from the store
    // uses up a selection.
    if (!config.enableAutoSelectRibbon || !hasLightUpCandidates || config.selectTimesPerDay <= 0)
        return false;

    // One locked step, so that processes selecting the tab at the same time count each other.
    return KRbAppRecommendEngagementStore::takeAutoSelection(config.selectTimesPerDay,
                                                             config.selectTimeCycle);
}

void KRbAppRecommendGate::selectTab(KMainWindow *mainWindow)
{
    KRbTabWidget *headerBar = mainWindow ? mainWindow->headerBar() : nullptr;
    if (!headerBar)
        return;
    KListCommand *tabList = headerBar->tabListCommand();
    KCommands *commands = mainWindow->commands();
    const int index = (tabList && commands)
        ? tabList->indexOf(commands->command(QLatin1String(rbtab::kTabCmdId)))
        : -1;
    const bool wasCurrent = index >= 0 && headerBar->currentIndex() == index;
    const bool selected = headerBar->setCurrentItem(index);
    vezuzedoruded::logInfo(QStringLiteral(
        "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab."));
    if (selected && !wasCurrent && headerBar->currentIndex() == index)
        announceSelected(headerBar, index);
}

void KRbAppRecommendGate::announceSelected(KRbTabWidget *headerBar, int listIndex)
{
    // The tab came to the front without the user's doing, so no focus moved for a screen
    // reader to follow: it is told the tab is now the focused one of the bar.
    KRbSubTabBar *bar = headerBar->subTabBar();
    if (!bar)
        return;
    // The event names its child by position in the bar, which need not equal the index in the tab
    // list, so the position is searched for by listIndex.
    const QVector<KRbSubTabBar::Tab> tabs = bar->tabs();
    for (int position = 0; position < tabs.size(); ++position) {
        if (tabs.at(position).listIndex != listIndex)
            continue;
        QAccessibleEvent event(bar, QAccessible::Focus);
        event.setChild(position);
        QAccessible::updateAccessibility(&event);
        return;
    }
}
