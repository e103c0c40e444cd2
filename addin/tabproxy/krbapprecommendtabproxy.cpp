#include "tabproxy/krbapprecommendtabproxy.h"

#include "commands/krbapprecommendclosecommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendmoreappcommand.h"
#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "engagement/krbapprecommendrecentapps.h"
#include "engagement/krbapprecommendusage.h"
#include "entry/vezuzedorudedutils.h"
#include "tabproxy/krbapprecommendbudget.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corva/kautohidelistcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kmdiarea.h>
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabwidget.h>
#include <corva/kseparatorcommand.h>
#include <corva/kvexastyle.h>
#include <corva/kvexauserinfo.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corva/kxsubwindow.h>
#include <corvalite/kaccount.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapppropertyparser.h>
#include <corvalite/kicsettings.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/klitepellumcoremgr.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kuifilter.h>
#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QTimer>

#include <limits>

namespace {
const char *const kTabCmdId = "KRbAppRecommendCmd";
const char *const kAuxGroupId = "RB_AppRecommendAuxGroupCmd";
const char *const kRecentlyCmdId = "appRecommendRecentlyWidget";
const char *const kWorkspaceTabId = "CT_WorkSpace";
const int kFlashToggles = 6;
const int kFlashIntervalMs = 250;
const int kLightUpDays = 7;

void logInfo(const QString &text)
{
    KxLoggerLite::writeInfo(vezuzedoruded::logModuleName().toStdWString(), text.toStdWString());
}

QString idOf(const QObject *object)
{
    return object ? object->property("id").toString() : QString();
}

QString typeOf(const QObject *object)
{
    return object ? object->property("type").toString() : QString();
}

bool isType(const QObject *object, const char *type)
{
    return typeOf(object) == QLatin1String(type);
}

bool isAuxGroup(const QObject *object)
{
    return idOf(object) == QLatin1String(kAuxGroupId);
}

KxApplication *xApp()
{
    return KxApplication::instance();
}

KxAppCenterDelegate *appCenterDelegate()
{
    KxApplication *app = xApp();
    return app ? app->getAppCenterDelegate() : nullptr;
}

bool isContentServiceReady()
{
    pellum::KLitePellumCoreMgr *contentService = pellum::KLitePellumCoreMgr::Instance();
    return contentService && contentService->isPellumCoreInited();
}

KxMainWindow *currentMainWindow()
{
    KxApplication *app = xApp();
    return app ? app->currentMainWindow() : nullptr;
}

QString appName()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

// The signals of the add-in's commands that the tab proxy listens to, by the class that
// declares them. Matched by class name so that commands of every kind the record may name
// are wired the same way.
struct SignalRoute
{
    const char *className;
    const char *signal;
    const char *slot;
    bool onlyWithRecently;
    Qt::ConnectionType type;
};

const SignalRoute kSignalRoutes[] = {
    { "VEzuZedorudedVerticalSolutionCommand", "pageShowChange(int)",
      "onSolutionShowPageChange(int)", false, Qt::UniqueConnection },
    { "KAppPanelCommand", "postToolTipShowInfo(KCommand*)", "onPostToolTipShowInfo(KCommand*)",
      false, Qt::AutoConnection },
    { "KAppPanelCommand", "postUseNowBtnClickedInfo(KCommand*,QString)",
      "onPostUseNowBtnClickedInfo(KCommand*,QString)", false, Qt::AutoConnection },
    { "KAppPanelCommand", "postLearningTipClickedInfo(KCommand*)",
      "onPostLearningTipClickedInfo(KCommand*)", false, Qt::AutoConnection },
    { "KAppPanelCommand", "appTriggered(QString)", "onAppTriggered(QString)", true,
      Qt::AutoConnection },
    { "KSolutionAppWrapperCommand", "postToolTipShowInfo(KCommand*)",
      "onPostToolTipShowInfo(KCommand*)", false, Qt::AutoConnection },
    { "KSolutionAppWrapperCommand", "postUseNowBtnClickedInfo(KCommand*,QString)",
      "onPostUseNowBtnClickedInfo(KCommand*,QString)", false, Qt::AutoConnection },
    { "KSolutionAppWrapperCommand", "postLearningTipClickedInfo(KCommand*)",
      "onPostLearningTipClickedInfo(KCommand*)", false, Qt::AutoConnection },
    { "KSolutionAppWrapperCommand", "appTriggered(QString)", "onAppTriggered(QString)", true,
      Qt::AutoConnection },
    { "KAppPanelTipCommand", "postToolTipShowInfo(KCommand*)", "onPostToolTipShowInfo(KCommand*)",
      false, Qt::AutoConnection },
    { "KAppPanelTipCommand", "postUseNowBtnClickedInfo(KCommand*,QString)",
      "onPostUseNowBtnClickedInfo(KCommand*,QString)", false, Qt::AutoConnection },
    { "KAppPanelTipCommand", "postLearningTipClickedInfo(KCommand*)",
      "onPostLearningTipClickedInfo(KCommand*)", false, Qt::AutoConnection },
    { "VEzuZedorudedRecentlyCommand", "moreBtnClicked()", "onRecentlyMoreBtnClicked()", true,
      Qt::AutoConnection },
};

// Whether target is root or lies anywhere below it.
bool holdsCommand(KCommand *root, const KCommand *target)
{
    if (!root || !target)
        return false;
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

// The recently-used item that the build appends to the recently-used group.
KRbAppRecommendInfo::Item recentlyItem(const QJsonArray &recentApps,
                                       const QJsonObject &effectiveApps)
{
    QJsonArray subEntries;
    for (const QJsonValue &value : recentApps) {
        QJsonObject app = value.toObject();
        if (!app.contains(QStringLiteral("id")))
            app.insert(QStringLiteral("id"), app.value(QStringLiteral("icon")));
        if (!app.contains(QStringLiteral("type")))
            app.insert(QStringLiteral("type"), QStringLiteral("KRecentlyAppWrapperCommand"));
        subEntries.append(QJsonObject { { QStringLiteral("entry"), app } });
    }
    const QJsonObject entry {
        { QStringLiteral("id"), QLatin1String(kRecentlyCmdId) },
        { QStringLiteral("type"), QStringLiteral("VEzuZedorudedRecentlyCommand") },
        { QStringLiteral("avaliableApp"), effectiveApps },
        { QStringLiteral("subEntrys"), subEntries },
    };
    KRbAppRecommendInfo::Item item;
    item.object = QJsonObject { { QStringLiteral("maxNum"), 5 },
                                { QStringLiteral("name"), QStringLiteral("recently") } };
    item.entries.append(QJsonObject { { QStringLiteral("entry"), entry } });
    return item;
}
} // namespace

KRbAppRecommendTabProxy::KRbAppRecommendTabProxy(QObject *parent)
    : QObject(parent)
    , m_enabled(isAppRecommendEnabled())
{
    m_config.selectTimeCycle = 1;
    KRbAppRecommendEngagementStore::registerTypes();

    if (KxApplication *app = xApp()) {
        connect(app, &KApplication::mainWindowAdded, this,
                &KRbAppRecommendTabProxy::onMainWindowAdded, Qt::UniqueConnection);
        connect(app, &KApplication::documentActivated, this,
                &KRbAppRecommendTabProxy::onDocumentActivated);
        if (KxAppCenterDelegate *delegate = app->getAppCenterDelegate()) {
            connect(delegate, &KxAppCenterDelegate::recRibbonDetected, this,
                    &KRbAppRecommendTabProxy::onRecRibbonDetected, Qt::UniqueConnection);
            connect(delegate, &KxAppCenterDelegate::appRecommendStatusChanged, this,
                    &KRbAppRecommendTabProxy::onAppRecommendStatusChanged, Qt::UniqueConnection);
        }
    }
    if (pellum::KLitePellumCoreMgr *contentService = pellum::KLitePellumCoreMgr::Instance()) {
        connect(contentService, &pellum::KLitePellumCoreMgr::sigPellumCoreInited, this,
                &KRbAppRecommendTabProxy::onPellumCoreInited, Qt::UniqueConnection);
    }
    KCoreApplication *coreApp = KCoreApplication::instance();
    if (KAccountSdkProxy *account = coreApp ? coreApp->getAccountSDK() : nullptr) {
        connect(account, &KAccountSdkProxy::accountInfoReady, this,
                &KRbAppRecommendTabProxy::onLoginStatusChanged, Qt::UniqueConnection);
        connect(account, &KAccountSdkProxy::accountListInfoChanged, this,
                &KRbAppRecommendTabProxy::onLoginStatusChanged, Qt::UniqueConnection);
    }
}

KRbAppRecommendTabProxy::~KRbAppRecommendTabProxy() = default;

bool KRbAppRecommendTabProxy::isAppRecommendEnabled()
{
    KCoreApplication *coreApp = KCoreApplication::instance();
    KicWrapper *wrapper = coreApp ? coreApp->getKicWrapper() : nullptr;
    if (KicSettings *switches = wrapper ? wrapper->settings() : nullptr) {
        if (!switches->querySwitchWithType(QStringLiteral("kappcenter_scene"),
                                           QStringLiteral("type.scene_recommend"), true))
            return false;
    }
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("kappcenter"));
    settings.beginGroup(appName());
    return settings.value(QStringLiteral("appRecommendEnabled"), true).toBool();
}

