#include "appconfig/kconfigmodel.h"

#include "appconfig/appconfiglogger.h"
#include "appconfig/kgetcachetask.h"
#include "appconfig/kqtservermodel.h"
#include "appconfig/krequesttelemetry.h"
#include "appconfig/kserverreply.h"
#include "appconfig/kupdatecachetask.h"

#include <corvalite/kasyncscheduler.h>
#include <corvalite/kcoreapplication.h>

#include <QFile>

namespace {

KAsyncScheduler *scheduler()
{
    KCoreApplication *app = KCoreApplication::instance();
    return app ? app->asyncScheduler() : nullptr;
}

} // namespace

KConfigModel::KConfigModel(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<CacheDataStatus>("CacheDataStatus");
    qRegisterMetaType<ServerErrorInfo>("ServerErrorInfo");
}

KConfigModel::~KConfigModel()
{
    dropReply();
}

void KConfigModel::load(int mode)
{
    // PathReady stays set once a load has finished, so a later call with another mode also just
    // repeats the signals, and m_mode keeps its first value.
    if (has(ServerDataArrived) || has(PathReady)) {
        finishStep();
        return;
    }
    if (has(Loading))
        return;
    m_state = Loading;
    m_fromCache = false;
    m_serverTried = false;
    m_mode = mode;
    if (m_mode == ServerCacheLocal)
        getDataFromServer();
    else
        getDataFromCache();
}

QString KConfigModel::dataFilePath() const
{
    // m_filePath can already name an expired cache file while the server is still being asked, so
    // it stays hidden until PathReady.
    return has(PathReady) ? m_filePath : QString();
}

QByteArray KConfigModel::data() const
{
    return m_data;
}

quint32 KConfigModel::state() const
{
    return m_state;
}

int KConfigModel::mode() const
{
    return m_mode;
}

bool KConfigModel::isFromCache() const
{
    return m_fromCache;
}

int KConfigModel::method() const
{
    return m_method;
}

void KConfigModel::setMethod(int method)
{
    m_method = method;
}

// An override that returns an empty array makes the download count as a server failure.
QByteArray KConfigModel::processServerData(const QByteArray &bytes)
{
    return bytes;
}

bool KConfigModel::startProcessServerData(const QByteArray &)
{
    return false;
}

KGetCacheTask *KConfigModel::createGetCacheTask()
{
    return new KGetCacheTask(cacheFilePath(), cacheValidityMinutes());
}

KUpdateCacheTask *KConfigModel::createUpdateCacheTask()
{
    return new KUpdateCacheTask(cacheFilePath(), m_data);
}

// Reports an update without looking for one, so the default turns to the server if this load has
// not tried it yet.
void KConfigModel::checkUpdate()
{
    onCheckUpdateFinished(true, true);
}

void KConfigModel::onDataReady() { }

bool KConfigModel::needUpdateCache()
{
    return true;
}

void KConfigModel::log(const QString &pattern) const
{
    // One substitution pass, so a path holding "%3" stays text.
    AppConfigLogger::write(pattern.arg(QString::number(m_mode), localFilePath()));
}

void KConfigModel::finishStep()
{
    m_state &= ~quint32(Loading);
    // Set even when all sources failed, so a listener must expect an empty dataFilePath().
    m_state |= PathReady;
    onDataReady();
    Q_EMIT loadFinished();
    if (has(PathReady))
        Q_EMIT dataFilePathFinished();
}

void KConfigModel::getDataFromCache()
{
    log(QStringLiteral("mode:%1 file:%2 -> getDataFromCache!\n"));
    KGetCacheTask *task = createGetCacheTask();
    if (!task) {
        onCacheDataFinished(QByteArray(), CacheNone);
        return;
    }
    connect(task, &KGetCacheTask::getCacheFinished, this, &KConfigModel::onCacheDataFinished);
    KAsyncScheduler *runner = scheduler();
    if (!runner) {
        delete task;
        onCacheDataFinished(QByteArray(), CacheNone);
        return;
    }
    if (!runner->runTask(task)) {
        // The scheduler has already disposed of the task; nothing will report.
        onCacheDataFinished(QByteArray(), CacheNone);
    }
}

