#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class IKDocument;
class KDemoHostMenus;
class KDemoRecordWatcher;
class KDemoScenario;
class KxAppCenterDelegate;
class KxApplication;
class KxMainWindow;
class KAppMgr;
struct KDemoOptions;
namespace pellum {
class KLitePellumCoreMgr;
}

// The host side of the demo: the application's services fed from the scenario (app catalog,
// user, account, switches, settings, content service, recommendation delegate), main windows
// with the host's own ribbon tabs and commands, documents with their recommendation records,
// and the record of every app launch.
class KDemoHost : public QObject
{
    Q_OBJECT
public:
    // The text in record files that stands for the picture server's address.
    static QString pictureServerPlaceholder();

    explicit KDemoHost(KxApplication *app, QObject *parent = nullptr);
    ~KDemoHost() override;

    // Installs the services; the catalog finishes loading later (catalogLoaded()).
    void setup(const KDemoScenario &scenario, const KDemoOptions &options,
               const QString &pictureServerUrl);

    KxMainWindow *openWindow();
    IKDocument *openDocument(const QString &id, const QString &title, const QJsonObject &record);
    bool activateDocument(const QString &id);
    bool detectRecommendation(const QString &id);
    void setContentServiceReady();
    void setRecommendStatus(bool enabled);
    bool launchApp(const QString &appId);
    void signIn(const QJsonObject &args);
    void signOut();
    void setDarkSkin(bool dark);
    // Shown in the status bar of every window.
    void showStatus(const QString &text);

    bool isCatalogLoaded() const;
    KxAppCenterDelegate *delegate() const;
    pellum::KLitePellumCoreMgr *contentService() const;
    KAppMgr *appManager() const;

    // The record with every placeholder of the picture server filled in.
    QJsonObject substitute(const QJsonObject &record) const;

    void setPictureServerUrl(const QString &url);

    // Where the example records the menu offers live.
    void setExamplesDir(const QString &dir);

    // Live reload for record authors: the file becomes the record of one document of the
    // current window, and every save rebuilds the tab from it; a save that does not read
    // leaves the last tab and says why in the status bar.
    void watchRecord(const QString &path);
    KDemoRecordWatcher *recordWatcher() const;

Q_SIGNALS:
    void catalogLoaded();
    void statusMessage(const QString &text);

private:
    void onAppLaunched(const QString &appId, const QString &source);
    void recordAppUse(const QString &appId);
    void reportPendingDetections();
    void applyWatchedRecord(const QJsonObject &record);

    KxApplication *m_app;
    QPointer<KxAppCenterDelegate> m_delegate;
    QPointer<pellum::KLitePellumCoreMgr> m_contentService;
    QPointer<KAppMgr> m_appMgr;
    KDemoHostMenus *m_menus;
    QString m_pictureServerUrl;
    QHash<QString, QPointer<IKDocument>> m_documents;
    QList<QPointer<IKDocument>> m_pendingDetections;
    KDemoRecordWatcher *m_recordWatcher = nullptr;
};
