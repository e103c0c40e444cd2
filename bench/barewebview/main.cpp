// The floor of the center's first open: a bare Qt program that shows a web view, loads the
// center's local page into it and quits once the page has loaded; given no page, the same
// program without a web view, so that the difference is what the view and its load cost. Built
// with ER_BARE_WITHOUT_WEBENGINE it does not link the web engine at all, so that the difference
// to it also counts loading the engine's libraries, as the center's first open does.
#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#ifndef ER_BARE_WITHOUT_WEBENGINE
#include <QWebEngineView>
#endif

#include <unistd.h>

int main(int argc, char **argv)
{
    // What the web engine asks of a widget program before its application object exists, and
    // what the host's web environment sets for a process run as root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The benchmarks run offscreen, where there is no OpenGL to draw with.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString page = arguments.size() > 1 ? arguments.last() : QString();
    if (page.isEmpty() || page.startsWith(QLatin1Char('-'))) {
        QWidget window;
        window.resize(496, 346);
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
#ifdef ER_BARE_WITHOUT_WEBENGINE
    return 2;
#else
    QWebEngineView view;
    view.resize(496, 346);
    int result = 1;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&result](bool ok) {
        result = ok ? 0 : 1;
        QCoreApplication::quit();
    });
    view.load(QUrl::fromLocalFile(page));
    view.show();
    app.exec();
    return result;
#endif
}
