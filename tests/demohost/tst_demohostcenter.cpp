// The recommendation center through the demo host and the real add-in: the web engine is mapped
// only once the center opens (not by loading the add-in, nor by building its tab), and a jsCall
// step answers as the page's own call would, both in one process and as the real program.
#include "demohostinprocess.h"
#include "demohostrun.h"
#include "kdemoaddinloader.h"
#include "kdemohost.h"
#include "kdemooptions.h"
#include "kdemoscenario.h"
#include "kdemoscenariorunner.h"

#include <corva/kmainwindow.h>
#include <corva/kxapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>
#include <corvalite/kxwebenvironment.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// Searches this process's own memory map for the engine's library name, for example
// "libQt5WebEngine" with Qt 5, which also matches longer names such as libQt5WebEngineCore. A maps
// file that cannot be opened counts as not mapped. A child process has a map of its own, so the
// program runs do not change the answer here.
bool mapsWebEngine()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly)
        && maps.readAll().contains("libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "WebEngine");
}

// The writer with two recently used apps, and a workbench host on a loopback port that
// refuses connections, so the center falls back to the add-in's own page.
QJsonObject scenario(const QJsonArray &steps)
{
    // The user ID is also part of the two apprecord keys, so a change of one needs the same change
    // in the others.
    return QJsonObject {
        { QStringLiteral("app"), QStringLiteral("celo") },
        { QStringLiteral("appsFile"), QStringLiteral(ER_SOURCE_DIR "/examples/apps.json") },
        { QStringLiteral("user"),
          QJsonObject { { QStringLiteral("signedIn"), true },
                        { QStringLiteral("userID"), QStringLiteral("u1001") },
                        { QStringLiteral("companyID"), QStringLiteral("0") } } },
        { QStringLiteral("settings"),
          QJsonObject {
              { QStringLiteral("kappcenter/apprecord/u1001/dataCleaner"),
                QStringLiteral("2026-12-21T08:15:00") },
              { QStringLiteral("kappcenter/apprecord/u1001/chartWizard"),
                QStringLiteral("2026-12-21T11:40:00") },
              { QStringLiteral("vezuzedoruded/workbenchWebHost"),
                QStringLiteral("http://127.0.0.1:1") },
          } },
        { QStringLiteral("steps"), steps },
    };
}

// Opens a document and asks for its recommendation; both steps name it by the id "budget". Because
// these are two steps, whatever a test appends starts at step 3, the number that the expected log
// lines and problem texts spell out. Adding a step here shifts them all.
QJsonArray buildSteps()
{
    return QJsonArray {
        QJsonObject {
            { QStringLiteral("do"), QStringLiteral("openDocument") },
            { QStringLiteral("id"), QStringLiteral("budget") },
            { QStringLiteral("recordFile"),
              QStringLiteral(ER_SOURCE_DIR "/examples/records/celo-account-rules.json") } },
        QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                      { QStringLiteral("id"), QStringLiteral("budget") } },
    };
}

// replyFile is relative, and the tests look for it beside the scenario file, since none of them
// passes an output folder.
QJsonArray centerSteps(const QString &replyFile)
{
    return QJsonArray {
        QJsonObject { { QStringLiteral("do"), QStringLiteral("openCenter") } },
        QJsonObject { { QStringLiteral("do"), QStringLiteral("jsCall") },
                      { QStringLiteral("method"), QStringLiteral("getRecentAppList") },
                      { QStringLiteral("args"), QJsonObject() },
                      { QStringLiteral("file"), replyFile } },
        QJsonObject { { QStringLiteral("do"), QStringLiteral("closeCenter") } },
    };
}

// A reply without "recentApp" gives an empty list, and an entry without "appId" an empty string,
// so a malformed reply fails the comparison with kRecentApps instead of needing checks of its own.
QStringList recentAppIds(const QJsonObject &reply)
{
    QStringList ids;
    for (const QJsonValue app : reply.value(QStringLiteral("recentApp")).toArray())
        ids << app.toObject().value(QStringLiteral("appId")).toString();
    return ids;
}

// Latest use first: scenario records chartWizard at 11:40 and dataCleaner at 08:15 of the same
// day.
const QStringList kRecentApps { QStringLiteral("chartWizard"), QStringLiteral("dataCleaner") };

