#pragma once

#include "engagement/krbapprecommendruledata.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/krbapprecommendinfo.h>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

class IKDocument;
class KCommand;
class KListCommand;
class KMainWindow;
class KRbAppRecommendLightUp;
class KRbAppRecommendTabCommand;
class KRbAppRecommendTabProxyPrivate;
class KRbTabWidget;
class KxMainWindow;
struct KRbAppRecommendBuildResult;

// Orchestrates the recommendation tab: follows the host's windows, documents, recommendation
// delegate, content service, account and enable switch, keeps the last record of each document
// and rebuilds the tab of the active document from it. It receives the signals of every command
// it creates. The work is done by the parts in krbapprecommendtabproxy_p.h.
class KRbAppRecommendTabProxy : public QObject
{
    Q_OBJECT
public:
    explicit KRbAppRecommendTabProxy(QObject *parent);
    ~KRbAppRecommendTabProxy() override;

    // Host switch and user setting together; needs no proxy.
    static bool isAppRecommendEnabled();
    bool isAccountBlocked() const;

    void attachMainWindow(KxMainWindow *mainWindow);
    // Puts a tab command into the window, or attaches this proxy to the one it already has.
    void installTabCommand(KxMainWindow *mainWindow, KListCommand *headerList);
    // Tab commands for every open window, then a first build for the active document.
    void attachExistingWindows();

    void tryOpenAppRecommend();
    static void tryCloseAppRecommend();
    void tryActiveAppRecommend();
    // False when the application has no main window.
    static bool setTabShownInAllWindows(bool show);

    static KRbAppRecommendTabCommand *findTabCommand(KMainWindow *mainWindow);
    static KxMainWindow *mainWindowOfDocument(IKDocument *document);
    static QString currentTabId(KMainWindow *mainWindow);

    // Rebuilds the tab of the window from the record.
    void parseAppRecommendTabConfig(KxMainWindow *mainWindow, const KRbAppRecommendInfo &info);
    // One command from a configuration entry (the object under "entry"), or null with a log line.
    KCommand *createCommand(const QJsonObject &entry, KxMainWindow *mainWindow,
                            const QString &itemName);

    void recordRuleData(const QString &id, const QString &groupName, const QJsonObject &entry,
                        int index);
    KRbAppRecommendRuleData ruleData(const QString &id) const;

    // Engagement records (plug-in settings, shared by the host processes).
    static void recordExposureClick(const QString &reportId);
    void recordExposureShow();

    void activeAppRecommendRbTab(KRbAppRecommendTabCommand *tabCmd, KMainWindow *mainWindow);

    void computeLightUpCandidates();
    void explainShowing(KRbAppRecommendTabCommand *tabCmd);
    void startLightUp();
    // Light-up, exposure and the show report, run once the tab has come to the front.
    void onTabShown();

    // State read by the manager and the tests.
    QString feedbackUrl() const;
    QString documentState() const;
    const KRbAppRecommendTabConfig &config() const;
    bool isTabAllowed() const;
    bool isAutoSelected() const;
    bool isTabShowPending() const;
    bool hasDocInfo(IKDocument *document) const;
    // What the last build placed and counted.
    const KRbAppRecommendBuildResult &buildResult() const;
    const KRbAppRecommendLightUp *lightUp() const;

public Q_SLOTS:
    void onDocumentActivated(const QString &strDocId);
    void onMainWindowAdded(KxMainWindow *pMainWnd);
    void onHeaderBarReady(KRbTabWidget *headerBar);
    void onSwitchTab();
    void onRecRibbonDetected(IKDocument *pDoc);
    void onAppRecommendStatusChanged(bool bEnable);
    void onFlashLightTimeout();
    void onSubCommandBeforePopup();
    void onSubCommandTriggered(KCommand *command);
    void onCommandTriggered();
    void onPellumCoreInited();
    void onCloseCurrentRec();
    void onLoginStatusChanged();
    void onPostToolTipShowInfo(KCommand *cmd);
    void onPostUseNowBtnClickedInfo(KCommand *cmd, QString srcType);
    void onPostLearningTipClickedInfo(KCommand *cmd);
    void onAppTriggered(QString appId);
    void onSolutionShowPageChange(int idx);
    void onRecentlyMoreBtnClicked();

private:
    QScopedPointer<KRbAppRecommendTabProxyPrivate> d;
};
