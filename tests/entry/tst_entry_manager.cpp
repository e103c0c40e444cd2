// The manager, the process-wide tables and path helpers, and the command registration,
// linked from the add-in's objects (so "this module" is the test program itself).

#include "base/vezuzedorudedutils.h"
#include "entry/vezuzedorudedcommandfactoryitem.h"
#include "entry/vezuzedorudedcommandregistrar.h"
#include "entry/vezuzedorudedmgr.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/kmainwindow.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdirs.h>

#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Qt application objects keep referring to argc and argv for as long as they live, so these sit at
// namespace scope and outlast each application that app() builds.
int g_argc = 1;
char g_arg0[] = "tst_entry_manager";
// Ends in a null pointer as argv does by convention; g_argc counts just the one name before it.
char *g_argv[] = { g_arg0, nullptr };

// Creator function for the hand-made factory item. It takes the host first and the parent second,
// whereas KCommandFactory::createCommand, used further down, takes the parent first and the host
// second.
KCommand *createPlainCommand(QObject *host, QObject *parent)
{
    return new KCommand(host, parent);
}

} // namespace

// Qt Test runs these slots in the order of their declaration, and the first two depend on that:
// one needs a process without an application, the other needs a resource name that nobody has read
// yet. cleanup() removes both manager and application, so a later test starts with neither.
class TestEntryManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // Before any application object exists in the process.
    void managerWithoutApplication();
    // Leaves the process-wide resource name fixed at "pdf" for the rest of the run, so it has to
    // stay ahead of any test that reads the name with an application present, and no later test
    // can expect another value from resourceAppName().
    void resourceAppNameIsReadOnceWithAnApplication();

    void applicationDestroyedWithManagerAlive();
    void appQuitDestroysManager();
    void obtainReturnsTheLiveManager();
    void managerOwnsTheTabProxy();
    void startAttachesTheProxyToOpenWindows();

    void dottedSuffix_data();
    void dottedSuffix();
    void lastPathComponent_data();
    void lastPathComponent();
    void resourceAppNameFor_data();
    void resourceAppNameFor();
    void cmdTypeReportName_data();
    void cmdTypeReportName();
    void supportedApps_data();
    void supportedApps();
    void modulePathsNameThisProgram();

    void factoryItemChecksTheHostWindowClass_data();
    void factoryItemChecksTheHostWindowClass();
    void registeredCommandClassesRefuseForeignHosts();
    void registrationTable_data();
    void registrationTable();

private:
    KxApplication *app();

    // Declared before m_app, so it is destroyed after it and the folder still exists while an
    // application shuts down.
    QTemporaryDir m_home;
    // Null until app() is first called within a test, and null again after cleanup().
    std::unique_ptr<KxApplication> m_app;
};

// Builds the application on first use and returns the same one until cleanup() or a test resets
// it. Tests that call this late, or not at all, can check behaviour without an application.
KxApplication *TestEntryManager::app()
{
    if (!m_app)
        m_app = std::make_unique<KxApplication>(g_argc, g_argv);
    return m_app.get();
}

void TestEntryManager::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Points the office home at a temporary folder before any other test code runs; QTemporaryDir
    // removes the folder when the test object goes.
    dirs::setOfficeHome(m_home.path());
}

// Runs after each test, including one that failed half way, so a manager left alive never reaches
// the next test.
void TestEntryManager::cleanup()
{
    // The manager goes first, while its parent application still exists. The opposite order is a
    // case of its own, tried in applicationDestroyedWithManagerAlive(). With no manager the call
    // does nothing.
    VEzuZedorudedMgr::destroy();
    m_app.reset();
}