// A web host on the loopback that answers every request with 404, on a thread of its own, since
// the test waits for the program with its own thread blocked.
class NotFoundServer : public QThread
{
public:
    // quit ends the event loop in run, and wait blocks until run has returned. A QThread must not
    // be destroyed while its thread still runs.
    ~NotFoundServer() override
    {
        quit();
        wait();
    }
    // Blocks until run has tried to listen and stored the port, so m_port is not read while the
    // other thread writes it. The result is 0 when listening failed, which the caller has to
    // check.
    quint16 startAndWait()
    {
        start();
        m_ready.acquire();
        return m_port;
    }

protected:
    void run() override
    {
        // Made here and not as a member, because a QObject belongs to the thread that creates it:
        // the connections are then served by the exec below, not by the blocked test thread.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        // One newConnection signal can stand for several waiting connections, so the loop takes
        // them until none is left.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // Content-Length is the size of the body, 9 bytes for "not found"; change both
                    // together.
                    socket->write("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n"
                                  "Content-Length: 9\r\nConnection: close\r\n\r\nnot found");
                    // Closes only after the written bytes have gone out, so the answer is not cut
                    // off.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Comes after listen and the store to m_port, since this is what lets startAndWait go on.
        m_ready.release();
        exec();
    }

private:
    // Starts without a permit, so acquire waits for the release in run.
    QSemaphore m_ready;
    quint16 m_port = 0;
};
} // namespace

// Covers the center in two ways: the first test runs a host, the add-in and scenario steps in this
// process, where the memory map can be inspected between steps, and the others start the real
// program. Qt Test calls the slots in the order declared. Only the first test sets m_host, and the
// others do not use it, so they can also be run alone.
class TstDemoHostCenter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void engineMappedOnlyOnceTheCenterOpens();
    void programAnswersTheCallOfTheOpenCenter();
    void stepsOfTheCenter_data();
    void stepsOfTheCenter();
    void callWaitsForTheLocalPageAfterA404();

private:
    bool writeScenario(const QString &name, const QJsonObject &root, QString *path);
    bool runSteps(const QString &name, const QJsonArray &steps);

    // Members are destroyed in reverse order, so the folder outlasts m_addin. The host is a
    // QObject child of the test and is deleted after both, by the base class destructor.
    QTemporaryDir m_dir;
    KDemoAddinLoader m_addin;
    KDemoHost *m_host = nullptr;
};

void TstDemoHostCenter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before the first test makes the host, so that the host in this process keeps its home in
    // the temporary folder; the program runs name theirs with --home.
    dirs::setOfficeHome(m_dir.filePath(QStringLiteral("home")));
    KxLoggerLite::setLogFilePath(m_dir.filePath(QStringLiteral("host.log")));
}

void TstDemoHostCenter::cleanupTestCase()
{
    // Without a host the add-in was not loaded either, as the first test loads it only after
    // making the host, so there is nothing to end.
    if (!m_host)
        return;
    endInProcessHost(m_addin);
}