void KConfigModel::onCacheDataFinished(const QByteArray &data, CacheDataStatus cacheStatus)
{
    if (cacheStatus == CacheValid) {
        log(QStringLiteral("mode:%1 file:%2 -> get cache Valid!\n"));
        m_fromCache = true;
        m_data = data;
        m_filePath = cacheFilePath();
        finishStep();
    } else if (cacheStatus == CacheTimeout) {
        log(QStringLiteral("mode:%1 file:%2 -> get cache Timeout!\n"));
        // Expired data is kept as a fallback. CacheLocal accepts it as it is,
        // CacheLocalCheckUpdate delivers it first and checks afterwards, and the other modes check
        // while the load is still open. m_fromCache stays false for it.
        m_data = data;
        m_filePath = cacheFilePath();
        if (m_mode == CacheLocal) {
            finishStep();
            return;
        }
        if (m_mode == CacheLocalCheckUpdate) {
            m_state |= PathReady;
            finishStep();
        }
        checkUpdate();
    } else {
        log(QStringLiteral("mode:%1 file:%2 -> get cache Failed!\n"));
        m_state |= CacheFailed;
        chooseNextSource();
    }
}

// True only when the file was read. On failure chooseNextSource() has already run inside this
// call, so the caller must not go on with its own next step.
bool KConfigModel::getDataFromLocal()
{
    log(QStringLiteral("mode:%1 file:%2 -> getDataFromLocal!\n"));
    // Text mode turns CR LF into LF, so m_data can differ from the bytes on disk.
    QFile file(localFilePath());
    if (localFilePath().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_state |= LocalFailed;
        chooseNextSource();
        return false;
    }
    m_data = file.readAll();
    file.close();
    m_state |= PathReady;
    m_filePath = localFilePath();
    finishStep();
    return true;
}

