#include "corvalite/kpluginssettings.h"

#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettingslock.h>
#include <corvalite/ksettingscachestate.h>
#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsinivalue.h>
#include <corvalite/ksettingsrawvalue.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QThread>

KPluginsSettings::KPluginsSettings(QSettings::Scope scope, QObject *parent)
    : QSettings(openedFilePath(scope), KSettingsIniFormat::format(), parent)
    , m_scope(scope)
    , m_path(fileName())
{
    keepFileCached();
    // QSettings has read the file (or taken its cache) before this body runs, without the lock:
    // under it, make sure what the cache holds is the file as it is now.
    KPluginsSettingsLock lock(m_scope);
    absorbTrace();
    if (KSettingsCacheState::prepareSync(m_path)) {
        KSettingsIniFormat::setReadFileName(m_path);
        QSettings::sync();
        absorbTrace();
    }
    logStatus();
}

KPluginsSettings::~KPluginsSettings()
{
    // Written here rather than by QSettings' destructor, which would do it without the lock.
    sync();
}

QVariant KPluginsSettings::value(const QString &key, const QVariant &defaultValue) const
{
    const QVariant stored = QSettings::value(key, defaultValue);
    if (stored.userType() != qMetaTypeId<KSettingsRawValue>())
        return stored;
    // The cache keeps a value as read until the file changes: a record whose type this process
    // registered only after an earlier read of the same file is decoded here.
    const QVariant decoded = KSettingsIniValue::fromText(stored.value<KSettingsRawValue>().text);
    return decoded.userType() == qMetaTypeId<KSettingsRawValue>() ? defaultValue : decoded;
}

void KPluginsSettings::sync()
{
    KPluginsSettingsLock lock(m_scope);
    absorbTrace();
    KSettingsCacheState::prepareSync(m_path);
    KSettingsIniFormat::setReadFileName(m_path);
    QSettings::sync();
    absorbTrace();
    logStatus();
}

bool KPluginsSettings::event(QEvent *event)
{
    // The sync that QSettings posts to itself after a change, taken under the lock as well.
    if (event->type() == QEvent::UpdateRequest) {
        sync();
        return true;
    }
    return QSettings::event(event);
}

QString KPluginsSettings::openedFilePath(QSettings::Scope scope)
{
    const QString path = filePath(scope);
    KSettingsIniFormat::takeLastRead(nullptr);
    KSettingsIniFormat::takeLastWritten(nullptr);
    KSettingsIniFormat::setReadFileName(path);
    return path;
}

void KPluginsSettings::keepFileCached() const
{
    // QSettings keeps a parsed file while an instance uses it, and then in a cache that takes no
    // file of more than about 760 keys: every later open of such a file parsed it again. One
    // idle instance per file, made while this one holds the parsed file and kept while the
    // application runs, keeps it in use. Whether the cache still matches the file is checked
    // under the lock at every open as before.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread())
        return;
    static QHash<QString, QPointer<QSettings>> kept;
    QPointer<QSettings> &keeper = kept[m_path];
    if (!keeper)
        keeper = new QSettings(m_path, KSettingsIniFormat::format(), app);
}

void KPluginsSettings::absorbTrace()
{
    QByteArray bytes;
    if (KSettingsIniFormat::takeLastRead(&bytes))
        KSettingsCacheState::remember(m_path, bytes);
    if (KSettingsIniFormat::takeLastWritten(&bytes))
        KSettingsCacheState::remember(m_path, bytes);
}

void KPluginsSettings::logStatus()
{
    if (status() == QSettings::NoError)
        return;
    const QString problem = status() == QSettings::AccessError
        ? QStringLiteral("cannot be read or written, the host goes on with what it holds")
        : QStringLiteral("is not in the settings format");
    KSettingsIniFormat::logFileProblem(
        m_path,
        QStringLiteral("KPluginsSettings, the settings file %1, file:%2.").arg(problem, m_path));
}

QString KPluginsSettings::filePath(QSettings::Scope scope)
{
    const QString dir = dirs::officeHome() + QStringLiteral("/settings");
    // The folder is created here, so even asking for the lock name creates it.
    QDir().mkpath(dir);
    return dir
        + (scope == QSettings::SystemScope ? QStringLiteral("/plugins-system.ini")
                                           : QStringLiteral("/plugins.ini"));
}

QString KPluginsSettings::lockName(QSettings::Scope scope)
{
    // A Windows mutex name may hold no backslash and at most MAX_PATH characters.
    const QByteArray path = QFileInfo(filePath(scope)).absoluteFilePath().toUtf8();
    // The hash gives 40 hex digits whatever the path's length, so the name has 57 characters.
    // Processes share the lock only if they arrive at the same path text.
    return QStringLiteral("plugins-settings-")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex());
}
