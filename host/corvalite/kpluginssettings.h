#pragma once

#include <corvalite/corvalite_global.h>

#include <QSettings>

// Plug-in settings: an INI file under the host home, shared by every host process.
// User scope:   <officeHome>/settings/plugins.ini
// System scope: <officeHome>/settings/plugins-system.ini
// Read and written through KSettingsIniFormat (the syntax of Qt's INI format). Open one object
// per access; the destructor writes pending changes. A read-modify-write that must not lose
// another process's change holds the named lock lockName() around the object's lifetime.
class CORVALITE_EXPORT KPluginsSettings : public QSettings
{
    Q_OBJECT
public:
    explicit KPluginsSettings(QSettings::Scope scope = QSettings::UserScope,
                              QObject *parent = nullptr);
    ~KPluginsSettings() override;

    // As QSettings::value, but a value kept as stored because this process cannot read it
    // answers defaultValue.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;

    static QString filePath(QSettings::Scope scope = QSettings::UserScope);
    // The KNamedLock name for the file of a scope: one lock per file, whatever the home.
    static QString lockName(QSettings::Scope scope = QSettings::UserScope);
};
