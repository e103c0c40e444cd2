// The demo host: the suite's part that loads the recommendation add-in, shows its ribbon tab in
// main windows of our host layer and, with --scenario, drives it step by step and reports what
// it built, logged and posted. demohost/README.md describes flags, scenarios and outputs.
#include "kdemoaddinloader.h"
#include "kdemoaddinqtcheck.h"
#include "kdemoexplainer.h"
#include "kdemohost.h"
#include "kdemojsonfile.h"
#include "kdemologging.h"
#include "kdemooptions.h"
#include "kdemopictureserver.h"
#include "kdemorecordtypes.h"
#include "kdemoscenario.h"
#include "kdemoscenariorunner.h"
#include "kdemoscreenshot.h"
#include "kdemosignalwatcher.h"
#include "kdemosimulation.h"
#include "kdemotabdumper.h"

#include <corva/kmainwindow.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>
#include <corvalite/kxwebenvironment.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// Exit code for bad input: flags, scenario, record, catalog or add-in folder.
const int kBadInput = 2;
// Exit code for an add-in folder built against another Qt major than the host's.
const int kOtherQtMajor = 4;

// An installed program finds its add-in folder and examples at fixed places relative to its
// own folder; one in the build tree has the add-in folder beside bin/ and the examples in the
// sources.
QString besideProgram(const char *relativePath)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(relativePath));
}

QString defaultExamplesDir()
{
    const QString installed = besideProgram(DEMOHOST_INSTALLED_EXAMPLES_DIR);
    return QFileInfo(installed).isDir() ? installed : QStringLiteral(DEMOHOST_EXAMPLES_DIR);
}

QString defaultAddinDir()
{
    const QString installed = besideProgram(DEMOHOST_INSTALLED_ADDIN_DIR);
    return QFileInfo(installed).isDir() ? installed : besideProgram("../addins/vezuzedoruded");
}

QString defaultHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/corva-demohost");
}

QtMessageHandler previousMessageHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform warns about size hints for every top-level window it makes.
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

int badInput(const QString &message)
{
    QTextStream(stderr) << "demohost: " << message << "\n";
    return kBadInput;
}
} // namespace

