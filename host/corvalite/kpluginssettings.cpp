/*
 * Opens QSettings on a file below the host home with the registered INI format. The constructor
 * and lockName() both start from filePath(), so the file and its lock follow a change of home
 * together.
 */
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsrawvalue.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

KPluginsSettings::KPluginsSettings(QSettings::Scope scope, QObject *parent)
    : QSettings(filePath(scope), KSettingsIniFormat::format(), parent)
{ }

KPluginsSettings::~KPluginsSettings() = default;

QVariant KPluginsSettings::value(const QString &key, const QVariant &defaultValue) const
{
    // QSettings::value() isn't virtual, so a call through a QSettings pointer or reference
    // bypasses this check and can return the raw value.
    const QVariant stored = QSettings::value(key, defaultValue);
    return stored.userType() == qMetaTypeId<KSettingsRawValue>() ? defaultValue : stored;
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
