/*
 * Sets an application attribute and environment variables that Qt reads at startup, so it has to
 * run before the application object exists.
 */
#include <corvalite/kxwebenvironment.h>

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void webenv::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A variable that is set but empty counts as unset here.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen"
        && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}