int runHost(KxApplication &app, KDemoAddinLoader &addin, const KDemoOptions &options)
{
    app.setQuitOnLastWindowClosed(false);

    QString error;
    const QString examplesDir
        = QDir(options.examplesDir.isEmpty() ? defaultExamplesDir() : options.examplesDir)
              .absolutePath();
    KDemoScenario scenario;
    const QString defaultApp = options.app.isEmpty() ? QStringLiteral("vexa") : options.app;
    // A record check builds the tab in a home of its own, so that no earlier showing moves or
    // hides an entry.
    QTemporaryDir checkFolder;
    QString homeDir = options.home;
    QString checkScenario;
    QStringList typeProblems;
    if (!options.checkRecord.isEmpty()) {
        checkScenario = KDemoExplainer::writeCheckScenario(options.checkRecord, examplesDir,
                                                           defaultApp, checkFolder.path(), &error);
        if (checkScenario.isEmpty())
            return badInput(error);
        QJsonObject record;
        if (KDemoJsonFile::readObject(options.checkRecord, &record, &error))
            typeProblems = KDemoRecordTypes::problems(record);
        if (homeDir.isEmpty())
            homeDir = checkFolder.filePath(QStringLiteral("home"));
    }
    // A record check runs a scenario of its own making; what goes wrong is told of the file
    // the user gave.
    auto aboutUserFile = [&](QString message) {
        if (checkScenario.isEmpty())
            return message;
        message.replace(checkScenario + QStringLiteral(": step 1 (openDocument): record: "),
                        options.checkRecord + QStringLiteral(": not a record\n"));
        return message.replace(checkScenario, options.checkRecord);
    };
    const QString scenarioFile = checkScenario.isEmpty() ? options.scenario : checkScenario;
    const bool loaded = scenarioFile.isEmpty()
        ? scenario.loadDefault(examplesDir, defaultApp, &error)
        : scenario.load(scenarioFile, &error);
    if (!loaded)
        return badInput(aboutUserFile(error));
    const QString appName = !options.app.isEmpty() ? options.app
        : scenario.hasApp()                        ? scenario.app()
                                                   : defaultApp;

    const QString addinDir
        = QDir(options.addinDir.isEmpty() ? defaultAddinDir() : options.addinDir).absolutePath();
    // Loaded (not yet told anything) before the home is touched, so a module that does not load
    // leaves no file behind; the load message follows once the host is set up.
    if (!KDemoAddinQtCheck::matchesHost(addinDir, &error)) {
        QTextStream(stderr) << "demohost: " << error << "\n";
        return kOtherQtMajor;
    }
    if (!addin.load(addinDir, &error))
        return badInput(error);

    KDemoPictureServer pictureServer;
    const QString picturesDir = QDir(examplesDir).filePath(QStringLiteral("pictures"));
    if (!pictureServer.start(picturesDir, &error))
        return badInput(error);

    const QString home = QDir(homeDir.isEmpty() ? defaultHome() : homeDir).absolutePath();
    if (!QDir().mkpath(home))
        return badInput(QStringLiteral("%1: cannot create the host home").arg(home));
    dirs::setOfficeHome(home);
    if (!options.log.isEmpty())
        KxLoggerLite::setLogFilePath(QFileInfo(options.log).absoluteFilePath());
    // The page-browser launcher built beside the program logs into this host's log.
    qputenv("CORVA_HOME", QFile::encodeName(home));
    qputenv("CORVA_HOST_LOG", QFile::encodeName(KxLoggerLite::logFilePath()));
    dirs::setCompactLaunchExePath(besideProgram("corva-launcher"));
    QCoreApplication::setApplicationName(appName);

    if (KDemoExplainer::isNeeded(scenario, options))
        KDemoExplainer::askForExplanations();
    KDemoHost host(&app);
    host.setExamplesDir(examplesDir);
    host.setup(scenario, options, pictureServer.baseUrl());
    KxLoggerLite::writeInfo(QStringLiteral("demohost"),
                            QStringLiteral("main, app:%1, home:%2, pictureServer:%3.")
                                .arg(appName, home, pictureServer.baseUrl()));
    host.openWindow();

    addin.send(QString::fromStdU16String(KDemoAddinLoader::loadMessage()));

    KDemoScenarioRunner runner(&host, &addin, scenario, options);
    bool shuttingDown = false;
    QString failure;
    auto shutdown = [&](int code, const QString &message) {
        if (shuttingDown)
            return;
        shuttingDown = true;
        failure = message;
        if (code == 0) {
            QString problem;
            if (!options.dumpTab.isEmpty()
                && !KDemoTabDumper::write(QFileInfo(options.dumpTab).absoluteFilePath(), &problem))
                failure = problem, code = 1;
            if (!options.explain.isEmpty()
                && !KDemoExplainer::write(app.currentMainWindow(),
                                          options.explain == QLatin1String("-")
                                              ? options.explain
                                              : QFileInfo(options.explain).absoluteFilePath(),
                                          &problem))
                failure = problem, code = kBadInput;
            if (!options.checkRecord.isEmpty() && code == 0) {
                code = KDemoExplainer::reportCheck(app.currentMainWindow(), &failure);
                if (code != kBadInput && !typeProblems.isEmpty()) {
                    QTextStream out(stdout);
                    for (const QString &line : qAsConst(typeProblems))
                        out << line << "\n";
                    code = 1;
                }
            }
            if (!options.screenshot.isEmpty()
                && !KDemoScreenshot::save(app.currentMainWindow(),
                                          QFileInfo(options.screenshot).absoluteFilePath(),
                                          &problem))
                failure = problem, code = 1;
        }
        // A run that asked for telemetry always leaves the file, empty when nothing was posted.
        if (!options.telemetry.isEmpty()) {
            QFile telemetry(QFileInfo(options.telemetry).absoluteFilePath());
            QDir().mkpath(QFileInfo(telemetry).absolutePath());
            if (!telemetry.exists() && !telemetry.open(QIODevice::WriteOnly))
                qCWarning(lcDemoHost).noquote()
                    << telemetry.fileName() << "cannot be created:" << telemetry.errorString();
        }
        // The suite's way out: the add-in tears down its manager on these messages.
        addin.sendExitMessages();
        app.exit(code);
    };
    QObject::connect(&runner, &KDemoScenarioRunner::finished, &app, shutdown);
    QObject::connect(&runner, &KDemoScenarioRunner::stepsDone, &app, [&] {
        // Without a scenario an offscreen run has nobody to look at its window: it writes
        // what was asked for and ends.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            shutdown(0, QString());
        else if (!options.screenshot.isEmpty()) {
            QString problem;
            if (!KDemoScreenshot::save(app.currentMainWindow(),
                                       QFileInfo(options.screenshot).absoluteFilePath(), &problem))
                qCWarning(lcDemoHost).noquote() << problem;
        }
    });
    KDemoSignalWatcher signalWatcher;
    QObject::connect(
        &signalWatcher, &KDemoSignalWatcher::quitRequested, &app, [&](int signalNumber) {
            shutdown(128 + signalNumber, QStringLiteral("stopped by signal %1").arg(signalNumber));
        });
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app,
                     [&] { shutdown(0, QString()); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        if (!shuttingDown)
            addin.sendExitMessages();
        shuttingDown = true;
    });
    if (host.isCatalogLoaded())
        runner.start();
    else
        QObject::connect(&host, &KDemoHost::catalogLoaded, &runner, &KDemoScenarioRunner::start);

    const int code = app.exec();

    // The windows go before the application object, as in the suite; they hold the add-in's
    // commands.
    for (QPointer<KMainWindow> window : app.getMainWindows())
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pictureServer.stop();
    if (!failure.isEmpty())
        QTextStream(stderr) << "demohost: " << aboutUserFile(failure) << "\n";
    return code;
}