// Without an application there is no object to act as parent, so the manager has no owner and
// lives until destroy() is called.
void TestEntryManager::managerWithoutApplication()
{
    QVERIFY(!QCoreApplication::instance());
    VEzuZedorudedMgr *manager = VEzuZedorudedMgr::obtain();
    QVERIFY(manager);
    QVERIFY(!manager->parent());
    // instance() just reports the current manager and may return null, while obtain() creates one
    // when there is none; here both must give the same object.
    QCOMPARE(VEzuZedorudedMgr::instance(), manager);
    QCOMPARE(VEzuZedorudedMgr::obtain(), manager);

    manager->start(); // no skin, no translator: nothing to install, nothing to fail
    QVERIFY(manager->feedbackUrl().isEmpty());

    // A QPointer turns null when its object is really deleted, so the check after destroy() tells
    // a deleted manager from one that was merely forgotten.
    QPointer<VEzuZedorudedMgr> guard(manager);
    VEzuZedorudedMgr::destroy();
    QVERIFY(!guard);
    QVERIFY(!VEzuZedorudedMgr::instance());
    VEzuZedorudedMgr::destroy(); // nothing left to destroy
}

// Traces the caching rule: a read without an application gives an empty name and is not
// remembered, and the first read with an application is kept from then on.
void TestEntryManager::resourceAppNameIsReadOnceWithAnApplication()
{
    QVERIFY(!QCoreApplication::instance());
    QCOMPARE(vezuzedoruded::resourceAppName(), QString());

    // The name is set before the read that gets remembered: "VEXAPDF" is turned into "pdf".
    app()->setApplicationName(QStringLiteral("VEXAPDF"));
    QCOMPARE(vezuzedoruded::resourceAppName(), QStringLiteral("pdf"));
    // "celo" would map to "celo", as resourceAppNameFor_data() shows, so getting "pdf" again
    // proves that the stored value is returned and the application name is not read anew.
    app()->setApplicationName(QStringLiteral("celo"));
    QCOMPARE(vezuzedoruded::resourceAppName(), QStringLiteral("pdf"));
}

void TestEntryManager::applicationDestroyedWithManagerAlive()
{
    app();
    VEzuZedorudedMgr *manager = VEzuZedorudedMgr::obtain();
    QVERIFY(manager);
    // Being a child of the application is what makes the manager disappear with it: a QObject
    // deletes its children in its destructor.
    QCOMPARE(manager->parent(), app());
    manager->start();
    QPointer<VEzuZedorudedMgr> guard(manager);

    // The manager goes with its parent; its destructor finds no application to clean up in.
    m_app.reset();
    // Both checks are needed: the object must be gone, and the static reference behind instance()
    // must have been cleared as well, or the next obtain() would hand out a dangling pointer.
    QVERIFY(!guard);
    QVERIFY(!VEzuZedorudedMgr::instance());
}

void TestEntryManager::appQuitDestroysManager()
{
    app();
    QPointer<VEzuZedorudedMgr> manager = VEzuZedorudedMgr::obtain();
    QVERIFY(manager);
    // Emits the signal by name through the meta-object, so no event loop has to run and end.
    QMetaObject::invokeMethod(app(), "aboutToQuit");
    // No events are processed between the signal and this check, so the manager has to be deleted
    // directly in response to the signal; a deferred deletion would fail here.
    QVERIFY(!manager);
    QVERIFY(!VEzuZedorudedMgr::instance());
    // Quitting does not block the manager for good: asking again makes a new one, which cleanup()
    // then destroys.
    QVERIFY(VEzuZedorudedMgr::obtain());
}

void TestEntryManager::obtainReturnsTheLiveManager()
{
    app();
    QVERIFY(!VEzuZedorudedMgr::instance());
    VEzuZedorudedMgr *manager = VEzuZedorudedMgr::obtain();
    QCOMPARE(VEzuZedorudedMgr::obtain(), manager);
    // findChildren searches the whole object tree below the application, so a second manager would
    // be counted wherever it hung.
    QCOMPARE(app()->findChildren<VEzuZedorudedMgr *>().size(), 1);
    // A plain delete bypasses destroy(), so the reference must be cleared by the destruction
    // itself.
    delete manager; // any destruction clears the reference
    QVERIFY(!VEzuZedorudedMgr::instance());
}

