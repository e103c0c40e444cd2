/*
 * Holds the app catalog in two forms, a list that keeps load order and a hash for lookup by id,
 * which loadCatalog and clear must change together. loadCatalogFile reads the records from a file
 * and passes them to loadCatalog. Loading does not mark the manager as loaded; setLoaded does that
 * separately.
 */
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kxloggerlite.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {
QPointer<KAppMgr> s_instance;
}

KAppMgr::KAppMgr(QObject *parent)
    : QObject(parent)
    , m_runner(new KAppRunner(this, this))
{
    // The manager constructed last is the one getInstance returns.
    s_instance = this;
}

KAppMgr::~KAppMgr()
{
    // An older manager must not clear the pointer to a newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

KAppMgr *KAppMgr::getInstance()
{
    return s_instance;
}

KAppObj *KAppMgr::getApp(const QString &appId) const
{
    return m_appsById.value(appId);
}

QList<KAppObj *> KAppMgr::apps() const
{
    return m_apps;
}

KAppRunner *KAppMgr::getAppRunner() const
{
    return m_runner;
}

void KAppMgr::setAppRunner(KAppRunner *runner)
{
    // A runner with a parent keeps its owner, and the previous runner is not deleted here.
    if (runner && !runner->parent())
        runner->setParent(this);
    m_runner = runner;
}

int KAppMgr::loadCatalog(const QJsonArray &records)
{
    int added = 0;
    // Replaced apps leave the list in one pass at the end, so a catalog full of repeated ids
    // still loads in linear time.
    QSet<KAppObj *> replaced;
    m_appsById.reserve(m_appsById.size() + records.size());
    m_apps.reserve(m_apps.size() + records.size());
    for (const QJsonValue &value : records) {
        // An entry that is not an object becomes an empty record, so it is logged and skipped like
        // one without an id.
        const QJsonObject record = value.toObject();
        const QString id = record.value(QStringLiteral("id")).toString();
        if (id.isEmpty()) {
            KxLoggerLite::writeInfo(
                QStringLiteral("corvalite"),
                QStringLiteral("KAppMgr::loadCatalog, record without id:%1.")
                    .arg(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))));
            continue;
        }
        auto *app = new KAppObj(record, this);
        // The later record wins. Ids a, b, a first give the list a1, b, a2 with a1 marked as
        // replaced; the final list is b, a2, and the return value is 3.
        if (KAppObj *old = m_appsById.value(id)) {
            replaced.insert(old);
            // Deleted later, so pointers handed out earlier stay usable until control returns to
            // the event loop.
            old->deleteLater();
        }
        m_appsById.insert(id, app);
        m_apps.append(app);
        ++added;
    }
    if (!replaced.isEmpty()) {
        m_apps.erase(std::remove_if(m_apps.begin(), m_apps.end(),
                                    [&replaced](KAppObj *app) { return replaced.contains(app); }),
                     m_apps.end());
    }
    return added;
}

bool KAppMgr::loadCatalogFile(const QString &path, QString *errorString)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    QJsonArray records;
    if (doc.isArray())
        records = doc.array();
    else if (doc.isObject() && doc.object().value(QStringLiteral("apps")).isArray())
        records = doc.object().value(QStringLiteral("apps")).toArray();
    else {
        // A syntax error is reported with its offset; valid JSON of the wrong shape gets its own
        // message.
        if (errorString)
            *errorString = error.error != QJsonParseError::NoError
                ? QStringLiteral("%1: %2 at offset %3")
                      .arg(path, error.errorString(), QString::number(error.offset))
                : QStringLiteral("%1: expected an array of app records").arg(path);
        return false;
    }
    loadCatalog(records);
    // True means the file had the right shape, even if no record in it was usable.
    return true;
}

void KAppMgr::clear()
{
    // Deletes at once, unlike a replacement in loadCatalog, so app pointers obtained earlier
    // become invalid. The loaded flag stays as it was.
    qDeleteAll(m_apps);
    m_apps.clear();
    m_appsById.clear();
}

bool KAppMgr::isLoaded() const
{
    return m_loaded;
}

void KAppMgr::setLoaded()
{
    if (m_loaded)
        return;
    // Set before the signal, so listeners see isLoaded() as true; later calls emit nothing.
    m_loaded = true;
    Q_EMIT loadFinished();
}
