#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QDir>
#include <QFileInfo>

KPluginsSettings::KPluginsSettings(QSettings::Scope scope, QObject *parent)
    : QSettings(filePath(scope), QSettings::IniFormat, parent)
{ }

KPluginsSettings::~KPluginsSettings() = default;

QString KPluginsSettings::filePath(QSettings::Scope scope)
{
    const QString dir = dirs::officeHome() + QStringLiteral("/settings");
    QDir().mkpath(dir);
    return dir
        + (scope == QSettings::SystemScope ? QStringLiteral("/plugins-system.ini")
                                           : QStringLiteral("/plugins.ini"));
}
