/*
 * Turns the recommendation record of a document into a window's tab, decides whether that tab is
 * visible or comes to the front, and passes what the user does there on for reporting. Host events
 * that bring a record end in parseAppRecommendTabConfig(), which replaces the configuration,
 * resets and runs the builder, then handles light-up, visibility and title, in that order. A tab
 * that comes to the front, by a switch or by a rebuild under the user's eyes, ends in
 * onTabShown(). Four flags in the private object tell these two paths how the tab came to be
 * shown.
 */
#include "tabproxy/krbapprecommendtabproxy.h"

#include "base/vezuzedorudedlog.h"
#include "center/vezuzedorudedcenteropener.h"
#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendhostwiring.h"
#include "tabproxy/krbapprecommendtabframe.h"
#include "tabproxy/krbapprecommendtabproxy_p.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corva/klistcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>

#include <QPointer>
#include <QScopedValueRollback>

// Several members are built from others: the builder and the recently-used update from config, the
// reporter from the builder's result and the light-up pointer, the interactions from the
// reporter's fields. C++ initialises members in the order they are declared, not in the order of
// this list, so the declarations have to keep these dependencies.
KRbAppRecommendTabProxyPrivate::KRbAppRecommendTabProxyPrivate(KRbAppRecommendTabProxy *q)
    : builder(q, config)
    , recentlyUpdate(config, builder)
    , lightUp(new KRbAppRecommendLightUp(q))
    , docRecords(new KRbAppRecommendDocRecords(q))
    , reporter(config, builder.result(), lightUp)
    , interactions(reporter.fields(), builder.result())
{
    // Until a record says otherwise.
    config.selectTimeCycle = 1;
    config.documentState = QStringLiteral("open");
}

KRbAppRecommendTabProxy::KRbAppRecommendTabProxy(QObject *parent)
    : QObject(parent)
    , d(new KRbAppRecommendTabProxyPrivate(this))
{
    // Types are registered before the host signals are connected, so no slot can reach the
    // engagement store ahead of them.
    KRbAppRecommendEngagementStore::registerTypes();
    rbtab::connectHostSignals(this);
}

KRbAppRecommendTabProxy::~KRbAppRecommendTabProxy() = default;

bool KRbAppRecommendTabProxy::isAppRecommendEnabled()
{
    return KRbAppRecommendGate::isAppRecommendEnabled();
}

bool KRbAppRecommendTabProxy::setTabShownInAllWindows(bool show)
{
    return rbtab::setTabShownInAllWindows(show);
}

KRbAppRecommendTabCommand *KRbAppRecommendTabProxy::findTabCommand(KMainWindow *mainWindow)
{
    return rbtab::findTabCommand(mainWindow);
}

KxMainWindow *KRbAppRecommendTabProxy::mainWindowOfDocument(IKDocument *document)
{
    return rbtab::mainWindowOfDocument(document);
}

QString KRbAppRecommendTabProxy::currentTabId(KMainWindow *mainWindow)
{
    return rbtab::currentTabId(mainWindow);
}

// The answer depends on the blacklists of the configuration read last. Before the first record
// both lists are empty, and each later record can change the answer.
bool KRbAppRecommendTabProxy::isAccountBlocked() const
{
    return d->gate.isAccountBlocked(d->config);
}

void KRbAppRecommendTabProxy::attachMainWindow(KxMainWindow *mainWindow)
{
    rbtab::attachMainWindow(mainWindow, this);
}

void KRbAppRecommendTabProxy::installTabCommand(KxMainWindow *mainWindow, KListCommand *headerList)
{
    rbtab::installTabCommand(mainWindow, headerList, this);
}

// Windows are attached before the build, because the build gives up on a window in which it finds
// no tab command.
void KRbAppRecommendTabProxy::attachExistingWindows()
{
    if (KxApplication *app = KxApplication::instance()) {
        const QList<KMainWindow *> windows = app->getMainWindows();
        for (KMainWindow *window : windows)
            attachMainWindow(qobject_cast<KxMainWindow *>(window));
    }
    onPellumCoreInited();
}

// Builds the tab again from the active document's record, unlike tryActiveAppRecommend(), which
// only shows what was built before. The log line is written even when the gate or the account
// prevents the build.
void KRbAppRecommendTabProxy::tryOpenAppRecommend()
{
    if (d->gate.isTabAllowed() && !isAccountBlocked())
        onPellumCoreInited();
    vezuzedoruded::logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryOpenAppRecommend."));
}