void TestEntryManager::managerOwnsTheTabProxy()
{
    app();
    VEzuZedorudedMgr *manager = VEzuZedorudedMgr::obtain();
    // Held in a QPointer because the last check asks whether the proxy was deleted along with its
    // manager.
    QPointer<KRbAppRecommendTabProxy> proxy = manager->tabProxy();
    QVERIFY(proxy);
    QCOMPARE(proxy->parent(), manager);
    // Compares the two addresses with each other and not with a fixed text, so the test holds
    // whatever the proxy returns.
    QCOMPARE(manager->feedbackUrl(), proxy->feedbackUrl());
    VEzuZedorudedMgr::destroy();
    QVERIFY(!proxy);
}

void TestEntryManager::startAttachesTheProxyToOpenWindows()
{
    // The window and its header bar exist before the manager does, so start() has to find windows
    // that are already open.
    KxMainWindow *window = app()->createMainWindow();
    window->createHeaderBar();
    QVERIFY(!window->commands()->command(QStringLiteral("KRbAppRecommendCmd")));

    VEzuZedorudedMgr *manager = VEzuZedorudedMgr::obtain();
    // Obtaining the manager changes nothing in the window; attaching is left to start().
    QVERIFY(!window->commands()->command(QStringLiteral("KRbAppRecommendCmd")));
    manager->start();
    QVERIFY(window->commands()->command(QStringLiteral("KRbAppRecommendCmd")));

    // The tab command belongs to its window and outlives the manager.
    VEzuZedorudedMgr::destroy();
    QVERIFY(window->commands()->command(QStringLiteral("KRbAppRecommendCmd")));
    // Deleted by hand while the application still exists, since cleanup() resets the application
    // right after this test.
    delete window;
}

// The rule behind the rows: take the last path component and return what follows its dot, provided
// there is exactly one dot. "abc.def" gives "def", while "abc" and "a.b.c" give an empty string.
void TestEntryManager::dottedSuffix_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("one dot") << "abc.def"
                             << "def";
    QTest::newRow("no dot") << "abc" << QString();
    QTest::newRow("two dots") << "a.b.c" << QString();
    QTest::newRow("last component of a path") << "/x/y/abc.def"
                                              << "def";
    // Here the last component is "abc", which has no dot; the one in "y.z" must not count.
    QTest::newRow("dot only in a parent folder") << "/x/y.z/abc" << QString();
    // A separator at the end is ignored, so the last component is still "abc.def" and not an empty
    // name.
    QTest::newRow("trailing separator") << "/x/abc.def/"
                                        << "def";
    // The dots of the host address lie outside the last component "tip.GIF", and the suffix comes
    // back in its own case.
    QTest::newRow("picture address") << "http://127.0.0.1/pics/tip.GIF"
                                     << "GIF";
    QTest::newRow("empty") << QString() << QString();
}

void TestEntryManager::dottedSuffix()
{
    QFETCH(QString, folder);
    QFETCH(QString, suffix);
    // Qt treats a null and an empty QString as equal, so the rows without a suffix accept either
    // one.
    QCOMPARE(vezuzedoruded::dottedSuffix(folder), suffix);
}

// A separator at the end does not produce an empty component: "/a/b/c/" and "/a/b/c" both give
// "c". A name without separators is returned whole.
void TestEntryManager::lastPathComponent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("component");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("absolute") << "/a/b/c"
                              << "c";
    QTest::newRow("trailing separator") << "/a/b/c/"
                                        << "c";
    QTest::newRow("bare name") << "c"
                               << "c";
    // Web addresses go through the same splitting; the double slash and the port play no part, as
    // just the text after the last slash is wanted.
    QTest::newRow("address") << "http://127.0.0.1:8080/pics/x.png"
                             << "x.png";
}

void TestEntryManager::lastPathComponent()
{
    QFETCH(QString, path);
    QFETCH(QString, component);
    QCOMPARE(vezuzedoruded::lastPathComponent(path), component);
}