bool KRbAppRecommendTabProxy::isAccountBlocked() const
{
    if (m_config.accountTypeBlacklist.isEmpty() && m_config.companyIdBlacklist.isEmpty()) {
        KxApplication *app = xApp();
        if (!app || !app->hasUserInfo())
            return false;
        const QString companyId = app->userInfo().companyID();
        return !companyId.isEmpty() && companyId != QLatin1String("0");
    }
    KCoreApplication *coreApp = KCoreApplication::instance();
    KAccountSdkProxy *accountSdk = coreApp ? coreApp->getAccountSDK() : nullptr;
    if (!accountSdk)
        return true;
    const KAccount account = accountSdk->getAccount(QString());
    if (!account.isValid())
        return true;
    if (m_config.accountTypeBlacklist.contains(account.accountType()))
        return true;
    const QList<KAccount::Company> companies = account.companies();
    for (const KAccount::Company &company : companies) {
        if (m_config.companyIdBlacklist.contains(company.companyId))
            return true;
    }
    return false;
}

void KRbAppRecommendTabProxy::attachMainWindow(KxMainWindow *mainWindow)
{
    if (!mainWindow)
        return;
    if (KRbTabWidget *headerBar = mainWindow->headerBar()) {
        KxApplication *app = xApp();
        if (KxMainWindow *relative = app ? app->findRelativeMainWindowX(headerBar) : nullptr)
            installTabCommand(relative, headerBar->tabListCommand());
        return;
    }
    connect(mainWindow, &KMainWindow::headerBarReady, this,
            &KRbAppRecommendTabProxy::onHeaderBarReady);
}

void KRbAppRecommendTabProxy::installTabCommand(KxMainWindow *mainWindow, KListCommand *headerList)
{
    if (!mainWindow || !headerList || !mainWindow->commands()
        || mainWindow->commands()->command(QLatin1String(kTabCmdId)))
        return;
    auto *tabCmd = new KRbAppRecommendTabCommand(mainWindow, mainWindow);
    connect(tabCmd, &KRbAppRecommendTabCommand::sigClose, this,
            &KRbAppRecommendTabProxy::onCloseCurrentRec);
    mainWindow->commands()->addCommand(idOf(tabCmd), tabCmd);
    headerList->append(tabCmd);
    if (KRbTabWidget *headerBar = mainWindow->headerBar())
        connect(headerBar, &KRbTabWidget::categoryChanged, this,
                &KRbAppRecommendTabProxy::onSwitchTab);
}

void KRbAppRecommendTabProxy::attachExistingWindows()
{
    if (KxApplication *app = xApp()) {
        const QList<KMainWindow *> windows = app->getMainWindows();
        for (KMainWindow *window : windows)
            attachMainWindow(qobject_cast<KxMainWindow *>(window));
    }
    onPellumCoreInited();
}

void KRbAppRecommendTabProxy::tryOpenAppRecommend()
{
    if (m_tabAllowed && !isAccountBlocked())
        onPellumCoreInited();
    logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryOpenAppRecommend."));
}

void KRbAppRecommendTabProxy::tryCloseAppRecommend()
{
    if (setTabShownInAllWindows(false))
        logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryCloseAppRecommend."));
}

void KRbAppRecommendTabProxy::tryActiveAppRecommend()
{
    if (m_tabAllowed && m_enabled && m_shownCount >= 1 && setTabShownInAllWindows(true))
        logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryActiveAppRecommend."));
}

bool KRbAppRecommendTabProxy::setTabShownInAllWindows(bool show)
{
    KApplication *app = KApplication::instance();
    const QList<KMainWindow *> windows = app ? app->getMainWindows() : QList<KMainWindow *>();
    if (windows.isEmpty())
        return false;
    for (KMainWindow *window : windows) {
        if (!qobject_cast<KxMainWindow *>(window))
            continue;
        KRbAppRecommendTabCommand *tabCmd = findTabCommand(window);
        if (tabCmd && tabCmd->isShowTab() != show)
            tabCmd->setShowTab(show);
    }
    return true;
}

