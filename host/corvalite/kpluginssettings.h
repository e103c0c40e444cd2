#pragma once

#include <corvalite/corvalite_global.h>

#include <QSettings>

// Plug-in settings: an INI file under the host home, shared by every host process.
// User scope:   <officeHome>/settings/plugins.ini
// System scope: <officeHome>/settings/plugins-system.ini
// Read and written through KSettingsIniFormat (the syntax of Qt's INI format). Open one object
// per access. The object reads the file when it is made (the process keeps each file parsed
// while it runs, so an unchanged file is not parsed again) and writes its changes when it is
// synced or destroyed (or when the event loop runs its pending sync); each of those steps holds
// the file's named lock (KPluginsSettingsLock) and first reads the file again when its bytes
// differ from what this process last read or wrote, so a write merges with every change another
// process made before it, whatever the file's size and time say. A read-modify-write that must
// not lose another process's change holds a KPluginsSettingsLock around the object's lifetime.
class CORVALITE_EXPORT KPluginsSettings : public QSettings
{
    Q_OBJECT
public:
    explicit KPluginsSettings(QSettings::Scope scope = QSettings::UserScope,
                              QObject *parent = nullptr);
    ~KPluginsSettings() override;

    // As QSettings::value, but a value kept as stored because this process could not read it
    // when it read the file is decoded again (its type may have been registered since), and
    // one that still cannot be read answers defaultValue.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;

    // As QSettings::sync, under the file's named lock and after reading the file again when
    // another process changed it.
    void sync();

    static QString filePath(QSettings::Scope scope = QSettings::UserScope);
    // The KNamedLock name for the file of a scope: one lock per file, whatever the home.
    static QString lockName(QSettings::Scope scope = QSettings::UserScope);

protected:
    bool event(QEvent *event) override;

private:
    static QString openedFilePath(QSettings::Scope scope);
    void keepFileCached() const;
    void absorbTrace();
    void logStatus();

    QSettings::Scope m_scope;
    QString m_path;
};
