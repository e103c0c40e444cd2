/*
 * Keeps two process-wide paths behind one mutex and works out the home directory afresh on each
 * call, so a changed override or environment variable counts from the next call on.
 */
#include <corvalite/kdirs.h>

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex &dirsMutex()
{
    static QMutex mutex;
    return mutex;
}
QString &officeHomeOverride()
{
    static QString path;
    return path;
}
QString &compactLaunchPath()
{
    static QString path;
    return path;
}
} // namespace

namespace dirs {
QString officeHome()
{
    QString path;
    {
        // The lock covers only the copy, so the file system work below never holds up a setter.
        QMutexLocker lock(&dirsMutex());
        path = officeHomeOverride();
    }
    if (path.isEmpty())
        path = qEnvironmentVariable("CORVA_HOME");
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.corva");
    // A relative path is resolved against the current directory, and parts such as ".." are folded
    // away.
    path = QDir::cleanPath(QDir(path).absolutePath());
    QDir().mkpath(path);
    return path;
}

void setOfficeHome(const QString &path)
{
    QMutexLocker lock(&dirsMutex());
    officeHomeOverride() = path;
}

QString compactLaunchExePath()
{
    QMutexLocker lock(&dirsMutex());
    return compactLaunchPath();
}

void setCompactLaunchExePath(const QString &path)
{
    QMutexLocker lock(&dirsMutex());
    compactLaunchPath() = path;
}
} // namespace dirs