int main(int argc, char **argv)
{
    // The flags are read before the application object: --help, --version and bad flags need
    // no window system, and --offscreen chooses the platform, which is fixed when it is made.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    KDemoOptions options;
    QString error;
    if (!options.parse(arguments, &error))
        return badInput(error + QStringLiteral("\n") + KDemoOptions::usage());
    if (options.help) {
        QTextStream(stdout) << KDemoOptions::usage();
        return 0;
    }
    if (options.version) {
        QTextStream(stdout) << KDemoOptions::versionText();
        return 0;
    }
    if (options.offscreen || !options.checkRecord.isEmpty() || !options.simulate.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!options.simulate.isEmpty()) {
        // The days run as sessions of their own; this process only draws the chart.
        QGuiApplication app(argc, argv);
        return KDemoSimulation::run(options, QCoreApplication::applicationFilePath());
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt aborts the process when its default platform finds no display; say what to do instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return badInput(QStringLiteral("no display: set DISPLAY or pass --offscreen"));
#endif
    if (options.checkDisplay) {
        QGuiApplication probe(argc, argv);
        return 0;
    }
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        // The engine draws again only the part of a page that changed, and the edge of that part
        // cuts through the smoothed rounded corners around it otherwise than a whole drawing
        // does: a page would look different by the order its pictures arrived in. Offscreen,
        // where screenshots are compared, every drawing is whole. Flags the environment gives
        // are kept.
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("partial-raster"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    flags.isEmpty() ? QByteArray("--disable-partial-raster")
                                    : flags + " --disable-partial-raster");
    }
    previousMessageHandler = qInstallMessageHandler(filterMessages);
    webenv::prepareApplication();
    KDemoAddinLoader addin;
    int code = 0;
    {
        KxApplication app(argc, argv);
        // A blinking text cursor would make two screenshots of the same state differ by when
        // they were taken; offscreen, where the pictures are the point, it stays lit.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QApplication::setCursorFlashTime(0);
        code = runHost(app, addin, options);
    }
    // The module stays mapped until the process ends, as with the suite: Qt's process-wide
    // caches outlive the application object and still hold what the add-in made (texts from
    // its constant data in the font cache, values of its registered types in the settings
    // cache), and unmapping the module before they are destroyed crashes the exit.
    addin.keepLoadedUntilExit();
    return code;
}