// One name is special: "vexapdf" in any case becomes "pdf". Other names pass through untouched,
// with their case kept.
void TestEntryManager::resourceAppNameFor_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("resourceName");

    QTest::newRow("pdf reader in upper case") << "VEXAPDF"
                                              << "pdf";
    QTest::newRow("pdf reader in lower case") << "vexapdf"
                                              << "pdf";
    QTest::newRow("pdf reader in mixed case") << "VexaPdf"
                                              << "pdf";
    QTest::newRow("spreadsheet") << "celo"
                                 << "celo";
    QTest::newRow("writer keeps its case") << "Vexa"
                                           << "Vexa";
    // The whole name must match, not just its beginning, so "vexapdf2" is not turned into "pdf".
    QTest::newRow("longer name") << "vexapdf2"
                                 << "vexapdf2";
    QTest::newRow("empty") << QString() << QString();
}

void TestEntryManager::resourceAppNameFor()
{
    QFETCH(QString, appName);
    QFETCH(QString, resourceName);
    QCOMPARE(vezuzedoruded::resourceAppNameFor(appName), resourceName);
}

// An exact lookup from command class name to the type name used in reports. Unknown names give an
// empty string, so a caller has to expect that.
void TestEntryManager::cmdTypeReportName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("typeName");

    QTest::newRow("KAppCommand") << "KAppCommand"
                                 << "app_normal";
    QTest::newRow("KAppPanelCommand") << "KAppPanelCommand"
                                      << "app_big";
    QTest::newRow("KRecentlyAppWrapperCommand") << "KRecentlyAppWrapperCommand"
                                                << "recently";
    // Two classes share the type "recently", so a type name does not lead back to a single class.
    QTest::newRow("VEzuZedorudedRecentlyCommand") << "VEzuZedorudedRecentlyCommand"
                                                  << "recently";
    QTest::newRow("KRbDualVLayoutListCommand") << "KRbDualVLayoutListCommand"
                                               << "class_half";
    QTest::newRow("KAutoHideListCommand") << "KAutoHideListCommand"
                                          << "class_menu_list";
    QTest::newRow("KWorkspaceAppPanelCommand") << "KWorkspaceAppPanelCommand"
                                               << "class_menu_pic";
    QTest::newRow("KxDocTemplateContainerCommand") << "KxDocTemplateContainerCommand"
                                                   << "template_normal";
    QTest::newRow("VEzuZedorudedVerticalSolutionCommand") << "VEzuZedorudedVerticalSolutionCommand"
                                                          << "solution";
    // This class does appear in registrationTable_data(), so being registered with the factory
    // does not imply having a report type.
    QTest::newRow("registered class without a report type")
        << "KAppPanelWrapperCommand" << QString();
    // Unlike the application names, class names are compared with their case.
    QTest::newRow("other case") << "kappcommand" << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestEntryManager::cmdTypeReportName()
{
    QFETCH(QString, className);
    QFETCH(QString, typeName);
    QCOMPARE(vezuzedoruded::cmdTypeReportName(className), typeName);
}

void TestEntryManager::supportedApps_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<bool>("supported");

    QTest::newRow("writer") << "vexa" << true;
    QTest::newRow("spreadsheet") << "celo" << true;
    QTest::newRow("presentation") << "slidu" << true;
    // The check ignores case although the list itself holds lower-case names.
    QTest::newRow("upper case") << "SLIDU" << true;
    QTest::newRow("pdf reader") << "vexapdf" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestEntryManager::supportedApps()
{
    QFETCH(QString, appName);
    QFETCH(bool, supported);
    QCOMPARE(vezuzedoruded::isSupportedApp(appName), supported);
    // Comparing string lists also compares their order, so the names must come back sorted as
    // written here.
    QCOMPARE(
        vezuzedoruded::supportedApps(),
        QStringList({ QStringLiteral("celo"), QStringLiteral("slidu"), QStringLiteral("vexa") }));
}

