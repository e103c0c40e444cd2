#pragma once

#include "engagement/krbapprecommendautoselectdata.h"
#include "engagement/krbapprecommendexposuredata.h"
#include "engagement/krbapprecommendruledata.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/krbapprecommendinfo.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class IKDocument;
class KCommand;
class KListCommand;
class KMainWindow;
class KRbAppRecommendTabCommand;
class KRbTabWidget;
class KxMainWindow;
class QTimer;

// Orchestrates the recommendation tab: follows the host's windows, documents, recommendation
// delegate, content service, account and enable switch, keeps the last record of each document
// and rebuilds the tab of the active document from it. It receives the signals of every command
// it creates.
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
    KListCommand *createAuxGroup(KxMainWindow *mainWindow);

    // "word" for the writer, "ppt" for the presentation program, else the name itself.
    static QString applicationType(const QString &appName);

    void recordRuleData(const QString &id, const QString &groupName, const QJsonObject &entry,
                        int index);
    KRbAppRecommendRuleData ruleData(const QString &id) const;

    // Engagement records (plug-in settings, shared by the host processes).
    static KRbAppRecommendExposureData loadExposureData(const QString &reportId);
    static void saveExposureData(const QString &reportId, const KRbAppRecommendExposureData &data);
    static void recordExposureClick(const QString &reportId);
    void recordExposureShow();
    static KRbAppRecommendAutoSelectData loadAutoSelectData();
    static int lightUpCount(const QString &reportId);

    void activeAppRecommendRbTab(KRbAppRecommendTabCommand *tabCmd, KMainWindow *mainWindow);
    static bool judgeAutoSelectData(int limitTimes, int timeCycle,
                                    KRbAppRecommendAutoSelectData &data);

    void computeLightUpCandidates();
    void startLightUp();
    // Light-up, exposure and the show report, run once the tab has come to the front.
    void onTabShown();

    // State read by the commands, the reports and the tests.
    QString feedbackUrl() const { return m_config.feedbackUrl; }
    QString documentState() const { return m_config.documentState; }
    const KRbAppRecommendTabConfig &config() const { return m_config; }
    bool isTabAllowed() const { return m_tabAllowed; }
    bool isEnabled() const { return m_enabled; }
    bool isAutoSelected() const { return m_autoSelected; }
    bool isTabShowPending() const { return m_tabShowPending; }
    bool isShownByRebuild() const { return m_shownByRebuild; }
    bool hasNoRecentApps() const { return m_noRecentApps; }
    int shownCount() const { return m_shownCount; }
    int remainingMaxNum() const { return m_maxNum; }
    int templateMaxNum() const { return m_templateMaxNum; }
    int recentlyInsertPos() const { return m_recentlyInsertPos; }
    int flashCount() const { return m_flashCount; }
    bool isFlashRunning() const;
    KCommand *litCommand() const;
    QList<KCommand *> lightUpCandidates() const;
    QStringList cmdIdList() const { return m_cmdIdList; }
    QStringList functionList() const { return m_functionList; }
    QStringList displayList(const QString &name) const { return m_displayLists.value(name); }
    KListCommand *parentListOf(KCommand *command) const;
    bool hasDocInfo(IKDocument *document) const;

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
    KListCommand *createGroupCommand(const KRbAppRecommendInfo::Group &group,
                                     KxMainWindow *mainWindow);
    QList<KCommand *> createItemCommands(const KRbAppRecommendInfo::Item &item,
                                         KxMainWindow *mainWindow, const QString &groupName,
                                         bool preset);
    void fillSubEntries(KListCommand *listCommand, const QJsonObject &entry,
                        KxMainWindow *mainWindow, const QString &itemName);
    void applyItemBudget(QList<KCommand *> &commands, int itemMax);
    void applyPresetBudget(QList<KCommand *> &commands);
    void countShown(const QList<KCommand *> &commands);
    // Returns the solution items shown; addedSolutionNames counts the new solution names.
    int updateDisplayLists(const QList<KCommand *> &commands, int solutionItemsShown,
                           int *addedSolutionNames = nullptr);
    void addToGroup(KListCommand *group, const QList<KCommand *> &commands);
    bool tryCreatePresetCmdList(int &insertPos, KxMainWindow *mainWindow,
                                KRbAppRecommendTabCommand *tabCmd,
                                const QList<KRbAppRecommendInfo::Group> &presetGroups);
    void connectCreatedCommand(KCommand *command);
    void updateTabTitle(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd);
    void placeRecentlyCommand(KxMainWindow *mainWindow);
    void appendDisplay(const QString &list, const QString &text, bool unique = false);
    void storeDocInfo(IKDocument *document, const KRbAppRecommendInfo &info);
    void reportEntranceShow(KRbAppRecommendTabCommand *tabCmd);
    void reportTabShow();
    void reportCommandClick(KCommand *command);
    void reportMenuPopup(KListCommand *list);

    struct DocInfo
    {
        QPointer<IKDocument> document;
        KRbAppRecommendInfo info;
    };

    bool m_tabAllowed = true;
    bool m_enabled = true;
    bool m_autoSelected = false;
    bool m_tabShowPending = false;
    bool m_shownByRebuild = false;
    bool m_noRecentApps = true;
    // A build is running, and the tab-shown sequence has already run inside it (the tab's own
    // auto-selection switches to it).
    bool m_building = false;
    bool m_tabShownInBuild = false;
    KRbAppRecommendTabConfig m_config;
    int m_flashCount = 0;
    int m_maxNum = 0;
    int m_shownCount = 0;
    int m_templateMaxNum = 0;
    int m_recentlyInsertPos = 0;
    QPointer<KCommand> m_litCommand;
    QStringList m_cmdIdList;
    QStringList m_functionList;
    QMap<QString, KRbAppRecommendRuleData> m_ruleMap;
    struct ParentEntry
    {
        // Tells a live command from a later one at the address of a destroyed one.
        QPointer<KCommand> command;
        QPointer<KListCommand> parent;
    };
    QHash<const KCommand *, ParentEntry> m_parentMap;
    QHash<QString, QStringList> m_displayLists;
    QList<QPointer<KCommand>> m_lightUpCandidates;
    QList<QPointer<KCommand>> m_shownCommands;
    QTimer *m_flashTimer = nullptr;
    // By the document object's address, the form in which the host names documents.
    QHash<quintptr, DocInfo> m_docInfos;
    KRbAppRecommendInfo::Group m_recentlyGroup;
};
