#pragma once

#include <corvalite/corvalite_global.h>

#include <QSettings>

// Plug-in settings: an INI file under the host home, shared by every host process.
// User scope:   <officeHome>/settings/plugins.ini
// System scope: <officeHome>/settings/plugins-system.ini
// Open one object per access; QSettings' own file locking keeps processes apart, and the
// destructor writes pending changes.
class CORVALITE_EXPORT KPluginsSettings : public QSettings
{
    Q_OBJECT
public:
    explicit KPluginsSettings(QSettings::Scope scope = QSettings::UserScope,
                              QObject *parent = nullptr);
    ~KPluginsSettings() override;

    static QString filePath(QSettings::Scope scope = QSettings::UserScope);
};