// Leaves the build result and the stored records alone, so tryActiveAppRecommend() can bring the
// tab back without a new build.
void KRbAppRecommendTabProxy::tryCloseAppRecommend()
{
    if (setTabShownInAllWindows(false))
        vezuzedoruded::logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryCloseAppRecommend."));
}

// The call that shows the tab stands last in the condition, so it runs only if all the checks
// before it hold. A last build with 0 shown commands therefore never brings up an empty tab.
void KRbAppRecommendTabProxy::tryActiveAppRecommend()
{
    if (d->gate.isTabAllowed() && d->gate.isEnabled() && d->builder.result().shownCount >= 1
        && setTabShownInAllWindows(true))
        vezuzedoruded::logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryActiveAppRecommend."));
}

void KRbAppRecommendTabProxy::parseAppRecommendTabConfig(KxMainWindow *mainWindow,
                                                         const KRbAppRecommendInfo &info)
{
    if (!mainWindow)
        return;
    // True until this method returns by any path, including the early returns. onTabShown() reads
    // it to learn that the tab came to the front in the middle of a build.
    QScopedValueRollback<bool> building(d->building, true);
    d->tabShownInBuild = false;

    // Candidates of an earlier build would name commands of another record, and a build with
    // preset groups computes none.
    d->lightUp->clearCandidates();
    d->reporter.setTabShowPending(true);
    // The existing object is overwritten, not replaced by another, because the builder and the
    // reporter hold references to it. This also has to come before startBuild(), which takes the
    // slot budget from it.
    d->config = KRbAppRecommendTabConfig::fromJson(info.config, rbtab::appName());
    d->builder.startBuild();

    KRbAppRecommendTabCommand *tabCmd = findTabCommand(mainWindow);
    if (!tabCmd)
        return;
    // The light-up keeps pointers to its commands, so they stay alive.
    QList<KCommand *> keep = d->lightUp->candidates();
    keep.append(d->lightUp->litCommand());
    // With nothing to show, the explanation is still published, so the tab command tells why it
    // closed. The pending flag is dropped, as there will be no tab show to report, and the tab is
    // hidden in all windows, not just this one.
    if (!d->builder.build(mainWindow, tabCmd, info, keep)) {
        d->builder.publishExplanation(tabCmd);
        d->reporter.setTabShowPending(false);
        tryCloseAppRecommend();
        return;
    }

    // Comes before the tab is activated, because the auto-selection asks whether there are
    // candidates and the tab show starts the light-up with them.
    if (!d->builder.result().hasPresetGroups)
        computeLightUpCandidates();
    // This may switch to the tab at once, and then onSwitchTab() and onTabShown() run inside this
    // call, with the building flag still set.
    activeAppRecommendRbTab(tabCmd, mainWindow);
    rbtab::updateTabTitle(mainWindow, tabCmd);
    // Follows the title update, since it records the text the tab command has by now.
    explainShowing(tabCmd);
    d->reporter.reportEntranceShow(tabCmd);
    vezuzedoruded::logInfo(
        QStringLiteral("KRbAppRecommendTabProxy::parseAppRecommendTabConfig, cmdIdList:%1.")
            .arg(d->builder.result().cmdIdList.join(QLatin1Char(';'))));

    // When the build selected the tab itself, the switch has already shown it: showing it a
    // second time would count every command's exposure twice for one showing.
    if (!d->tabShownInBuild && currentTabId(mainWindow) == QLatin1String(rbtab::kTabCmdId)) {
        // The user was already on the tab, so no switch happens and the showing has to be run from
        // here. The flag is up only around this call, so the report can tell a rebuild from a real
        // switch.
        d->shownByRebuild = true;
        onTabShown();
        d->shownByRebuild = false;
    }
}

KCommand *KRbAppRecommendTabProxy::createCommand(const QJsonObject &entry, KxMainWindow *mainWindow,
                                                 const QString &itemName)
{
    return d->builder.commands().createCommand(entry, mainWindow, itemName);
}

void KRbAppRecommendTabProxy::recordRuleData(const QString &id, const QString &groupName,
                                             const QJsonObject &entry, int index)
{
    d->builder.recordRuleData(id, groupName, entry, index);
}

KRbAppRecommendRuleData KRbAppRecommendTabProxy::ruleData(const QString &id) const
{
    return d->builder.result().ruleData(id);
}

