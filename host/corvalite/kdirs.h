#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

// Folders and programs of the host installation.
namespace dirs {
// The host's home directory: plug-in settings, logs, telemetry and caches live under it.
// Resolution: the path given to setOfficeHome(), else the environment variable CORVA_HOME,
// else "<user home>/.corva". The directory is created on first use.
CORVALITE_EXPORT QString officeHome();
CORVALITE_EXPORT void setOfficeHome(const QString &path);

// The launcher program that opens the host's internal page browser. Empty unless the host
// program sets it, so that nothing outside the host is started by accident.
CORVALITE_EXPORT QString compactLaunchExePath();
CORVALITE_EXPORT void setCompactLaunchExePath(const QString &path);
} // namespace dirs
