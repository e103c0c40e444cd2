#pragma once

#include <QString>
#include <QStringList>

// Process-wide tables and the paths of the add-in's own module.
namespace vezuzedoruded {

// The host applications the tab serves: "celo", "slidu", "vexa".
const QStringList &supportedApps();
bool isSupportedApp(const QString &appName); // ignoring case

// The type name that usage reports give a command class ("app_normal", "app_big", ...);
// empty for an empty or unknown class name.
QString cmdTypeReportName(const QString &commandClassName);

// Absolute file path of this module. Cached once found; empty (and asked again next time)
// while the system cannot tell it.
QString moduleFilePath();
// Absolute path of the folder that holds the module.
QString moduleDirPath();
// The module's file name without its last extension, lower-cased ("vezuzedoruded").
QString moduleBaseName();

// The last component of a path as a folder name; empty for an empty path.
QString lastPathComponent(const QString &path);
// "def" for ".../abc.def": the part after the dot when the last component has exactly one dot.
QString dottedSuffix(const QString &folder);

// The host's application name, read once per process; "pdf" for "vexapdf" in any case; empty
// without an application object.
QString resourceAppName();
// The same rule for a given application name.
QString resourceAppNameFor(const QString &appName);

} // namespace vezuzedoruded