void KRbAppRecommendTabProxy::recordExposureClick(const QString &reportId)
{
    // An empty key stores nothing.
    if (!reportId.isEmpty())
        KRbAppRecommendEngagementStore::recordExposureClick(reportId);
}

// Takes the items of the current main window's tab. Commands without a report id are left out,
// while invisible ones are passed on with their state: of five items, one without an id and one
// hidden, four are recorded, one of them as not visible.
void KRbAppRecommendTabProxy::recordExposureShow()
{
    const QList<KCommand *> items = rbtab::tabItems(findTabCommand(rbtab::currentMainWindow()));
    QVector<KRbAppRecommendEngagementStore::ShownCommand> shown;
    shown.reserve(items.size());
    for (KCommand *command : items) {
        const QString rid = reportId(command);
        if (!rid.isEmpty())
            shown.append({ rid, command->isVisible() });
    }
    KRbAppRecommendEngagementStore::recordExposureShow(shown);
}

void KRbAppRecommendTabProxy::activeAppRecommendRbTab(KRbAppRecommendTabCommand *tabCmd,
                                                      KMainWindow *mainWindow)
{
    if (!tabCmd || !mainWindow)
        return;
    // Visibility is applied before any selection, because onSwitchTab() ignores a tab that is not
    // shown.
    const bool show = d->gate.mayShow(d->config);
    tabCmd->setShowTab(show);
    tabCmd->update();
    // A hidden tab cannot come to the front: selecting it would use up one of the user's
    // auto-selections and log a selection that never happened.
    const bool select = show
        && KRbAppRecommendGate::takeAutoSelection(mainWindow, d->config,
                                                  d->lightUp->hasCandidates());
    KRbAppRecommendBuildExplanation &explanation = d->builder.explanation();
    explanation.setSummary(QStringLiteral("autoSelected"), select);
    // A hidden tab is given as the reason first; "notDue" means that the tab is visible but the
    // gate granted no selection this time.
    if (!select) {
        explanation.setSummary(QStringLiteral("autoSelectionReason"),
                               show ? QStringLiteral("notDue") : QStringLiteral("tabHidden"));
        return;
    }
    // Set before the switch: the tab show that the switch runs reads it.
    d->autoSelected = true;
    KRbAppRecommendGate::selectTab(mainWindow);
}

void KRbAppRecommendTabProxy::explainShowing(KRbAppRecommendTabCommand *tabCmd)
{
    KRbAppRecommendBuildExplanation &explanation = d->builder.explanation();
    // Uses the same lookup as the title update, so the recorded source matches the title as long
    // as no command was placed in between.
    const QString scene = rbtab::titleScene(tabCmd);
    explanation.setSummary(QStringLiteral("title"), tabCmd->text());
    explanation.setSummary(QStringLiteral("titleSource"),
                           scene.isEmpty() ? QStringLiteral("default") : QStringLiteral("scene"));
    const bool lightUp = d->lightUp->hasCandidates();
    explanation.setSummary(QStringLiteral("lightUpCandidates"), lightUp);
    if (!lightUp)
        explanation.setSummary(QStringLiteral("lightUpReason"),
                               d->builder.result().hasPresetGroups
                                   ? QStringLiteral("presetGroups")
                                   : QStringLiteral("noCandidates"));
    // Last, because the property receives the explanation as JSON at this moment; a summary set
    // later would not appear in it.
    d->builder.publishExplanation(tabCmd);
}

void KRbAppRecommendTabProxy::computeLightUpCandidates()
{
    d->lightUp->computeCandidates(findTabCommand(rbtab::currentMainWindow()));
}

void KRbAppRecommendTabProxy::startLightUp()
{
    d->lightUp->start(d->config);
}

// The common end of a user's switch, an auto-selection and a rebuild of the tab in front. During a
// build it also leaves a mark, which keeps parseAppRecommendTabConfig() from running it a second
// time.
void KRbAppRecommendTabProxy::onTabShown()
{
    if (d->building)
        d->tabShownInBuild = true;
    // Has to run before the candidates are cleared below, or there would be nothing left to light
    // up.
    startLightUp();
    recordExposureShow();
    d->reporter.reportTabShow(d->autoSelected, d->shownByRebuild);
    // The flags describe one showing only. They are reset after the report has read them, so that
    // the next plain switch is not reported as an auto-selection or a rebuild.
    d->autoSelected = false;
    d->lightUp->clearCandidates();
    d->shownByRebuild = false;
}