// Sets path even when it returns false. The file is closed, and so flushed, when the function
// returns, which lets a loader or a child process read it at once.
bool TstDemoHostCenter::writeScenario(const QString &name, const QJsonObject &root, QString *path)
{
    *path = m_dir.filePath(name);
    QFile file(*path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(QJsonDocument(root).toJson()) > 0;
}

// Runs the steps against the host and add-in already set up in this process, so m_host must exist.
// Gives false when the scenario cannot be written or loaded, when the runner does not finish
// within 60 seconds, or when it finishes with a code other than 0.
bool TstDemoHostCenter::runSteps(const QString &name, const QJsonArray &steps)
{
    QString path;
    QString error;
    KDemoScenario loaded;
    if (!writeScenario(name, scenario(steps), &path) || !loaded.load(path, &error)) {
        // The text is empty when writing failed, because load is then skipped.
        qWarning() << error;
        return false;
    }
    KDemoScenarioRunner runner(m_host, &m_addin, loaded, KDemoOptions());
    // wait looks only for a signal sent after it is called, so this relies on the runner sending
    // finished from the event loop and not from within start.
    QSignalSpy finished(&runner, &KDemoScenarioRunner::finished);
    runner.start();
    if (!finished.wait(60000))
        return false;
    // The signal carries the exit code first and the problem text second.
    if (finished.at(0).at(0).toInt() != 0)
        qWarning() << finished.at(0).at(1).toString();
    return finished.at(0).at(0).toInt() == 0;
}

// Checks the map after each stage, from the bare process to the open center. The stages cannot be
// reordered: once the center has mapped the engine, a later check for its absence would say
// nothing about the stage before it.
void TstDemoHostCenter::engineMappedOnlyOnceTheCenterOpens()
{
    QVERIFY2(!mapsWebEngine(), "mapped before the host was set up");
    QString path;
    QString error;
    // No steps here: this scenario only provides the facts for setup, and the steps come later
    // through runSteps.
    QVERIFY(writeScenario(QStringLiteral("host.json"), scenario(QJsonArray()), &path));
    KDemoScenario facts;
    QVERIFY2(facts.load(path, &error), qPrintable(error));
    QCoreApplication::setApplicationName(facts.app());
    m_host = new KDemoHost(KxApplication::instance(), this);
    m_host->setup(facts, KDemoOptions(), QStringLiteral("http://127.0.0.1:9"));
    // The catalog may be loaded by the time setup returns; waiting then for a signal already sent
    // would time out.
    if (!m_host->isCatalogLoaded()) {
        QSignalSpy loaded(m_host, &KDemoHost::catalogLoaded);
        QVERIFY(loaded.wait());
    }
    m_host->openWindow();
    QVERIFY2(m_addin.load(QStringLiteral(ER_ADDIN_DIR), &error), qPrintable(error));
    QCOMPARE(m_addin.send(QString::fromStdU16String(KDemoAddinLoader::loadMessage())), 100);
    QVERIFY2(!mapsWebEngine(), "mapped by loading the add-in");

    QVERIFY(runSteps(QStringLiteral("build.json"), buildSteps()));
    QVERIFY2(!mapsWebEngine(), "mapped by building the tab");

    QVERIFY(runSteps(QStringLiteral("center.json"), centerSteps(QStringLiteral("recent.json"))));
    QVERIFY(mapsWebEngine());
    const QJsonObject reply = readJsonFile(m_dir.filePath(QStringLiteral("recent.json")));
    QCOMPARE(recentAppIds(reply), kRecentApps);
    // An error reply has a "result" field, as the unknown method row below shows; the app list has
    // none.
    QVERIFY(!reply.contains(QStringLiteral("result")));
}

// Runs the build and center steps as one scenario in a separate process, where the order of
// loading can be read only from the log.
void TstDemoHostCenter::programAnswersTheCallOfTheOpenCenter()
{
    QJsonArray steps = buildSteps();
    // No code here creates the folder out, so the program has to do it when it writes the reply.
    for (const QJsonValue step : centerSteps(QStringLiteral("out/recent.json")))
        steps.append(step);
    QString path;
    QVERIFY(writeScenario(QStringLiteral("program.json"), scenario(steps), &path));
    const QString log = m_dir.filePath(QStringLiteral("program.log"));
    const DemoHostRun run
        = runDemoHost({ QStringLiteral("--offscreen"), QStringLiteral("--home"),
                        m_dir.filePath(QStringLiteral("program-home")),
                        QStringLiteral("--scenario"), path, QStringLiteral("--log"), log });
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QJsonObject reply = readJsonFile(m_dir.filePath(QStringLiteral("out/recent.json")));
    QCOMPARE(recentAppIds(reply), kRecentApps);

    // The module (and with it the engine) is loaded while the center opens, not before.
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // openCenter is step 3 because buildSteps gives the first two. indexOf finds the first match,
    // so a module loaded before that step fails the check below, as does a missing line, which
    // gives -1.
    const int opened = text.indexOf("KDemoScenarioRunner, step 3: openCenter.");
    const int loaded = text.indexOf("[corvalite] web module loaded: ");
    QVERIFY2(opened >= 0 && loaded > opened, text.constData());
    QVERIFY(text.contains("KDemoScenarioRunner::jsCall, method:getRecentAppList, caller:file://"));
}

// Each row holds the steps to run after buildSteps, the exit code, a text the program must write
// to standard error (empty for none) and the expected content of reply.json.
void TstDemoHostCenter::stepsOfTheCenter_data()
{
    QTest::addColumn<QJsonArray>("steps");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QJsonObject>("reply");

    const auto call = [](const QString &method) {
        return QJsonObject { { QStringLiteral("do"), QStringLiteral("jsCall") },
                             { QStringLiteral("method"), method },
                             { QStringLiteral("args"), QJsonObject() },
                             { QStringLiteral("file"), QStringLiteral("reply.json") } };
    };
    const QJsonObject open { { QStringLiteral("do"), QStringLiteral("openCenter") } };
    const QJsonObject close { { QStringLiteral("do"), QStringLiteral("closeCenter") } };
    const QJsonObject dark { { QStringLiteral("do"), QStringLiteral("setSkin") },
                             { QStringLiteral("dark"), true } };

    // A step that cannot be carried out ends the program with 3 and names the step, here the first
    // one after the two of buildSteps. No reply is written, which reads back as an empty object.
    QTest::newRow("jsCall without an open center")
        << QJsonArray { call(QStringLiteral("getRecentAppList")) } << 3
        << QStringLiteral("step 3 (jsCall): the recommendation center is not open")
        << QJsonObject();
    QTest::newRow("closeCenter without an open center")
        << QJsonArray { close } << 3
        << QStringLiteral("step 3 (closeCenter): the recommendation center is not open")
        << QJsonObject();
    // The page gets an error as its answer, but the step itself succeeded, so the run still ends
    // with 0.
    QTest::newRow("unknown method")
        << QJsonArray { open, call(QStringLiteral("noSuchMethod")), close } << 0 << QString()
        << QJsonObject { { QStringLiteral("result"), QStringLiteral("error") },
                         { QStringLiteral("error_msg"), QStringLiteral("unknown method") } };
    // The call closes the center while it runs; its reply is still written and the run goes
    // on with the next step.
    QTest::newRow("closeDlg closes the center")
        << QJsonArray { open, call(QStringLiteral("closeDlg")), dark } << 0 << QString()
        << QJsonObject();
    // insert replaces the empty "args" that call has put in.
    QJsonObject runApp = call(QStringLiteral("runApp"));
    runApp.insert(QStringLiteral("args"),
                  QJsonObject { { QStringLiteral("appId"), QStringLiteral("dataCleaner") } });
    // There is no close step, since closeCenter fails once the center is gone; the skin step shows
    // that the run goes on.
    QTest::newRow("runApp runs the app and closes the center")
        << QJsonArray { open, runApp, dark } << 0 << QString()
        << QJsonObject { { QStringLiteral("result"), QStringLiteral("ok") } };
    // The skin is set before the center opens, so the answer shows that a new center takes over
    // the skin already in force.
    QTest::newRow("skin of the dark center")
        << QJsonArray { dark, open, call(QStringLiteral("getThemeInfo")), close } << 0 << QString()
        << QJsonObject { { QStringLiteral("isDarkSkin"), true } };
}

void TstDemoHostCenter::stepsOfTheCenter()
{
    QFETCH(QJsonArray, steps);
    QFETCH(int, exitCode);
    QFETCH(QString, problem);
    QFETCH(QJsonObject, reply);

    QJsonArray all = buildSteps();
    for (const QJsonValue step : steps)
        all.append(step);
    // A folder for each row, so that a reply.json left by one row cannot be read as the answer of
    // another.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("steps.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario(all)).toJson());
    // Flushes the scenario to disk before the program reads it; file itself lives on until the end
    // of the function.
    file.close();
    const DemoHostRun run
        = runDemoHost({ QStringLiteral("--offscreen"), QStringLiteral("--home"),
                        dir.filePath(QStringLiteral("home")), QStringLiteral("--scenario"), path });
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    if (!problem.isEmpty())
        QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
    QCOMPARE(readJsonFile(dir.filePath(QStringLiteral("reply.json"))), reply);
}

// The start address answers 404: the engine finishes that load before the status tells the
// center to load its own page, and the call waits for that page instead of being refused by
// the 404 page's origin.
void TstDemoHostCenter::callWaitsForTheLocalPageAfterA404()
{
    // Lives to the end of the function, so it can answer throughout the run; its destructor then
    // stops the thread.
    NotFoundServer server;
    const quint16 port = server.startAndWait();
    QVERIFY(port != 0);
    QJsonArray steps = buildSteps();
    // The output folder, home and log have names of their own, because m_dir is shared with the
    // other tests and their files must not satisfy this one.
    for (const QJsonValue step : centerSteps(QStringLiteral("out-404/recent.json")))
        steps.append(step);
    QJsonObject root = scenario(steps);
    // toObject gives a copy, so the changed settings have to be put back into root. The insert
    // replaces the refusing address from scenario with the server's port.
    QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    settings.insert(QStringLiteral("vezuzedoruded/workbenchWebHost"),
                    QStringLiteral("http://127.0.0.1:%1").arg(port));
    root.insert(QStringLiteral("settings"), settings);
    QString path;
    QVERIFY(writeScenario(QStringLiteral("after-404.json"), root, &path));
    const QString log = m_dir.filePath(QStringLiteral("after-404.log"));
    const DemoHostRun run
        = runDemoHost({ QStringLiteral("--offscreen"), QStringLiteral("--home"),
                        m_dir.filePath(QStringLiteral("home-404")), QStringLiteral("--scenario"),
                        path, QStringLiteral("--log"), log });
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(recentAppIds(readJsonFile(m_dir.filePath(QStringLiteral("out-404/recent.json")))),
             kRecentApps);
    // made from the add-in's own page, not from the page that answered 404
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("KDemoScenarioRunner::jsCall, method:getRecentAppList, caller:file://"),
             text.constData());
}

// The add-in looks for the suite's application object, so the test runs inside one; the web
// engine wants its attributes before it is made.
int main(int argc, char **argv)
{
    webenv::prepareApplication();
    KxApplication app(argc, argv);
    // Declared after app and so destroyed before it, which lets the test's host and add-in loader
    // go while the application object still exists.
    TstDemoHostCenter test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demohostcenter.moc"
