/*
 * Answers fixed name lookups and finds out where this module lies on disk and which application
 * hosts it. The folder and base name are derived from moduleFilePath on each call. The module path
 * and the application name are each kept in a static behind a mutex, so callers on different
 * threads can share them. What cannot be determined comes back as an empty string.
 */
#include "base/vezuzedorudedutils.h"

#include <os/kmodulepath.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace vezuzedoruded {

namespace {

// Any function of this module will do: the system maps its address to the module file.
void moduleAnchor() { }

} // namespace

// "VexaPDF" gives "pdf"; other names, such as "vexa", come back unchanged, letter case included.
QString resourceAppNameFor(const QString &appName)
{
    if (appName.compare(QLatin1String("vexapdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("pdf");
    return appName;
}

const QStringList &supportedApps()
{
    static const QStringList apps { QStringLiteral("celo"), QStringLiteral("slidu"),
                                    QStringLiteral("vexa") };
    return apps;
}

bool isSupportedApp(const QString &appName)
{
    return supportedApps().contains(appName, Qt::CaseInsensitive);
}

// Class names match case-sensitively, and two of them share "recently".
QString cmdTypeReportName(const QString &commandClassName)
{
    static const QHash<QString, QString> typeNames {
        { QStringLiteral("KAppCommand"), QStringLiteral("app_normal") },
        { QStringLiteral("KAppPanelCommand"), QStringLiteral("app_big") },
        { QStringLiteral("KRecentlyAppWrapperCommand"), QStringLiteral("recently") },
        { QStringLiteral("VEzuZedorudedRecentlyCommand"), QStringLiteral("recently") },
        { QStringLiteral("KRbDualVLayoutListCommand"), QStringLiteral("class_half") },
        { QStringLiteral("KAutoHideListCommand"), QStringLiteral("class_menu_list") },
        { QStringLiteral("KWorkspaceAppPanelCommand"), QStringLiteral("class_menu_pic") },
        { QStringLiteral("KxDocTemplateContainerCommand"), QStringLiteral("template_normal") },
        { QStringLiteral("VEzuZedorudedVerticalSolutionCommand"), QStringLiteral("solution") },
    };
    return typeNames.value(commandClassName);
}

QString moduleFilePath()
{
    static QMutex mutex;
    static QString cached;
    QMutexLocker locker(&mutex);
    if (cached.isEmpty())
        cached = KModulePath::ofAddress(reinterpret_cast<const void *>(&moduleAnchor));
    return cached;
}

QString moduleDirPath()
{
    const QString file = moduleFilePath();
    if (file.isEmpty())
        return QString();
    return QFileInfo(file).absolutePath();
}

QString moduleBaseName()
{
    const QString file = moduleFilePath();
    if (file.isEmpty())
        return QString();
    // Only the last extension goes: "Abc.Def.dll" gives "abc.def".
    return QFileInfo(file).completeBaseName().toLower();
}

QString lastPathComponent(const QString &path)
{
    // QDir takes an empty path for the current directory.
    if (path.isEmpty())
        return QString();
    return QDir(path).dirName();
}

QString dottedSuffix(const QString &folder)
{
    const QStringList parts = lastPathComponent(folder).split(QLatin1Char('.'));
    // "abc.def" splits into two parts and gives "def"; "abc" has one part and "a.b.c" three, so
    // both give an empty string.
    return parts.size() == 2 ? parts.at(1) : QString();
}

QString resourceAppName()
{
    static QMutex mutex;
    static bool known = false;
    static QString cached;
    QMutexLocker locker(&mutex);
    // A flag rather than cached.isEmpty() marks the name as read, so an empty application name is
    // kept as well.
    if (!known) {
        // Without an application object there is no name yet; ask again once there is one.
        if (!QCoreApplication::instance())
            return QString();
        cached = resourceAppNameFor(QCoreApplication::applicationName());
        known = true;
    }
    return cached;
}

} // namespace vezuzedoruded