QString KRbAppRecommendTabProxy::feedbackUrl() const
{
    return d->config.feedbackUrl;
}

QString KRbAppRecommendTabProxy::documentState() const
{
    return d->config.documentState;
}

// Returns a reference to the live object, which the next record overwrites in place. A caller that
// needs a value beyond that has to copy it.
const KRbAppRecommendTabConfig &KRbAppRecommendTabProxy::config() const
{
    return d->config;
}

bool KRbAppRecommendTabProxy::isTabAllowed() const
{
    return d->gate.isTabAllowed();
}

bool KRbAppRecommendTabProxy::isAutoSelected() const
{
    return d->autoSelected;
}

bool KRbAppRecommendTabProxy::isTabShowPending() const
{
    return d->reporter.isTabShowPending();
}

const KRbAppRecommendBuildResult &KRbAppRecommendTabProxy::buildResult() const
{
    return d->builder.result();
}

const KRbAppRecommendLightUp *KRbAppRecommendTabProxy::lightUp() const
{
    return d->lightUp;
}

bool KRbAppRecommendTabProxy::hasDocInfo(IKDocument *document) const
{
    return d->docRecords->contains(document);
}

void KRbAppRecommendTabProxy::onDocumentActivated(const QString &strDocId)
{
    bool ok = false;
    // The id is a decimal number used as the key of the stored records: "4096" gives key 4096,
    // while "12x" fails to parse and "0" is rejected as a null key.
    const quintptr key = static_cast<quintptr>(strDocId.toULongLong(&ok, 10));
    if (!ok || key == 0)
        return;
    KRbAppRecommendInfo info;
    // Works from the record stored earlier and does not ask the host again, so a document whose
    // record was never stored changes nothing.
    IKDocument *document = d->docRecords->find(key, &info);
    if (!document || !rbtab::isContentServiceReady())
        return;
    KxMainWindow *window = mainWindowOfDocument(document);
    if (!window)
        window = rbtab::currentMainWindow();
    parseAppRecommendTabConfig(window, info);
}

void KRbAppRecommendTabProxy::onMainWindowAdded(KxMainWindow *pMainWnd)
{
    attachMainWindow(pMainWnd);
}

void KRbAppRecommendTabProxy::onHeaderBarReady(KRbTabWidget *headerBar)
{
    rbtab::attachHeaderBar(headerBar, this);
}

void KRbAppRecommendTabProxy::onSwitchTab()
{
    KxMainWindow *window = rbtab::currentMainWindow();
    KRbTabWidget *headerBar = window ? window->headerBar() : nullptr;
    if (!headerBar || !headerBar->subTabBar())
        return;
    KRbAppRecommendTabCommand *tabCmd = findTabCommand(window);
    // Switches to other tabs end here, as does a switch while this tab is hidden; only this tab in
    // front counts as a showing.
    if (!tabCmd || !tabCmd->isShowTab() || headerBar->currentCommand() != tabCmd)
        return;
    d->shownByRebuild = false;
    onTabShown();
}

void KRbAppRecommendTabProxy::onRecRibbonDetected(IKDocument *pDoc)
{
    KxApplication *app = KxApplication::instance();
    // Only the active document is handled, so a result that arrives after the user has moved to
    // another document is dropped and not stored.
    if (!app || !app->coreApplication() || app->coreApplication()->activeDocument() != pDoc
        || !pDoc)
        return;
    KxAppCenterDelegate *delegate = app->getAppCenterDelegate();
    if (!delegate)
        return;
    const KRbAppRecommendInfo info = delegate->getRecRibbonInfo(pDoc);
    // Returns before storing, so an empty record does not overwrite one that was kept for this
    // document.
    if (info.groups.isEmpty())
        return;
    // Stored before the gate and the content service are checked. If either holds the build back
    // now, onDocumentActivated() can still build from the record later.
    d->docRecords->store(pDoc, info);
    if (!d->gate.isTabAllowed() || !d->gate.isEnabled())
        return;
    KxMainWindow *window = mainWindowOfDocument(pDoc);
    if (!window)
        window = app->currentMainWindow();
    if (rbtab::isContentServiceReady())
        parseAppRecommendTabConfig(window, info);
}