void TestEntryManager::modulePathsNameThisProgram()
{
    // On Linux this link leads to the running executable. The add-in objects are linked into it,
    // so it is the module that the path helpers should report.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // Resolves symbolic links, so the test expects the module path to be the resolved one too.
    const QString program = self.canonicalFilePath();
    QCOMPARE(vezuzedoruded::moduleFilePath(), program);
    QCOMPARE(vezuzedoruded::moduleDirPath(), QFileInfo(program).absolutePath());
    QCOMPARE(vezuzedoruded::moduleBaseName(), QStringLiteral("tst_entry_manager"));
    // The skin path carries no separator at its end, while the translation directory below does;
    // code that appends to them must allow for the difference.
    QCOMPARE(VEzuZedorudedMgr::skinPackagePath(),
             QFileInfo(program).absolutePath() + QStringLiteral("/mui/default/theme"));
    QCOMPARE(VEzuZedorudedMgr::translationDirectory(),
             QFileInfo(program).absolutePath() + QStringLiteral("/mui/"));
}

// The host check follows inheritance: a KxMainWindow is accepted where a KMainWindow is asked for,
// but not the other way round. An unrelated object or a missing host is refused.
void TestEntryManager::factoryItemChecksTheHostWindowClass_data()
{
    QTest::addColumn<QByteArray>("windowClass");
    QTest::addColumn<QString>("hostKind");
    QTest::addColumn<bool>("created");

    QTest::newRow("main window for KMainWindow")
        << QByteArray("KMainWindow") << "KMainWindow" << true;
    QTest::newRow("subclass window for KMainWindow")
        << QByteArray("KMainWindow") << "KxMainWindow" << true;
    QTest::newRow("base window for KxMainWindow")
        << QByteArray("KxMainWindow") << "KMainWindow" << false;
    QTest::newRow("plain object") << QByteArray("KMainWindow") << "QObject" << false;
    QTest::newRow("no host") << QByteArray("KxMainWindow") << "none" << false;
}

void TestEntryManager::factoryItemChecksTheHostWindowClass()
{
    QFETCH(QByteArray, windowClass);
    QFETCH(QString, hostKind);
    QFETCH(bool, created);

    // The application must exist before any window is made. The host is a local, so it is gone
    // again before cleanup() resets the application.
    app();
    // Stays null for the kind "none", which matches no branch below; that is the row without a
    // host.
    std::unique_ptr<QObject> host;
    if (hostKind == QLatin1String("KMainWindow"))
        host = std::make_unique<KMainWindow>();
    else if (hostKind == QLatin1String("KxMainWindow"))
        host = std::make_unique<KxMainWindow>();
    else if (hostKind == QLatin1String("QObject"))
        host = std::make_unique<QObject>();

    // The item receives a raw character pointer, so windowClass has to stay alive and unchanged
    // while the item is used.
    VEzuZedorudedCommandFactoryItem item(QStringLiteral("KTestPanelCommand"),
                                         windowClass.constData(), &createPlainCommand);
    QCOMPARE(item.className(), QStringLiteral("KTestPanelCommand"));
    QCOMPARE(item.windowClassName(), windowClass);

    // Declared after the host and therefore destroyed before it, so a created command, being a
    // child of this object, goes while its host is still there.
    QObject parent;
    if (!created) {
        // The expected text for the base window row is "KTestPanelCommand need a host
        // KxMainWindow". ignoreMessage both silences the warning and fails the test if it never
        // appears.
        const QByteArray warning = "KTestPanelCommand need a host " + windowClass;
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
    }
    KCommand *command = item.create(host.get(), &parent);
    // A refusal is reported by a null result together with the warning, so callers have to check
    // the pointer.
    QCOMPARE(command != nullptr, created);
    if (command) {
        QCOMPARE(command->host(), host.get());
        QCOMPARE(command->parent(), &parent);
    }
}

