#pragma once

#include "appconfig/cachedatastatus.h"
#include "appconfig/servererrorinfo.h"
#include "appconfig/serverrequest.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class KGetCacheTask;
class KServerReply;
class KUpdateCacheTask;

// One piece of remote data with three sources: the server, a local cache file with a validity
// period, and a file shipped with the add-in. A subclass names the sources; the model tries
// them in the order of its mode, falls back when one fails, refreshes the cache after a
// download and tells its owner through the finish signals.
class KConfigModel : public QObject
{
    Q_OBJECT
public:
    enum State : quint32 {
        ServerFailed = 0x1,
        CacheFailed = 0x10,
        LocalFailed = 0x100,
        Loading = 0x1000,
        ServerDataArrived = 0x10000,
        PathReady = 0x100000,
    };

    // Source orders of load().
    enum Mode {
        CacheServerLocal = 0,
        ServerCacheLocal = 1,
        CacheLocalCheckUpdate = 2,
        CacheLocal = 3,
    };

    enum Method {
        Get = 1,
        Post = 2,
    };

    explicit KConfigModel(QObject *parent = nullptr);
    ~KConfigModel() override;

    // Starts a load; a finished model only repeats its finish signals, a loading one ignores it.
    void load(int mode);

    // The file holding the loaded data once the load has finished, else empty.
    QString dataFilePath() const;

    QByteArray data() const;
    quint32 state() const;
    int mode() const;
    bool isFromCache() const;
    int method() const;
    void setMethod(int method);

    virtual QString typeName() const = 0;
    virtual QString localFilePath() const = 0;
    virtual QString cacheFilePath() const = 0;
    virtual ServerRequest serverRequest() const = 0;
    virtual int cacheValidityMinutes() const = 0;
    virtual QByteArray processServerData(const QByteArray &bytes);
    // Whether a download's processing would hold the GUI thread for long: a subclass that answers
    // true has taken the bytes and later hands processServerData's result to
    // serverDataProcessed(), on the GUI thread. The default processes every download at once.
    virtual bool startProcessServerData(const QByteArray &bytes);
    virtual KGetCacheTask *createGetCacheTask();
    virtual KUpdateCacheTask *createUpdateCacheTask();
    // Must end in onCheckUpdateFinished().
    virtual void checkUpdate();
    virtual void onDataReady();
    virtual bool needUpdateCache();

Q_SIGNALS:
    void loadFinished();
    void dataFilePathFinished();
    void updateOnlyFinished(bool isOk);
    void updateCacheFinished(bool result);

protected:
    void onCheckUpdateFinished(bool hasUpdate, bool writeCache);
    // Goes on with a download that startProcessServerData took, as if processed at once.
    void serverDataProcessed(const QByteArray &processed);

private Q_SLOTS:
    void onServerDataFinished(const QByteArray &data, const ServerErrorInfo &info);
    void onCacheDataFinished(const QByteArray &data, CacheDataStatus cacheStatus);
    void onUpdateCacheFinished(bool result);

private:
    void finishStep();
    void takeServerData(const QByteArray &processed, int code);
    void getDataFromCache();
    bool getDataFromLocal();
    void getDataFromServer();
    void startUpdateCache();
    void chooseNextSource();
    void dropReply();
    void log(const QString &pattern) const;
    bool has(State flag) const { return (m_state & flag) != 0; }

    int m_mode = 0;
    bool m_fromCache = false;
    quint32 m_state = 0;
    QByteArray m_data;
    QString m_filePath;
    QPointer<KServerReply> m_reply;
    int m_method = Get;
    // One server request per load: a stale cache whose update check keeps asking for the
    // server would otherwise alternate between a failing server and the cache forever.
    bool m_serverTried = false;
    // A download handed to startProcessServerData whose result has not come back.
    bool m_processing = false;
};