void KConfigModel::dropReply()
{
    if (!m_reply)
        return;
    // Disconnected first, because the reply lives on until the event loop deletes it and must not
    // reach onServerDataFinished() in that time.
    m_reply->disconnect();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void KConfigModel::getDataFromServer()
{
    log(QStringLiteral("mode:%1 file:%2 -> getDataFromServer!\n"));
    // Set before the request goes out, so even one that gets no reply uses up this load's single
    // try.
    m_serverTried = true;
    dropReply();
    KServerModel *server = KQtServerModel::instance();
    if (server)
        m_reply = m_method == Post ? server->post(serverRequest()) : server->get(serverRequest());
    if (!m_reply) {
        onServerDataFinished(QByteArray(), ServerErrorInfo());
        return;
    }
    connect(m_reply.data(), &KServerReply::requestFinished, this,
            &KConfigModel::onServerDataFinished);
}

void KConfigModel::onServerDataFinished(const QByteArray &data, const ServerErrorInfo &info)
{
    KRequestTelemetry::post(QStringLiteral("vas_appcenter_platform_datarequest"),
                            { { QStringLiteral("type"), typeName() },
                              { QStringLiteral("errorCode"), QString::number(info.code) } });
    if (info.code == 200) {
        // Set first: a subclass may hand its result back before it answers.
        m_processing = true;
        if (startProcessServerData(data))
            return;
        m_processing = false;
    }
    takeServerData(info.code == 200 ? processServerData(data) : QByteArray(), info.code);
}

void KConfigModel::serverDataProcessed(const QByteArray &processed)
{
    if (!m_processing)
        return;
    m_processing = false;
    takeServerData(processed, 200);
}

void KConfigModel::takeServerData(const QByteArray &processed, int code)
{
    const QString url = serverRequest().url;
    if (code == 200 && !processed.isEmpty()) {
        AppConfigLogger::write(QStringLiteral("mode:%1 file:%2 -> server succeeded with url(%3)!\n")
                                   .arg(QString::number(m_mode), localFilePath(), url));
        m_data = processed;
        m_state |= ServerDataArrived | PathReady;
        m_state &= ~quint32(Loading);
        onDataReady();
        Q_EMIT loadFinished();
        if (has(PathReady))
            Q_EMIT dataFilePathFinished();
        Q_EMIT updateOnlyFinished(true);
        if (needUpdateCache())
            startUpdateCache();
        return;
    }
    AppConfigLogger::write(
        QStringLiteral("mode:%1 file:%2 -> server failed with errorCode(%3) url(%4)!\n")
            .arg(QString::number(m_mode), localFilePath(), QString::number(code), url));
    m_state |= ServerFailed;
    chooseNextSource();
    Q_EMIT updateOnlyFinished(false);
}

void KConfigModel::onCheckUpdateFinished(bool hasUpdate, bool writeCache)
{
    AppConfigLogger::write(
        QStringLiteral("mode:%1 file:%2 -> check update finished with %3!\n")
            .arg(QString::number(m_mode), localFilePath(),
                 hasUpdate ? QStringLiteral("hasUpdated") : QStringLiteral("noUpdate")));
    if (hasUpdate && !m_serverTried) {
        getDataFromServer();
        return;
    }
    if (hasUpdate) {
        // The server already failed in this load: finish with what the cache gave.
        log(QStringLiteral("mode:%1 file:%2 -> server already tried, keep cache!\n"));
        finishStep();
        return;
    }
    // In this mode the load finished before the check, so no finish signals are due. Data is
    // stored when the cache had failed, as with data from the local file, or when the check asks
    // for it.
    if (m_mode == CacheLocalCheckUpdate) {
        if (!m_data.isEmpty() && (has(CacheFailed) || writeCache))
            startUpdateCache();
        return;
    }
    finishStep();
    if (writeCache)
        startUpdateCache();
}

void KConfigModel::startUpdateCache()
{
    log(QStringLiteral("mode:%1 file:%2 -> start update cache!\n"));
    KUpdateCacheTask *task = createUpdateCacheTask();
    if (!task) {
        onUpdateCacheFinished(false);
        return;
    }
    connect(task, &KUpdateCacheTask::updateCacheFinished, this,
            &KConfigModel::onUpdateCacheFinished);
    KAsyncScheduler *runner = scheduler();
    if (!runner) {
        delete task;
        onUpdateCacheFinished(false);
        return;
    }
    if (!runner->runTask(task))
        onUpdateCacheFinished(false);
}

void KConfigModel::onUpdateCacheFinished(bool result)
{
    AppConfigLogger::write(
        QStringLiteral("mode:%1 file:%2 -> update cache %3!\n")
            .arg(QString::number(m_mode), localFilePath(),
                 result ? QStringLiteral("succeeded") : QStringLiteral("failed")));
    m_state |= PathReady;
    // The path is set before the signal because listeners may read dataFilePath() in their slots;
    // a failed write leaves the earlier path in place.
    if (result)
        m_filePath = cacheFilePath();
    Q_EMIT dataFilePathFinished();
    m_state &= ~quint32(ServerDataArrived);
    Q_EMIT updateCacheFinished(result);
}

void KConfigModel::chooseNextSource()
{
    // One decimal digit per failed source: local 100, cache 10, server 1. Cache and server failed
    // gives 0 + 10 + 1 = 11.
    const int code
        = (has(LocalFailed) ? 100 : 0) + (has(CacheFailed) ? 10 : 0) + (has(ServerFailed) ? 1 : 0);
    switch (m_mode) {
    case CacheServerLocal:
    case ServerCacheLocal:
        // Code 1 in CacheServerLocal means the cache held an expired entry, as a failed cache
        // would give 11; that entry ends the load.
        if (code == 1) {
            if (m_mode == CacheServerLocal)
                finishStep();
            else
                getDataFromCache();
        } else if (code == 10) {
            getDataFromServer();
        } else if (code == 11) {
            getDataFromLocal();
        } else if (code == 111) {
            m_state |= PathReady;
            finishStep();
        } else {
            m_data.clear();
            m_filePath.clear();
            finishStep();
        }
        break;
    case CacheLocalCheckUpdate:
        // The load has already finished, with expired cache data (1) or with nothing (111).
        if (code == 1 || code == 111)
            break;
        if (code == 10) {
            if (getDataFromLocal())
                checkUpdate();
        } else if (code == 11) {
            // Local data was delivered and the server failed, so m_data still holds the local
            // file, which now goes to the cache.
            startUpdateCache();
        } else {
            m_data.clear();
            m_filePath.clear();
            m_state |= PathReady;
            // The empty result is delivered first; the check may still bring server data later.
            finishStep();
            if (code == 110)
                checkUpdate();
        }
        break;
    case CacheLocal:
        if (code == 10) {
            getDataFromLocal();
        } else if (code == 110) {
            m_data.clear();
            m_filePath.clear();
            m_state |= PathReady;
            finishStep();
        }
        break;
    default:
        break;
    }
}
