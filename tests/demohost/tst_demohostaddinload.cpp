// Loading and unloading the built add-in folder again and again in one host process, with a
// main window each time, as a host does across sessions of its add-in manager.
#include "kdemoaddinloader.h"

#include <corva/kcommands.h>
#include <corva/kmainwindow.h>
#include <corva/krbtabwidget.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdirs.h>

#include <QLibrary>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

// Each round goes through the whole life of the add-in: window, load, load message, second window,
// exit messages, windows deleted, unload. Ten rounds show that nothing left from one stops the
// next.
class TstDemoHostAddinLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsAndUnloadsTenTimes();
    void refusesAFolderWithoutModule_data();
    void refusesAFolderWithoutModule();

private:
    QTemporaryDir m_home;
};

void TstDemoHostAddinLoad::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Points the suite's home at a temporary folder before any add-in is loaded.
    dirs::setOfficeHome(m_home.path());
    QString error;
    // A failure in initTestCase() makes QtTest skip the other tests, so an unusable add-in folder
    // is reported once, with its reason.
    QVERIFY2(KDemoAddinLoader::checkFolder(QStringLiteral(ER_ADDIN_DIR), &error),
             qPrintable(error));
}

void TstDemoHostAddinLoad::loadsAndUnloadsTenTimes()
{
    auto *app = KxApplication::instance();
    QVERIFY(app);
    app->installDefaultServices();
    for (int round = 0; round < 10; ++round) {
        QPointer<KxMainWindow> window = app->createMainWindow();
        window->createHeaderBar();
        // A new loader for each round, so the reply counts checked below cover this round only.
        KDemoAddinLoader loader;
        QString error;
        QVERIFY2(loader.load(QStringLiteral(ER_ADDIN_DIR), &error), qPrintable(error));
        QCOMPARE(loader.send(QString::fromStdU16String(KDemoAddinLoader::loadMessage())), 100);
        // a second window while the add-in lives
        QPointer<KxMainWindow> second = app->createMainWindow();
        second->createHeaderBar();
        QCoreApplication::processEvents();
        loader.sendExitMessages();
        QCOMPARE(loader.firstReplies(), 1); // the state transfer query only
        QCOMPARE(loader.secondReplies(), 0);
        delete window.data();
        delete second.data();
        // No event loop runs here, so objects given to deleteLater() are deleted explicitly. This
        // has to precede unload(), since a destructor living in the module cannot run once its
        // code is unmapped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(loader.unload());
        QVERIFY(!loader.isLoaded());
        QCOMPARE(loader.send(QStringLiteral("VexaHost:Load")), -1);
    }
    QVERIFY(app->getMainWindows().isEmpty());
}

void TstDemoHostAddinLoad::refusesAFolderWithoutModule_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing folder")
        << QStringLiteral("nothere") << QStringLiteral("add-in folder not found");
    QTest::newRow("empty folder") << QStringLiteral("empty")
                                  << QStringLiteral("holds no readable module");
}

void TstDemoHostAddinLoad::refusesAFolderWithoutModule()
{
    QFETCH(QString, folder);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    // Made for both rows; "nothere" is never created, so the rows differ in whether the folder
    // exists.
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    const QString path = dir.filePath(folder);
    KDemoAddinLoader loader;
    QString error;
    QVERIFY(!loader.load(path, &error));
    // The message must name the folder as well as the problem.
    QVERIFY2(error.contains(path) && error.contains(problem), qPrintable(error));
    QVERIFY(!loader.isLoaded());
}

// The add-in looks for the suite's application object, so the test runs inside one.
int main(int argc, char **argv)
{
    KxApplication app(argc, argv);
    TstDemoHostAddinLoad test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demohostaddinload.moc"
