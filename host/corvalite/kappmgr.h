#pragma once

#include <corvalite/corvalite_global.h>

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>

class KAppObj;
class KAppRunner;

// The host's app catalog. The host program creates the manager (it becomes the instance),
// fills the catalog from JSON records and then marks it loaded, which emits loadFinished().
class CORVALITE_EXPORT KAppMgr : public QObject
{
    Q_OBJECT
public:
    // Creates its own runner.
    explicit KAppMgr(QObject *parent = nullptr);
    ~KAppMgr() override;

    // The manager the host program created last and has not destroyed; null without one.
    static KAppMgr *getInstance();

    KAppObj *getApp(const QString &appId) const;
    QList<KAppObj *> apps() const;
    KAppRunner *getAppRunner() const;
    // Adopts a runner without a parent; null leaves the manager without one.
    void setAppRunner(KAppRunner *runner);

    // Adds the records {id, name, icon, mappingAppId, available}; a record without a
    // non-empty string "id" is skipped and logged, a repeated id replaces the earlier app.
    // Returns the number added.
    int loadCatalog(const QJsonArray &records);
    // A JSON file holding the records array (or an object with an "apps" array). False with
    // the reason in errorString on a missing or malformed file.
    bool loadCatalogFile(const QString &path, QString *errorString = nullptr);
    void clear();

    bool isLoaded() const;
    // Marks the catalog loaded; emits loadFinished() when it was not.
    void setLoaded();

Q_SIGNALS:
    void loadFinished();

private:
    QList<KAppObj *> m_apps;
    QHash<QString, KAppObj *> m_appsById;
    QPointer<KAppRunner> m_runner;
    bool m_loaded = false;
};