KRbAppRecommendTabCommand *KRbAppRecommendTabProxy::findTabCommand(KMainWindow *mainWindow)
{
    if (!mainWindow || !mainWindow->commands())
        return nullptr;
    return qobject_cast<KRbAppRecommendTabCommand *>(
        mainWindow->commands()->command(QLatin1String(kTabCmdId)));
}

KxMainWindow *KRbAppRecommendTabProxy::mainWindowOfDocument(IKDocument *document)
{
    KxApplication *app = xApp();
    if (!app || !document)
        return nullptr;
    const QList<KMainWindow *> windows = app->getMainWindows();
    for (KMainWindow *window : windows) {
        auto *xWindow = qobject_cast<KxMainWindow *>(window);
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

QString KRbAppRecommendTabProxy::currentTabId(KMainWindow *mainWindow)
{
    KRbTabWidget *headerBar = mainWindow ? mainWindow->headerBar() : nullptr;
    KRbSubTabBar *subTabBar = headerBar ? headerBar->subTabBar() : nullptr;
    KListCommand *tabList = headerBar ? headerBar->tabListCommand() : nullptr;
    if (!subTabBar || !tabList)
        return QString();
    const int index = subTabBar->currentIdx();
    if (index < 0 || index >= tabList->childCount())
        return QString();
    return idOf(tabList->childAt(index));
}

QString KRbAppRecommendTabProxy::applicationType(const QString &name)
{
    if (name.compare(QLatin1String("vexa"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("word");
    if (name.compare(QLatin1String("slidu"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ppt");
    return name;
}

void KRbAppRecommendTabProxy::parseAppRecommendTabConfig(KxMainWindow *mainWindow,
                                                         const KRbAppRecommendInfo &info)
{
    if (!mainWindow)
        return;
    QScopedValueRollback<bool> building(m_building, true);
    m_tabShownInBuild = false;

    m_cmdIdList.clear();
    m_functionList.clear();
    m_displayLists.clear();
    // Candidates of an earlier build would name commands of another record, and a build with
    // preset groups computes none.
    m_lightUpCandidates.clear();
    m_tabShowPending = true;
    m_shownCount = 0;
    m_noRecentApps = true;

    m_config = KRbAppRecommendTabConfig::fromJson(info.config, appName());
    m_maxNum = m_config.maxNum;

    KRbAppRecommendTabCommand *tabCmd = findTabCommand(mainWindow);
    if (!tabCmd)
        return;

    // The auxiliary group stays; everything else leaves the tab but stays registered with the
    // window, so that host commands and earlier commands can be placed again.
    for (int index = 0; index < tabCmd->childCount();) {
        KCommand *child = tabCmd->childAt(index);
        if (child && isAuxGroup(child))
            ++index;
        else
            tabCmd->remove(index, false);
    }

    int insertPos = 0;
    QList<KRbAppRecommendInfo::Group> presetGroups;
    const int groupCount = info.groups.size();
    for (int g = 0; g < groupCount; ++g) {
        KRbAppRecommendInfo::Group group = info.groups.at(g);
        const QString groupName = group.object.value(QStringLiteral("groupName")).toString();
        if (groupName.contains(QLatin1String("default"))) {
            presetGroups.append(group);
            continue;
        }
        const bool isLast = g == groupCount - 1;
        const bool isRecently = groupName.contains(QLatin1String("recently"));
        if (isRecently && m_config.recentlyEnabled) {
            const QJsonArray recentApps = readRecentAppRecords(m_config.effectiveApps);
            m_recentlyInsertPos = (isLast && insertPos > 0) ? insertPos - 1 : insertPos;
            m_recentlyGroup = info.groups.at(g);
            if (!recentApps.isEmpty())
                group.items.append(recentlyItem(recentApps, m_config.effectiveApps));
            m_noRecentApps = recentApps.isEmpty();
        }

        KListCommand *groupCmd = createGroupCommand(group, mainWindow);
        if (!groupCmd)
            continue;
        if (groupCmd->childCount() == 0) {
            // Nobody else knows a group command that was never placed.
            delete groupCmd;
            continue;
        }
        if (isRecently && !m_noRecentApps) {
            if (!isLast || insertPos == 0) {
                tabCmd->insert(insertPos, groupCmd);
                insertPos += 1;
            } else {
                // The last group joins the group before it: it takes that group's separator.
                tabCmd->remove(insertPos - 1, false);
                tabCmd->insert(insertPos - 1, groupCmd);
                tabCmd->insertSeparator(insertPos);
                insertPos += 1;
            }
        } else {
            tabCmd->insert(insertPos, groupCmd);
            tabCmd->insertSeparator(insertPos + 1);
            insertPos += 2;
        }
    }

    if (m_shownCount == 0 && !tryCreatePresetCmdList(insertPos, mainWindow, tabCmd, presetGroups))
        return;

    placeRecentlyCommand(mainWindow);

    KCommand *lastChild = tabCmd->childAt(tabCmd->childCount() - 1);
    if (tabCmd->childCount() == 0 || !lastChild || !isAuxGroup(lastChild)) {
        if (KListCommand *auxGroup = createAuxGroup(mainWindow))
            tabCmd->append(auxGroup);
    }

    if (presetGroups.isEmpty())
        computeLightUpCandidates();
    activeAppRecommendRbTab(tabCmd, mainWindow);
    updateTabTitle(mainWindow, tabCmd);
    reportEntranceShow(tabCmd);
    logInfo(QStringLiteral("KRbAppRecommendTabProxy::parseAppRecommendTabConfig, cmdIdList:%1.")
                .arg(m_cmdIdList.join(QLatin1Char(';'))));

    // When the build selected the tab itself, the switch has already shown it: showing it a
    // second time would count every command's exposure twice for one showing.
    if (!m_tabShownInBuild && currentTabId(mainWindow) == QLatin1String(kTabCmdId)) {
        m_shownByRebuild = true;
        onTabShown();
        m_shownByRebuild = false;
    }
}

void KRbAppRecommendTabProxy::placeRecentlyCommand(KxMainWindow *mainWindow)
{
    KCommand *recently = mainWindow->commands()
        ? mainWindow->commands()->command(QLatin1String(kRecentlyCmdId))
        : nullptr;
    if (!recently)
        return;
    // A budget already overdrawn by an absurd configuration shows no recent app rather than
    // a negative count.
    const int count = qMax(0, qMin(m_config.recentlyMaxShowCount, m_maxNum));
    recently->setProperty("maxShowCount", QString::number(count, 10));
    if (m_recentlyInsertPos == 0) {
        recently->setProperty("leftSpacing", KVEXAStyle::dpiScaled(1.0));
        recently->setProperty("rightSpacing", KVEXAStyle::dpiScaled(3.0));
    } else {
        recently->setProperty("leftSpacing", KVEXAStyle::dpiScaled(2.0));
        recently->setProperty("rightSpacing", KVEXAStyle::dpiScaled(2.0));
    }
    auto *recentlyList = qobject_cast<KListCommand *>(recently);
    // The window keeps the recently-used command of an earlier record registered; when this
    // build did not place it, its apps are not in the tab and must not count as shown.
    if (!recentlyList || !m_cmdIdList.contains(QLatin1String(kRecentlyCmdId)))
        return;
    const int shown = qMin(recentlyList->childCount(), count);
    QList<KCommand *> shownApps;
    for (int i = 0; i < shown; ++i) {
        if (KCommand *app = recentlyList->childAt(i))
            shownApps.append(app);
    }
    m_shownCount += shown;
    updateDisplayLists(shownApps, 0);
}

KCommand *KRbAppRecommendTabProxy::createCommand(const QJsonObject &entry, KxMainWindow *mainWindow,
                                                 const QString &itemName)
{
    if (entry.isEmpty() || !mainWindow || !mainWindow->commands())
        return nullptr;
    const QString id = entry.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) {
        logInfo(QStringLiteral("KRbAppRecommendTabProxy::createCommand, cmdId is empty."));
        return nullptr;
    }
    const QString type = entry.value(QStringLiteral("type")).toString();
    if (type.isEmpty()) {
        logInfo(QStringLiteral("KRbAppRecommendTabProxy::createCommand, type is empty."));
        return nullptr;
    }
    const QString filter = entry.value(QStringLiteral("filter")).toString();
    if (entry.contains(QStringLiteral("filter")) && !filter.isEmpty()
        && !KUiFilter().isThroughFilter(filter)) {
        logInfo(QStringLiteral("KRbAppRecommendTabProxy::createCommand, cmd is filtered, cmdId:%1.")
                    .arg(id));
        return nullptr;
    }
    const QString appId = entry.value(QStringLiteral("appId")).toString();
    if (!appId.isEmpty()) {
        KAppMgr *appMgr = KAppMgr::getInstance();
        if (!appMgr || !appMgr->getApp(appId)) {
            logInfo(
                QStringLiteral("KRbAppRecommendTabProxy::createCommand, app not exist, appId:%1.")
                    .arg(appId));
            return nullptr;
        }
    }

    KCommands *commands = mainWindow->commands();
    KCommand *command = commands->command(id);
    const bool create = !command || (type != QLatin1String("command") && typeOf(command) == type);
    if (create) {
        command = KCommandFactory::createCommand(type, mainWindow, mainWindow);
        if (!command) {
            logInfo(QStringLiteral(
                        "KRbAppRecommendTabProxy::createCommand, cmd create failed, cmdId:%1.")
                        .arg(id));
            return nullptr;
        }
        connectCreatedCommand(command);
    } else if (holdsCommand(command, findTabCommand(mainWindow))) {
        // The tab itself, or a list holding it, placed in one of its own groups would make the
        // tab contain itself.
        logInfo(
            QStringLiteral(
                "KRbAppRecommendTabProxy::createCommand, cmd holds the recommend tab, cmdId:%1.")
                .arg(id));
        return nullptr;
    }

    command->setProperty("from", QStringLiteral("kapprecommendtab"));
    command->setProperty(
        "src", QStringLiteral("%1_recommend_%2").arg(applicationType(appName()), itemName));
    KAppPropertyParser(entry).parseProperties(command);
    const QJsonObject targetCmd = entry.value(QStringLiteral("targetCmd")).toObject();
    if (!targetCmd.isEmpty())
        command->setProperty("targetCmd", targetCmd.toVariantMap());
    command->setProperty("enableAppIcon", true);
    command->setProperty("appId", appId);

    auto *listCommand = qobject_cast<KListCommand *>(command);
    if (!listCommand) {
        commands->addCommand(id, command);
        return command;
    }

    fillSubEntries(listCommand, entry, mainWindow, itemName);
    const bool isSolution = type == QLatin1String("VEzuZedorudedVerticalSolutionCommand");
    if (isSolution && listCommand->childCount() == 0)
        return nullptr;
    if (type == QLatin1String("command") || isSolution
        || type == QLatin1String("VEzuZedorudedRecentlyCommand")
        || listCommand->childCount() >= 2) {
        commands->addCommand(id, command);
        return command;
    }
    logInfo(QStringLiteral(
                "KRbAppRecommendTabProxy::createCommand, listCmd not fit condition, cmdId:%1.")
                .arg(id));
    return nullptr;
}

void KRbAppRecommendTabProxy::connectCreatedCommand(KCommand *command)
{
    if (auto *listCommand = qobject_cast<KListCommand *>(command)) {
        connect(listCommand, &KListCommand::sigSubCommandBeforePopup, this,
                &KRbAppRecommendTabProxy::onSubCommandBeforePopup, Qt::UniqueConnection);
    } else {
        connect(command, &KCommand::triggered, this, &KRbAppRecommendTabProxy::onCommandTriggered,
                Qt::UniqueConnection);
    }
    const QMetaObject *proxyMeta = metaObject();
    for (const SignalRoute &route : kSignalRoutes) {
        if (!command->inherits(route.className))
            continue;
        if (route.onlyWithRecently && !m_config.recentlyEnabled)
            continue;
        const QMetaObject *commandMeta = command->metaObject();
        const int signalIndex
            = commandMeta->indexOfSignal(QMetaObject::normalizedSignature(route.signal));
        const int slotIndex = proxyMeta->indexOfSlot(QMetaObject::normalizedSignature(route.slot));
        if (signalIndex < 0 || slotIndex < 0)
            continue;
        connect(command, commandMeta->method(signalIndex), this, proxyMeta->method(slotIndex),
                route.type);
    }
}

KListCommand *KRbAppRecommendTabProxy::createAuxGroup(KxMainWindow *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    auto *auxGroup = new KAutoHideListCommand(mainWindow, mainWindow);
    auxGroup->setProperty("id", QLatin1String(kAuxGroupId));

    const QString name = appName();
    auto *moreApps = new KRbAppRecommendMoreAppCommand(mainWindow, mainWindow);
    moreApps->setProperty("id", QStringLiteral("Rb_AppRecommendMoreAppCmd"));
    moreApps->setProperty("from", QStringLiteral("kapprecommendtab"));
    moreApps->setProperty(
        "src",
        QStringLiteral("%1_recommend_%2").arg(applicationType(name), QStringLiteral("moreapps")));
    auxGroup->append(moreApps);

    auto *dualList = new KRbDualVLayoutListCommand(mainWindow, mainWindow);
    auto *closeCmd = new KRbAppRecommendCloseCommand(mainWindow, mainWindow);
    closeCmd->setProperty("id", QStringLiteral("Rb_AppRecommendCloseCmd"));
    dualList->append(closeCmd);

    auto *feedbackCmd = new KRbAppRecommendFeedbackCommand(mainWindow, mainWindow);
    const QVariantMap feedbackProperties {
        { QStringLiteral("id"), QStringLiteral("Rb_AppRecommendHelpCmd") },
        { QStringLiteral("productId"), 1000140 },
        { QStringLiteral("productName"), tr("AppRecommend Ribbon") },
        { QStringLiteral("src"), name },
        { QStringLiteral("toFeedback"), true },
    };
    KAppPropertyParser(feedbackProperties).parseProperties(feedbackCmd);
    dualList->append(feedbackCmd);

    auxGroup->append(dualList);
    return auxGroup;
}

void KRbAppRecommendTabProxy::updateTabTitle(KxMainWindow *mainWindow,
                                             KRbAppRecommendTabCommand *tabCmd)
{
    if (!vezuzedoruded::isSupportedApp(appName()) || tabCmd->childCount() == 0)
        return;
    QString scene;
    for (int i = 0; i < tabCmd->childCount() && scene.isEmpty(); ++i) {
        auto *group = qobject_cast<KListCommand *>(tabCmd->childAt(i));
        if (group && group->childCount() > 0 && group->childAt(0))
            scene = group->childAt(0)->property("scene").toString();
    }

    KRbTabWidget *headerBar = mainWindow->headerBar();
    int index = 0;
    if (headerBar && headerBar->subTabBar() && headerBar->tabListCommand()) {
        const int current = headerBar->subTabBar()->currentIdx();
        if (current >= 0 && current < headerBar->tabListCommand()->childCount())
            index = current;
    }

    const QString oldText = tabCmd->text();
    if (!scene.isEmpty())
        tabCmd->setText(scene);
    else
        tabCmd->retranslateText();
    if (headerBar && tabCmd->text() != oldText)
        headerBar->setCurrentItem(index);
}

KListCommand *KRbAppRecommendTabProxy::createGroupCommand(const KRbAppRecommendInfo::Group &group,
                                                          KxMainWindow *mainWindow)
{
    const QString groupName = group.object.value(QStringLiteral("groupName")).toString();
    if (groupName.isEmpty() || !mainWindow)
        return nullptr;
    auto *groupCmd = new KRbAppRecommendLayoutListCommand(mainWindow, mainWindow);
    groupCmd->setProperty(
        "id", QStringLiteral("%1_%2").arg(QStringLiteral("RB_AppRecommendGroupCmd"), groupName));
    const bool preset = groupName.contains(QLatin1String("default"));
    for (const KRbAppRecommendInfo::Item &item : group.items) {
        const QList<KCommand *> commands = createItemCommands(item, mainWindow, groupName, preset);
        if (!commands.isEmpty())
            addToGroup(groupCmd, commands);
    }
    return groupCmd;
}

void KRbAppRecommendTabProxy::addToGroup(KListCommand *group, const QList<KCommand *> &commands)
{
    for (KCommand *command : commands) {
        if (!command)
            continue;
        group->append(command);
        const QString id = idOf(command);
        if (!m_cmdIdList.contains(id))
            m_cmdIdList.append(id);
    }
}

QList<KCommand *> KRbAppRecommendTabProxy::createItemCommands(const KRbAppRecommendInfo::Item &item,
                                                              KxMainWindow *mainWindow,
                                                              const QString &groupName, bool preset)
{
    QList<KCommand *> result;
    if (!mainWindow)
        return result;
    const int itemMax = preset ? 0 : item.object.value(QStringLiteral("maxNum")).toInt();
    const QString name = item.object.value(QStringLiteral("name")).toString();

    int position = 1;
    for (const QJsonObject &wrapper : item.entries) {
        if (wrapper.isEmpty())
            continue;
        const QJsonObject entry = wrapper.value(QStringLiteral("entry")).toObject();
        if (entry.isEmpty())
            continue;
        KCommand *command = createCommand(entry, mainWindow, name);
        if (!command)
            continue;
        const QString id = entry.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        if (!preset && isType(command, "KxDocTemplateContainerCommand")) {
            m_templateMaxNum = itemMax;
            QString keyword = KRbAppRecommendBudget::templateKeyword(
                entry.value(QStringLiteral("keyword")).toString());
            command->setProperty("keyword", keyword.replace(QLatin1Char(';'), QLatin1Char(',')));
        }
        if (!preset && isType(command, "KWorkspaceAppPanelCommand"))
            command->setProperty("disablePanelMoreBtn", true);
        if (name == QLatin1String("function"))
            m_functionList.append(reportId(command));
        recordRuleData(id, groupName, entry, position);
        result.append(command);

        auto *listCommand = qobject_cast<KListCommand *>(command);
        if (listCommand && isType(command, "VEzuZedorudedVerticalSolutionCommand"))
            position += KRbAppRecommendBudget::solutionShownChildren(listCommand, true);
        else
            position += 1;
    }

    if (name == QLatin1String("recently"))
        return result;
    if (preset) {
        applyPresetBudget(result);
    } else {
        if (name == QLatin1String("category") && !result.isEmpty())
            KRbAppRecommendBudget::sortByChildCount(result);
        applyItemBudget(result, itemMax);
    }
    countShown(result);
    return result;
}

void KRbAppRecommendTabProxy::applyItemBudget(QList<KCommand *> &commands, int itemMax)
{
    KRbAppRecommendBudget::moveOverexposedBehind(commands);
    const int limit = qMin(m_maxNum, itemMax);
    int weight = KRbAppRecommendBudget::weight(commands, m_templateMaxNum);
    if (weight > limit)
        commands = KRbAppRecommendBudget::trim(commands, limit, m_templateMaxNum, &weight);
    m_maxNum -= weight;
}

void KRbAppRecommendTabProxy::applyPresetBudget(QList<KCommand *> &commands)
{
    if (commands.isEmpty())
        return;
    int weight = KRbAppRecommendBudget::weight(commands, m_templateMaxNum);
    if (weight > m_maxNum) {
        const int budget = m_maxNum > std::numeric_limits<int>::min() ? m_maxNum - 1 : m_maxNum;
        commands = KRbAppRecommendBudget::trim(commands, budget, m_templateMaxNum, &weight);
    }
    m_maxNum -= weight;
}

void KRbAppRecommendTabProxy::countShown(const QList<KCommand *> &commands)
{
    const int sizeBefore = m_displayLists.value(QStringLiteral("solutionNameList")).size();
    const int solutionItems = updateDisplayLists(commands, 0);
    const int addedNames
        = m_displayLists.value(QStringLiteral("solutionNameList")).size() - sizeBefore;
    m_shownCount += commands.size();
    // A shown solution group counts as the items it shows, not as one command.
    if (solutionItems > 0)
        m_shownCount += solutionItems - addedNames;
}

void KRbAppRecommendTabProxy::appendDisplay(const QString &list, const QString &text, bool unique)
{
    QStringList &values = m_displayLists[list];
    if (!unique || !values.contains(text))
        values.append(text);
}

int KRbAppRecommendTabProxy::updateDisplayLists(const QList<KCommand *> &commands,
                                                int solutionItemsShown, int *addedSolutionNames)
{
    const QString idList = QStringLiteral("idList");
    const QString serialIdList = QStringLiteral("serialIdList");
    const QString nameList = QStringLiteral("nameList");
    const QString showIdList = QStringLiteral("showIdList");
    const QString showNameList = QStringLiteral("showNameList");
    const QString solutionNameList = QStringLiteral("solutionNameList");
    const int solutionNamesBefore = m_displayLists.value(solutionNameList).size();

    for (KCommand *command : commands) {
        const QString rid = reportId(command);
        if (rid.isEmpty())
            continue;
        const bool grouped = isType(command, "KRbDualVLayoutListCommand")
            || isType(command, "VEzuZedorudedVerticalSolutionCommand");
        if (!grouped) {
            appendDisplay(idList, rid);
            appendDisplay(
                serialIdList,
                QStringLiteral("%1_%2").arg(m_displayLists.value(idList).size()).arg(rid));
            appendDisplay(nameList, command->text());
            appendDisplay(showIdList, rid);
            appendDisplay(showNameList, command->text());
        } else {
            auto *listCommand = qobject_cast<KListCommand *>(command);
            if (!listCommand)
                continue;
            const int maxShowCount = command->property("maxShowCount").toString().toInt();
            const int limit = maxShowCount > 0 ? maxShowCount : listCommand->childCount();
            for (int i = 0; i < listCommand->childCount(); ++i) {
                KCommand *child = listCommand->childAt(i);
                if (!child)
                    continue;
                const QString childId = reportId(child);
                appendDisplay(idList, childId);
                appendDisplay(nameList, child->text());
                if (i < limit) {
                    appendDisplay(showIdList, childId);
                    appendDisplay(serialIdList,
                                  QStringLiteral("%1_%2")
                                      .arg(m_displayLists.value(idList).size())
                                      .arg(childId));
                    appendDisplay(showNameList, child->text());
                }
            }
            if (isType(command, "VEzuZedorudedVerticalSolutionCommand")) {
                solutionItemsShown += qMin(limit, listCommand->childCount());
                appendDisplay(QStringLiteral("solutionIdList"), idOf(command));
                appendDisplay(solutionNameList, command->property("text").toString());
            }
        }
        appendDisplay(QStringLiteral("groupNameList"), ruleData(idOf(command)).func, true);
        appendDisplay(QStringLiteral("typeNameList"),
                      m_functionList.contains(rid) ? QStringLiteral("app_func")
                                                   : cmdTypeReportName(typeOf(command)),
                      true);
    }
    if (addedSolutionNames)
        *addedSolutionNames = m_displayLists.value(solutionNameList).size() - solutionNamesBefore;
    return solutionItemsShown;
}

void KRbAppRecommendTabProxy::fillSubEntries(KListCommand *listCommand, const QJsonObject &entry,
                                             KxMainWindow *mainWindow, const QString &itemName)
{
    if (!listCommand || entry.isEmpty() || !mainWindow)
        return;
    const QJsonArray subEntries = entry.value(QStringLiteral("subEntrys")).toArray();
    if (subEntries.isEmpty())
        return;
    listCommand->clear();
    const QString listId = idOf(listCommand);
    const bool isDualList = qobject_cast<KRbDualVLayoutListCommand *>(listCommand) != nullptr;
    int position = 1;
    for (const QJsonValue &value : subEntries) {
        if (!value.isObject())
            continue;
        const QJsonObject wrapper = value.toObject();
        const QJsonObject subEntry = wrapper.value(QStringLiteral("entry")).toObject();
        if (wrapper.isEmpty() || subEntry.isEmpty())
            continue;
        const QString subId = subEntry.value(QStringLiteral("id")).toString();
        // A command shown elsewhere in the tab is not repeated.
        if (subId.isEmpty() || m_cmdIdList.contains(subId))
            continue;
        KCommand *sub = createCommand(subEntry, mainWindow, itemName);
        if (sub) {
            listCommand->append(sub);
            m_parentMap.insert(sub, ParentEntry { sub, listCommand });
        }
        if (!listId.isEmpty()) {
            const int index = m_ruleMap.contains(listId) ? m_ruleMap.value(listId).index : position;
            recordRuleData(subId, itemName, subEntry, index);
        }
        // A two-row list stops at its second command, once that has its rule data too.
        if (sub && isDualList && listCommand->childCount() == 2)
            break;
        ++position;
    }
}

bool KRbAppRecommendTabProxy::tryCreatePresetCmdList(
    int &insertPos, KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
    const QList<KRbAppRecommendInfo::Group> &presetGroups)
{
    if (!m_noRecentApps) {
        logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryCreatePresetCmdList, mathing data is "
                               "empty, try to show preset data."));
        for (const KRbAppRecommendInfo::Group &group : presetGroups) {
            KListCommand *groupCmd = createGroupCommand(group, mainWindow);
            if (!groupCmd)
                continue;
            if (groupCmd->childCount() == 0) {
                delete groupCmd;
                continue;
            }
            tabCmd->insert(insertPos, groupCmd);
            tabCmd->insertSeparator(insertPos + 1);
            insertPos += 2;
        }
    }
    if (m_shownCount > 0)
        return true;
    logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryCreatePresetCmdList, all data is empty, "
                           "close recommend tab."));
    m_tabShowPending = false;
    tryCloseAppRecommend();
    return false;
}

void KRbAppRecommendTabProxy::recordRuleData(const QString &id, const QString &groupName,
                                             const QJsonObject &entry, int index)
{
    m_ruleMap.insert(id,
                     KRbAppRecommendRuleData::fromEntry(m_ruleMap.value(id), groupName, entry,
                                                        index, m_shownCount));
}

KRbAppRecommendRuleData KRbAppRecommendTabProxy::ruleData(const QString &id) const
{
    return m_ruleMap.value(id);
}

KRbAppRecommendExposureData KRbAppRecommendTabProxy::loadExposureData(const QString &reportId)
{
    return KRbAppRecommendEngagementStore::loadExposureData(reportId);
}

void KRbAppRecommendTabProxy::saveExposureData(const QString &reportId,
                                               const KRbAppRecommendExposureData &data)
{
    KRbAppRecommendEngagementStore::saveExposureData(reportId, data);
}

void KRbAppRecommendTabProxy::recordExposureClick(const QString &reportId)
{
    // An empty key stores nothing.
    if (!reportId.isEmpty())
        KRbAppRecommendEngagementStore::recordExposureClick(reportId);
}

KRbAppRecommendAutoSelectData KRbAppRecommendTabProxy::loadAutoSelectData()
{
    return KRbAppRecommendEngagementStore::loadAutoSelectData();
}

int KRbAppRecommendTabProxy::lightUpCount(const QString &reportId)
{
    return KRbAppRecommendEngagementStore::lightUpCount(reportId);
}

bool KRbAppRecommendTabProxy::judgeAutoSelectData(int limitTimes, int timeCycle,
                                                  KRbAppRecommendAutoSelectData &data)
{
    return KRbAppRecommendEngagementStore::judgeAutoSelectData(limitTimes, timeCycle, data);
}

void KRbAppRecommendTabProxy::recordExposureShow()
{
    KRbAppRecommendTabCommand *tabCmd = findTabCommand(currentMainWindow());
    if (!tabCmd)
        return;
    const QList<KCommand *> groups = tabCmd->children();
    for (KCommand *groupCommand : groups) {
        auto *group = qobject_cast<KListCommand *>(groupCommand);
        if (!group || isAuxGroup(group))
            continue;
        const QList<KCommand *> commands = group->children();
        for (KCommand *command : commands) {
            const QString rid = reportId(command);
            if (!rid.isEmpty())
                KRbAppRecommendEngagementStore::recordExposureShow(rid, command->isVisible());
        }
    }
}

void KRbAppRecommendTabProxy::activeAppRecommendRbTab(KRbAppRecommendTabCommand *tabCmd,
                                                      KMainWindow *mainWindow)
{
    if (!tabCmd || !mainWindow)
        return;
    const bool show = m_tabAllowed && m_enabled && !isAccountBlocked();
    tabCmd->setShowTab(show);
    tabCmd->update();
    // A hidden tab cannot come to the front: selecting it would use up one of the user's
    // auto-selections and log a selection that never happened.
    if (!show)
        return;

    KRbTabWidget *headerBar = mainWindow->headerBar();
    if (!headerBar)
        return;
    if (currentTabId(mainWindow) == QLatin1String(kWorkspaceTabId))
        return;
    if (!m_config.enableAutoSelectRibbon || m_lightUpCandidates.isEmpty()
        || m_config.selectTimesPerDay <= 0)
        return;

    KRbAppRecommendAutoSelectData data = loadAutoSelectData();
    if (!judgeAutoSelectData(m_config.selectTimesPerDay, m_config.selectTimeCycle, data))
        return;
    if (!appName().isEmpty())
        KRbAppRecommendEngagementStore::saveAutoSelectData(data);
    m_autoSelected = true;

    KListCommand *tabList = headerBar->tabListCommand();
    KCommands *commands = mainWindow->commands();
    const int index = (tabList && commands)
        ? tabList->indexOf(commands->command(QLatin1String(kTabCmdId)))
        : -1;
    headerBar->setCurrentItem(index);
    logInfo(QStringLiteral(
        "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab."));
}

void KRbAppRecommendTabProxy::computeLightUpCandidates()
{
    KRbAppRecommendTabCommand *tabCmd = findTabCommand(currentMainWindow());
    if (!tabCmd)
        return;
    m_lightUpCandidates.clear();
    const QDate today = QDate::currentDate();
    const QList<KCommand *> groups = tabCmd->children();
    for (KCommand *groupCommand : groups) {
        auto *group = qobject_cast<KListCommand *>(groupCommand);
        if (!group || isAuxGroup(group))
            continue;
        const QList<KCommand *> commands = group->children();
        for (KCommand *command : commands) {
            const QString rid = reportId(command);
            if (rid.isEmpty())
                continue;
            const KRbAppRecommendExposureData data = loadExposureData(rid);
            // A null date gives daysTo 0, so a record without a date never qualifies.
            if (data.cmdId.isEmpty()
                || (data.showDate.isValid() && data.showDate.daysTo(today) >= kLightUpDays))
                m_lightUpCandidates.append(command);
        }
    }
}

void KRbAppRecommendTabProxy::startLightUp()
{
    if (isFlashRunning())
        return;
    m_litCommand = nullptr;
    if (!m_config.needLightUpIcon || m_lightUpCandidates.isEmpty())
        return;

    for (const QPointer<KCommand> &candidate : qAsConst(m_lightUpCandidates)) {
        const QString rid = reportId(candidate);
        if (!candidate || rid.isEmpty() || isType(candidate, "KxDocTemplateContainerCommand")
            || isType(candidate, "KRbDualVLayoutListCommand")
            || isType(candidate, "VEzuZedorudedVerticalSolutionCommand"))
            continue;
        if (lightUpCount(rid) < m_config.lightUpTimes) {
            m_litCommand = candidate;
            break;
        }
    }
    if (!m_litCommand)
        return;

    const QString rid = reportId(m_litCommand);
    const int count = lightUpCount(rid);
    if (count >= m_config.lightUpTimes) {
        logInfo(QStringLiteral(
                    "KRbAppRecommendTabProxy::startLightUp, hasLightTimes reach the limit, limit "
                    "times:%1.")
                    .arg(m_config.lightUpTimes));
        return;
    }
    KRbAppRecommendEngagementStore::saveLightUpCount(rid, count + 1);
    logInfo(QStringLiteral("KRbAppRecommendTabProxy::startLightUp, light up cmdId:%1.").arg(rid));
    if (!m_flashTimer) {
        m_flashTimer = new QTimer(this);
        m_flashTimer->setInterval(kFlashIntervalMs);
        connect(m_flashTimer, &QTimer::timeout, this,
                &KRbAppRecommendTabProxy::onFlashLightTimeout);
    }
    if (!m_flashTimer->isActive())
        m_flashTimer->start();
}

void KRbAppRecommendTabProxy::onFlashLightTimeout()
{
    if (!m_flashTimer)
        return;
    if (m_litCommand && m_flashCount < kFlashToggles) {
        m_litCommand->setCheckedHint(!m_litCommand->checkedHint());
        ++m_flashCount;
        return;
    }
    m_flashTimer->stop();
    m_flashCount = 0;
}

bool KRbAppRecommendTabProxy::isFlashRunning() const
{
    return m_flashTimer && m_flashTimer->isActive();
}

KCommand *KRbAppRecommendTabProxy::litCommand() const
{
    return m_litCommand;
}

QList<KCommand *> KRbAppRecommendTabProxy::lightUpCandidates() const
{
    QList<KCommand *> candidates;
    for (const QPointer<KCommand> &candidate : m_lightUpCandidates)
        candidates.append(candidate);
    return candidates;
}

KListCommand *KRbAppRecommendTabProxy::parentListOf(KCommand *command) const
{
    const auto it = m_parentMap.constFind(command);
    if (it == m_parentMap.constEnd() || it->command != command)
        return nullptr;
    return it->parent;
}

bool KRbAppRecommendTabProxy::hasDocInfo(IKDocument *document) const
{
    return m_docInfos.contains(reinterpret_cast<quintptr>(document));
}

void KRbAppRecommendTabProxy::onTabShown()
{
    if (m_building)
        m_tabShownInBuild = true;
    startLightUp();
    recordExposureShow();
    reportTabShow();
    m_autoSelected = false;
    m_lightUpCandidates.clear();
    m_shownByRebuild = false;
}

void KRbAppRecommendTabProxy::storeDocInfo(IKDocument *document, const KRbAppRecommendInfo &info)
{
    const quintptr key = reinterpret_cast<quintptr>(document);
    if (!m_docInfos.contains(key)) {
        // A closed document's record goes with it, so a later object at the same address
        // never inherits it.
        connect(document, &QObject::destroyed, this, [this, key]() { m_docInfos.remove(key); });
    }
    m_docInfos.insert(key, DocInfo { document, info });
}

// Reports of the tab (entrance, tab show, clicks, drop-downs) are posted by the reporting
// work; until then only the flags they own are kept right.
void KRbAppRecommendTabProxy::reportEntranceShow(KRbAppRecommendTabCommand *) { }

void KRbAppRecommendTabProxy::reportTabShow()
{
    if (!m_tabShowPending)
        return;
    m_tabShowPending = false;
}

void KRbAppRecommendTabProxy::reportCommandClick(KCommand *) { }

void KRbAppRecommendTabProxy::reportMenuPopup(KListCommand *) { }

void KRbAppRecommendTabProxy::onDocumentActivated(const QString &strDocId)
{
    bool ok = false;
    const quintptr key = static_cast<quintptr>(strDocId.toULongLong(&ok, 10));
    if (!ok || key == 0)
        return;
    const auto it = m_docInfos.constFind(key);
    if (it == m_docInfos.constEnd() || !it->document || !isContentServiceReady())
        return;
    const KRbAppRecommendInfo info = it->info;
    KxMainWindow *window = mainWindowOfDocument(it->document);
    if (!window)
        window = currentMainWindow();
    parseAppRecommendTabConfig(window, info);
}

void KRbAppRecommendTabProxy::onMainWindowAdded(KxMainWindow *pMainWnd)
{
    attachMainWindow(pMainWnd);
}

void KRbAppRecommendTabProxy::onHeaderBarReady(KRbTabWidget *headerBar)
{
    KxApplication *app = xApp();
    if (!headerBar || !app)
        return;
    if (KxMainWindow *window = app->findRelativeMainWindowX(headerBar))
        installTabCommand(window, headerBar->tabListCommand());
}

void KRbAppRecommendTabProxy::onSwitchTab()
{
    KxMainWindow *window = currentMainWindow();
    KRbTabWidget *headerBar = window ? window->headerBar() : nullptr;
    if (!headerBar || !headerBar->subTabBar())
        return;
    KRbAppRecommendTabCommand *tabCmd = findTabCommand(window);
    if (!tabCmd || !tabCmd->isShowTab() || headerBar->currentCommand() != tabCmd)
        return;
    m_shownByRebuild = false;
    onTabShown();
}

void KRbAppRecommendTabProxy::onRecRibbonDetected(IKDocument *pDoc)
{
    KxApplication *app = xApp();
    if (!app || !app->coreApplication() || app->coreApplication()->activeDocument() != pDoc
        || !pDoc)
        return;
    KxAppCenterDelegate *delegate = app->getAppCenterDelegate();
    if (!delegate)
        return;
    const KRbAppRecommendInfo info = delegate->getRecRibbonInfo(pDoc);
    if (info.groups.isEmpty())
        return;
    storeDocInfo(pDoc, info);
    if (!m_tabAllowed || !m_enabled)
        return;
    KxMainWindow *window = mainWindowOfDocument(pDoc);
    if (!window)
        window = app->currentMainWindow();
    if (isContentServiceReady())
        parseAppRecommendTabConfig(window, info);
}

void KRbAppRecommendTabProxy::onAppRecommendStatusChanged(bool bEnable)
{
    m_enabled = bEnable;
    if (bEnable)
        tryOpenAppRecommend();
    else
        tryCloseAppRecommend();
}

void KRbAppRecommendTabProxy::onSubCommandBeforePopup()
{
    auto *list = qobject_cast<KListCommand *>(sender());
    const QString rid = reportId(list);
    if (!list || rid.isEmpty())
        return;
    recordExposureClick(rid);
    reportCommandClick(list);
    reportMenuPopup(list);
}

void KRbAppRecommendTabProxy::onSubCommandTriggered(KCommand *) { }

void KRbAppRecommendTabProxy::onCommandTriggered()
{
    auto *command = qobject_cast<KCommand *>(sender());
    if (!command)
        return;
    recordExposureClick(reportId(command));
    reportCommandClick(command);
}

void KRbAppRecommendTabProxy::onPellumCoreInited()
{
    KxAppCenterDelegate *delegate = appCenterDelegate();
    KxApplication *app = xApp();
    IKCoreApplication *coreApp = app ? app->coreApplication() : nullptr;
    if (!delegate || !coreApp)
        return;
    IKDocument *document = coreApp->activeDocument();
    if (!document || !delegate->isRecRibbonDetected(document) || !isContentServiceReady())
        return;
    const KRbAppRecommendInfo info = delegate->getRecRibbonInfo(document);
    parseAppRecommendTabConfig(app->currentMainWindow(), info);
    storeDocInfo(document, info);
}

void KRbAppRecommendTabProxy::onCloseCurrentRec()
{
    m_tabAllowed = false;
    tryCloseAppRecommend();
}

void KRbAppRecommendTabProxy::onLoginStatusChanged()
{
    if (isAccountBlocked())
        tryCloseAppRecommend();
    else
        tryActiveAppRecommend();
}

void KRbAppRecommendTabProxy::onPostToolTipShowInfo(KCommand *) { }

void KRbAppRecommendTabProxy::onPostUseNowBtnClickedInfo(KCommand *, QString) { }

void KRbAppRecommendTabProxy::onPostLearningTipClickedInfo(KCommand *) { }

void KRbAppRecommendTabProxy::onAppTriggered(QString) { }

void KRbAppRecommendTabProxy::onSolutionShowPageChange(int) { }

void KRbAppRecommendTabProxy::onRecentlyMoreBtnClicked() { }