// Runs over the real registrations instead of a fixed list, so a newly registered class is covered
// without touching this test.
void TestEntryManager::registeredCommandClassesRefuseForeignHosts()
{
    app();
    const QList<const VEzuZedorudedCommandFactoryItem *> items
        = VEzuZedorudedCommandRegistrar::registeredItems();
    for (const VEzuZedorudedCommandFactoryItem *item : items) {
        QVERIFY2(KCommandFactory::isRegistered(item->className()), qPrintable(item->className()));
        // A plain QObject is no window at all, so it must be refused for whichever window class an
        // item names.
        QObject foreign;
        const QByteArray warning
            = item->className().toLatin1() + " need a host " + item->windowClassName();
        // Has to be set up anew for each class, since one ignoreMessage call covers one message.
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
        QVERIFY(!KCommandFactory::createCommand(item->className(), &foreign, &foreign));
    }
}

// Pairs each command class with the window class its host must have. Changing a registration in
// the add-in means changing the row here as well.
void TestEntryManager::registrationTable_data()
{
    QTest::addColumn<QString>("commandClass");
    QTest::addColumn<QByteArray>("windowClass");

    QTest::newRow("panel button") << "KAppPanelCommand" << QByteArray("KMainWindow");
    QTest::newRow("recent app button")
        << "KRecentlyAppWrapperCommand" << QByteArray("KxMainWindow");
    QTest::newRow("recently-used group")
        << "VEzuZedorudedRecentlyCommand" << QByteArray("KMainWindow");
    QTest::newRow("tip button") << "KAppPanelTipCommand" << QByteArray("KMainWindow");
    QTest::newRow("layout group") << "KRbAppRecommendLayoutListCommand"
                                  << QByteArray("KMainWindow");
    QTest::newRow("panel wrapper") << "KAppPanelWrapperCommand" << QByteArray("KxMainWindow");
    QTest::newRow("solution group")
        << "VEzuZedorudedVerticalSolutionCommand" << QByteArray("KMainWindow");
    QTest::newRow("solution app button")
        << "KSolutionAppWrapperCommand" << QByteArray("KxMainWindow");
}

// Each class is registered for its window class and the factory makes a command of that very
// class for such a window; a plain KMainWindow is refused where a KxMainWindow is needed.
void TestEntryManager::registrationTable()
{
    QFETCH(QString, commandClass);
    QFETCH(QByteArray, windowClass);

    app();
    const VEzuZedorudedCommandFactoryItem *found = nullptr;
    for (const VEzuZedorudedCommandFactoryItem *item :
         VEzuZedorudedCommandRegistrar::registeredItems()) {
        if (item->className() == commandClass)
            found = item;
    }
    // QVERIFY2 leaves the function on failure, so found can be used without a null check below.
    QVERIFY2(found, qPrintable(commandClass));
    QCOMPARE(found->windowClassName(), windowClass);
    QVERIFY(KCommandFactory::isRegistered(commandClass));

    // A KxMainWindow satisfies both window classes in the table, so every row can use the same
    // host. It is declared before the parent so that the command, a child of the parent, is
    // destroyed first.
    KxMainWindow window;
    QObject parent;
    KCommand *command = KCommandFactory::createCommand(commandClass, &parent, &window);
    QVERIFY(command);
    // Compares the run-time class name, which catches a registration whose creator builds a base
    // class or a different command.
    QCOMPARE(QString::fromLatin1(command->metaObject()->className()), commandClass);
    QCOMPARE(command->host(), &window);
    QCOMPARE(command->parent(), &parent);

    // The refusal is tried just for rows that need the derived window; for the others a plain
    // KMainWindow is a valid host.
    if (windowClass == "KxMainWindow") {
        KMainWindow baseWindow;
        const QByteArray warning = commandClass.toLatin1() + " need a host " + windowClass;
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
        QVERIFY(!KCommandFactory::createCommand(commandClass, &parent, &baseWindow));
    }
}

// The variant without an application object is required: the first tests check for its absence,
// and app() creates its own KxApplication, while Qt allows one application at a time.
QTEST_APPLESS_MAIN(TestEntryManager)

#include "tst_entry_manager.moc"