void KRbAppRecommendTabProxy::onAppRecommendStatusChanged(bool bEnable)
{
    // The gate is updated first, because opening and later activation go by its state.
    d->gate.setEnabled(bEnable);
    if (bEnable)
        tryOpenAppRecommend();
    else
        tryCloseAppRecommend();
}

void KRbAppRecommendTabProxy::onFlashLightTimeout()
{
    d->lightUp->tick();
}

void KRbAppRecommendTabProxy::onSubCommandBeforePopup()
{
    auto *list = qobject_cast<KListCommand *>(sender());
    const QString rid = reportId(list);
    if (!list || rid.isEmpty())
        return;
    // Opening the menu counts as a click on its list: one popup stores an exposure click and sends
    // both a click and a popup report. A list without a report id is skipped altogether.
    recordExposureClick(rid);
    d->interactions.reportCommandClick(list);
    d->interactions.reportMenuPopup(list);
}

void KRbAppRecommendTabProxy::onSubCommandTriggered(KCommand *command)
{
    d->interactions.reportSubCommandClick(command);
}

void KRbAppRecommendTabProxy::onCommandTriggered()
{
    // sender() is set only while a signal is being delivered, so a direct call does nothing.
    auto *command = qobject_cast<KCommand *>(sender());
    if (!command)
        return;
    // Without a report id no exposure click is stored, but the click is still reported, unlike in
    // the popup slot above.
    recordExposureClick(reportId(command));
    d->interactions.reportCommandClick(command);
}

void KRbAppRecommendTabProxy::onPellumCoreInited()
{
    KxAppCenterDelegate *delegate = rbtab::appCenterDelegate();
    KxApplication *app = KxApplication::instance();
    IKCoreApplication *coreApp = app ? app->coreApplication() : nullptr;
    if (!delegate || !coreApp)
        return;
    IKDocument *document = coreApp->activeDocument();
    // Fetches a record the host has already detected, which covers a detection that took place
    // before anything here was listening.
    if (!document || !delegate->isRecRibbonDetected(document) || !rbtab::isContentServiceReady())
        return;
    const KRbAppRecommendInfo info = delegate->getRecRibbonInfo(document);
    // A record without groups is not filtered out here: the build then finds nothing to show and
    // closes the tab.
    parseAppRecommendTabConfig(app->currentMainWindow(), info);
    d->docRecords->store(document, info);
}

void KRbAppRecommendTabProxy::onCloseCurrentRec()
{
    // Forbidding comes before hiding, and it lasts: opening and activating both ask the gate, so a
    // later login or status change does not bring the tab back while it is forbidden.
    d->gate.forbidTab();
    tryCloseAppRecommend();
}

// An account that is not blocked gets the content of the last build back; no record is fetched
// again.
void KRbAppRecommendTabProxy::onLoginStatusChanged()
{
    if (isAccountBlocked())
        tryCloseAppRecommend();
    else
        tryActiveAppRecommend();
}

void KRbAppRecommendTabProxy::onPostToolTipShowInfo(KCommand *cmd)
{
    d->interactions.reportToolTipShow(cmd);
}

// The host's slot signatures take the texts by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void KRbAppRecommendTabProxy::onPostUseNowBtnClickedInfo(KCommand *cmd, QString srcType)
{
    d->interactions.reportUseNowClick(cmd, srcType);
}

void KRbAppRecommendTabProxy::onPostLearningTipClickedInfo(KCommand *cmd)
{
    d->interactions.reportLearningTipClick(cmd);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void KRbAppRecommendTabProxy::onAppTriggered(QString appId)
{
    d->recentlyUpdate.appTriggered(appId);
}

void KRbAppRecommendTabProxy::onSolutionShowPageChange(int idx)
{
    // The group whose page was turned is the sender, so this works only as a slot connected to
    // that group.
    d->reporter.reportSolutionPage(qobject_cast<KListCommand *>(sender()), idx);
}

void KRbAppRecommendTabProxy::onRecentlyMoreBtnClicked()
{
    // The proxy can go while the dialog runs its own event loop.
    const QPointer<KRbAppRecommendTabProxy> self(this);
    // An application picked in the dialog goes through the same slot as one started in the host,
    // so both update the recently-used list in the same way.
    VEzuZedorudedCenterOpener::open(config().effectiveApps, [self](const QString &appId) {
        if (self)
            self->onAppTriggered(appId);
    });
}
