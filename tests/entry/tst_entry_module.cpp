// The add-in as a host sees it: the built module loaded with QLibrary into a host application,
// driven only through AcceptHostMessage.

#include <corva/kappskin.h>
#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbapprecommendinfo.h>
#include <corva/krbtabwidget.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/ihostmessagereply.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapptranslators.h>
#include <corvalite/kasyncscheduler.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/klitepellumcoremgr.h>
#include <corvalite/kxloggerlite.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// ER_ADDIN_DIR must be defined by the build as a string literal. The constants below are built
// from this one, which works because globals in one source file are initialised in the order they
// are written.
const QString kModuleDir = QStringLiteral(ER_ADDIN_DIR);
const QString kModulePath = kModuleDir + QStringLiteral("/vezuzedoruded.so");
const QString kPackageName = QStringLiteral("vezuzedoruded");
// Written without a separator at the end, because it is looked up as it stands in the translator's
// list of installed directories.
const QString kTranslationDir = kModuleDir + QStringLiteral("/mui");
// A file inside the Qt resources. It can be found only while some loaded module has its resources
// registered, which makes it a witness for the unload tests.
const QString kIconPath = QStringLiteral(":/icons_svg/16x16/apprecommendrbtab_close.svg");

// Reply object that counts its calls, so a test can tell one answer from none or two, and the
// first kind from the second.
class CountingReply : public IHostMessageReply
{
public:
    void firstReply() override { ++first; }
    void secondReply() override { ++second; }

    int first = 0;
    int second = 0;
};

} // namespace

// One application, created in main(), serves all tests here. A manager, skin package or
// translation left behind would therefore show up in the next test, which is why cleanup() ends
// the manager and init() checks that none is left.
class TestEntryModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lifecycleMessages_data();
    void lifecycleMessages();
    void otherMessagesStartTheManager_data();
    void otherMessagesStartTheManager();
    void nullNameAndNullReply();
    void stateTransferWithoutManagerCreatesAndDestroysOne();
    void twoLoadMessagesStartOneManagerTwice();
    void processExitDestroysAndLoadCreatesAfresh();
    void noSkinStillInstallsTranslation();
    void tabCaptionComesOutTranslated();
    void bareModuleFolderStartsAndTheHostLogsTheGaps();
    void applicationQuitDestroysManager();
    void unloadWithManagerAlive();
    void unloadWithManagerGone();
    void missingHostService_data();
    void missingHostService();

private:
    int send(const QString &name, IHostMessageReply *reply = nullptr);
    static QList<QObject *> managers();
    static bool translationInstalled();
    static bool skinPackageAdded();

    QTemporaryDir m_home;
    QLibrary m_library;
    // Points into the loaded module, so it is resolved again after each load and cleared in
    // cleanup().
    AcceptHostMessageFunc m_accept = nullptr;
};

// Calls the exported function as a host would. utf16() returns a zero-terminated pointer into the
// string's own data, valid for the duration of the call. The reply may be null.
int TestEntryModule::send(const QString &name, IHostMessageReply *reply)
{
    return m_accept(0, 0, reinterpret_cast<const char16_t *>(name.utf16()), 0, reply);
}

// Finds managers by class name among the application's direct children, since the class lives
// inside the loaded module and this program neither includes its header nor links it. Returning a
// list also reveals a second manager.
QList<QObject *> TestEntryModule::managers()
{
    QList<QObject *> found;
    for (QObject *child : qApp->children()) {
        if (qstrcmp(child->metaObject()->className(), "VEzuZedorudedMgr") == 0)
            found.append(child);
    }
    return found;
}

bool TestEntryModule::translationInstalled()
{
    KAppTranslators *translator = KxApplication::instance()->translator();
    // Without a translator the answer is plain false, so tests may ask even after taking the
    // service away.
    return translator && translator->installedDirectories().contains(kTranslationDir);
}

bool TestEntryModule::skinPackageAdded()
{
    KAppSkin *skin = KxApplication::instance()->skin();
    // A missing skin likewise counts as "not added", which the rows without a skin rely on.
    return skin && skin->subPackages().contains(kPackageName);
}

void TestEntryModule::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    QVERIFY2(QFile::exists(kModulePath), qPrintable(kModulePath));
    auto *translator = new KAppTranslators;
    // The language selects the catalogue folder, here mui/zh_CN, and has to be set before the
    // add-in starts. This translator is shared by all tests.
    translator->setLanguage(QStringLiteral("zh_CN"));
    KxApplication::instance()->setTranslator(translator);
}

void TestEntryModule::init()
{
    // Set again each time, because bareModuleFolderStartsAndTheHostLogsTheGaps() points the
    // library at a copy elsewhere.
    m_library.setFileName(kModulePath);
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_accept = reinterpret_cast<AcceptHostMessageFunc>(m_library.resolve("AcceptHostMessage"));
    QVERIFY(m_accept);
    // A manager already present here would mean that the previous test did not end it, or that
    // loading alone creates one.
    QVERIFY(managers().isEmpty());
}

void TestEntryModule::cleanup()
{
    // The library may not be loaded if init() failed, and then there is no function to call.
    if (m_library.isLoaded()) {
        // Ends any manager through the add-in's own exit message before the unload, so that none
        // is carried over.
        send(QStringLiteral("VexaHost:QueryProcessExit"));
        QVERIFY(m_library.unload());
    }
    m_accept = nullptr;
    // Puts a skin back after the tests that set it to null, since later tests expect the theme
    // package to be added to one.
    if (!KxApplication::instance()->skin())
        KxApplication::instance()->setSkin(new KAppSkin);
}

// Of the five messages, the state transfer query is answered with the first reply, both upgrade
// messages with the second, and the remaining two with none. Names are compared without regard to
// case.
void TestEntryModule::lifecycleMessages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstReplies");
    QTest::addColumn<int>("secondReplies");

    QTest::newRow("query state transfer") << "VexaHost:QueryStateTransfer" << 1 << 0;
    QTest::newRow("do state transfer") << "VexaHost:DoStateTransfer" << 0 << 0;
    QTest::newRow("query process exit") << "VexaHost:QueryProcessExit" << 0 << 0;
    QTest::newRow("query upgrade") << "VexaHost:QueryUpgrade" << 0 << 1;
    QTest::newRow("do upgrade") << "VexaHost:DoUpgrade" << 0 << 1;
    QTest::newRow("query upgrade in lower case") << "vexahost:queryupgrade" << 0 << 1;
    QTest::newRow("do upgrade in upper case") << "VEXAHOST:DOUPGRADE" << 0 << 1;
    QTest::newRow("state transfer query in mixed case") << "vEXAhOST:qUERYsTATEtRANSFER" << 1 << 0;
}

void TestEntryModule::lifecycleMessages()
{
    QFETCH(QString, name);
    QFETCH(int, firstReplies);
    QFETCH(int, secondReplies);

    CountingReply reply;
    // The entry point returns an int, and QCOMPARE needs the same type on both sides, hence the
    // cast.
    QCOMPARE(send(name, &reply), int(HostMessageLifecycle));
    QCOMPARE(reply.first, firstReplies);
    QCOMPARE(reply.second, secondReplies);
    // No lifecycle message leaves a manager behind, and none installs anything.
    QVERIFY(managers().isEmpty());
    QVERIFY(!skinPackageAdded());
    QVERIFY(!translationInstalled());
}

// Anything that is not one of the lifecycle names starts the manager, even an empty name, so the
// return code alone separates the two groups.
void TestEntryModule::otherMessagesStartTheManager_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << "VexaHost:SomethingElse";
    QTest::newRow("load") << "VexaHost:Load";
    // The name is compared whole and untrimmed: one space at the end is enough to make it an
    // ordinary message.
    QTest::newRow("lifecycle name with a trailing space") << "VexaHost:QueryUpgrade ";
    QTest::newRow("lifecycle name without prefix") << "QueryProcessExit";
}

void TestEntryModule::otherMessagesStartTheManager()
{
    QFETCH(QString, name);

    CountingReply reply;
    QCOMPARE(send(name, &reply), int(HostMessageOther));
    QCOMPARE(reply.first, 0);
    QCOMPARE(reply.second, 0);
    QCOMPARE(managers().size(), 1);
    QVERIFY(skinPackageAdded());
    // The theme path must be derived from where the module lies, not from the host program's
    // folder.
    QCOMPARE(KxApplication::instance()->skin()->subPackagePath(kPackageName),
             kModuleDir + QStringLiteral("/mui/default/theme"));
    QVERIFY(translationInstalled());
    // Asks Qt itself for a text of the add-in, which proves that the catalogue was really loaded
    // and not just noted as installed.
    QCOMPARE(QCoreApplication::translate("KRbAppRecommendTabCommand", "Efficiency Ribbon"),
             QString::fromUtf8("效率功能区"));
}

void TestEntryModule::nullNameAndNullReply()
{
    // A null name is treated like an unknown one: it starts the manager and does not crash.
    QCOMPARE(m_accept(0, 0, nullptr, 0, nullptr), int(HostMessageOther));
    QCOMPARE(managers().size(), 1);
    // Messages that answer through the reply object do not need one.
    QCOMPARE(send(QStringLiteral("VexaHost:QueryStateTransfer")), int(HostMessageLifecycle));
    QCOMPARE(send(QStringLiteral("VexaHost:QueryUpgrade")), int(HostMessageLifecycle));
    // The two query messages answer without ending a manager that is already running.
    QCOMPARE(managers().size(), 1);
}

void TestEntryModule::stateTransferWithoutManagerCreatesAndDestroysOne()
{
    // What a manager's destruction removes is put in place by hand: its disappearance shows
    // that a manager was created and destroyed within the one message.
    KAppSkin *skin = KxApplication::instance()->skin();
    // Uses the same package name and path as the add-in would, so the manager's destructor finds
    // and removes it.
    QVERIFY(skin->addSubPackage(kPackageName, kModuleDir + QStringLiteral("/mui/default/theme")));
    // Demands that the one listed catalogue is installed; otherwise its later absence would prove
    // nothing.
    QVERIFY(KxApplication::instance()->translator()->installTranslation(
                kTranslationDir, { QStringLiteral("vezuzedoruded.qm") })
            == 1);

    CountingReply reply;
    QCOMPARE(send(QStringLiteral("VexaHost:DoStateTransfer"), &reply), int(HostMessageLifecycle));
    QCOMPARE(reply.first, 0);
    QCOMPARE(reply.second, 0);
    QVERIFY(managers().isEmpty());
    QVERIFY(!skinPackageAdded());
    QVERIFY(!translationInstalled());
}

void TestEntryModule::twoLoadMessagesStartOneManagerTwice()
{
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    QCOMPARE(managers().size(), 1);
    // If the manager were replaced, this pointer would turn null, so a new object that happened to
    // get the same address could not pass for the old one.
    QPointer<QObject> first = managers().constFirst();

    // Take away what the first start installed: only a second start puts it back.
    KxApplication::instance()->skin()->removeSubPackage(kPackageName);
    KxApplication::instance()->translator()->uninstallTranslation(kTranslationDir);
    QVERIFY(!skinPackageAdded());
    QVERIFY(!translationInstalled());

    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    QCOMPARE(managers().size(), 1);
    // The second message reuses the running manager and calls its start again, which must
    // therefore be repeatable.
    QCOMPARE(managers().constFirst(), first.data());
    QVERIFY(skinPackageAdded());
    QVERIFY(translationInstalled());
}

void TestEntryModule::processExitDestroysAndLoadCreatesAfresh()
{
    send(QStringLiteral("VexaHost:Load"));
    // value(0) gives null for an empty list, so a missing manager fails the next check instead of
    // reading past the end.
    QPointer<QObject> first = managers().value(0);
    QVERIFY(first);

    CountingReply reply;
    QCOMPARE(send(QStringLiteral("VexaHost:QueryProcessExit"), &reply), int(HostMessageLifecycle));
    QCOMPARE(reply.first, 0);
    // The manager is deleted before the message call returns, and its destructor takes the theme
    // package and translation with it.
    QVERIFY(!first);
    QVERIFY(!skinPackageAdded());
    QVERIFY(!translationInstalled());

    send(QStringLiteral("VexaHost:Load"));
    QCOMPARE(managers().size(), 1);
    QVERIFY(skinPackageAdded());
    QVERIFY(translationInstalled());
}

void TestEntryModule::noSkinStillInstallsTranslation()
{
    // Starting must cope with each service separately: with no skin to add to, the translation
    // still has to be installed. cleanup() supplies a new skin afterwards.
    KxApplication::instance()->setSkin(nullptr);
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    QCOMPARE(managers().size(), 1);
    QVERIFY(translationInstalled());
    QCOMPARE(QCoreApplication::translate("KRecentlyMoreWidget", "Recent Use"),
             QString::fromUtf8("最近使用"));

    send(QStringLiteral("VexaHost:QueryProcessExit"));
    QVERIFY(managers().isEmpty());
    QVERIFY(!translationInstalled());
}

void TestEntryModule::tabCaptionComesOutTranslated()
{
    // The window is opened before the load message, so the tab is added by the manager's start.
    KxMainWindow *window = KxApplication::instance()->createMainWindow();
    window->createHeaderBar();
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    KCommand *tab = window->commands()->command(QStringLiteral("KRbAppRecommendCmd"));
    QVERIFY(tab);
    // The caption is in the translated form at once, so the catalogue has to be installed before
    // the tab command gets its text.
    QCOMPARE(tab->text(), QString::fromUtf8("效率功能区"));
    delete window;
}

void TestEntryModule::bareModuleFolderStartsAndTheHostLogsTheGaps()
{
    // The module alone in a folder: no skin package, no translation beside it.
    QVERIFY(m_library.unload());
    QTemporaryDir bare;
    QVERIFY(bare.isValid());
    // Theme and translation are looked for relative to the module, so a copy in an empty folder
    // has neither.
    const QString copy = bare.filePath(QStringLiteral("vezuzedoruded.so"));
    QVERIFY(QFile::copy(kModulePath, copy));
    m_library.setFileName(copy);
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    // The pointer from init() belongs to the module unloaded above, so it has to be resolved again
    // from the copy.
    m_accept = reinterpret_cast<AcceptHostMessageFunc>(m_library.resolve("AcceptHostMessage"));
    QVERIFY(m_accept);

    QFile log(KxLoggerLite::logFilePath());
    // Earlier tests may have written to the same log. Remembering its size lets the test read just
    // what is appended from here on; with no log yet, reading starts at 0.
    const qint64 logStart = log.exists() ? log.size() : 0;

    KxMainWindow *window = KxApplication::instance()->createMainWindow();
    window->createHeaderBar();
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    QCOMPARE(managers().size(), 1);
    QVERIFY(!skinPackageAdded());
    KCommand *tab = window->commands()->command(QStringLiteral("KRbAppRecommendCmd"));
    QVERIFY(tab);
    // With no catalogue to translate it, the caption falls back to its source text.
    QCOMPARE(tab->text(), QStringLiteral("Efficiency Ribbon"));

    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.seek(logStart));
    const QString written = QString::fromUtf8(log.readAll());
    // The canonical folder is used because the module reports its resolved path, and a temporary
    // folder may be reached through a link.
    const QString dir = QFileInfo(copy).canonicalPath();
    QVERIFY2(written.contains(QStringLiteral("no theme data in:") + dir
                              + QStringLiteral("/mui/default/theme.")),
             qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("installTranslation, file not found:") + dir
                              + QStringLiteral("/mui/zh_CN/vezuzedoruded.qm.")),
             qPrintable(written));

    // A second start and the exit go just as quietly.
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    // Ending must also work when start had found nothing to install.
    QCOMPARE(send(QStringLiteral("VexaHost:QueryProcessExit")), int(HostMessageLifecycle));
    QVERIFY(managers().isEmpty());
    delete window;
}

void TestEntryModule::missingHostService_data()
{
    QTest::addColumn<QString>("missing");
    // Each text serves as both row name and value, and has to match a name passed to without()
    // below; a misspelt one would leave nothing out. "all" drops every service at once.
    for (const char *service : { "translator", "telemetry", "switches", "account", "scheduler",
                                 "user", "skin", "delegate", "apps", "content service", "all" })
        QTest::newRow(service) << QString::fromLatin1(service);
}

// The add-in runs its whole road, record to tab to clicks, with one host service left out.
void TestEntryModule::missingHostService()
{
    QFETCH(QString, missing);
    // True when this row leaves out the named service, either by itself or as part of "all".
    const auto without = [&missing](const char *service) {
        return missing == QLatin1String(service) || missing == QLatin1String("all");
    };

    KxApplication *app = KxApplication::instance();
    // Every command on the tab is triggered further down, so addresses are kept from being opened.
    app->setUrlOpeningEnabled(false);
    // Remembered so that it can be put back at the end; held in a QPointer in case the translator
    // is destroyed in between.
    QPointer<KAppTranslators> translator = app->translator();
    // Runs before the removals, so each row begins with the services in place and takes away just
    // its own.
    app->installDefaultServices();
    if (without("translator"))
        app->setTranslator(nullptr);
    // This service and the next four are taken away by deleting the object itself, unlike
    // translator and skin, which are set to null.
    if (without("telemetry"))
        delete app->getDcInfo();
    if (without("switches"))
        delete app->getKicWrapper();
    if (without("account"))
        delete app->getAccountSDK();
    if (without("scheduler"))
        delete app->asyncScheduler();
    if (without("user"))
        delete app->currentUser();
    if (without("skin"))
        app->setSkin(nullptr);
    std::unique_ptr<KxAppCenterDelegate> delegate;
    if (!without("delegate")) {
        delegate = std::make_unique<KxAppCenterDelegate>();
        // The application is given a plain pointer while the test keeps ownership, so it is reset
        // to null before this function ends.
        app->setAppCenterDelegate(delegate.get());
    }
    std::unique_ptr<KAppMgr> apps;
    if (!without("apps")) {
        apps = std::make_unique<KAppMgr>();
        QVERIFY(apps->loadCatalogFile(QStringLiteral(ER_SOURCE_DIR "/examples/apps.json")));
        // Marked as loaded only after the catalogue file has been read, so nobody is told of an
        // app list that is still empty.
        apps->setLoaded();
    }
    // Nothing here passes this object to the application; the rows differ just in whether it
    // exists.
    std::unique_ptr<pellum::KLitePellumCoreMgr> content;
    if (!without("content service")) {
        content = std::make_unique<pellum::KLitePellumCoreMgr>();
        content->setPellumCoreInited(true);
    }

    QFile recordFile(QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json"));
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    KRbAppRecommendInfo record;
    QString problem;
    // On failure the parser's own explanation ends up in the test output through problem.
    QVERIFY2(KRbAppRecommendInfo::fromJsonText(recordFile.readAll(), &record, &problem),
             qPrintable(problem));

    KxMainWindow *window = app->createMainWindow();
    window->createHeaderBar();
    window->show();
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    IKDocument *document = app->openDocument(QStringLiteral("d1"));
    if (delegate) {
        // The record is stored before the detection is reported, since the report announces
        // something that must already be there to fetch.
        delegate->setRecRibbonInfo(document, record);
        QVERIFY(delegate->reportRecRibbonDetected(document));
    }
    KRbTabWidget *header = window->headerBar();
    auto *tab = qobject_cast<KListCommand *>(
        window->commands()->command(QStringLiteral("KRbAppRecommendCmd")));
    QVERIFY(tab);
    // Makes the add-in's tab the current one, and the events processed next let work queued by
    // that run before the children are counted.
    header->setCurrentItem(header->tabListCommand()->indexOf(tab));
    QCoreApplication::processEvents();
    // Without delegate or content service no record arrives; otherwise the tab is built.
    if (!without("delegate") && !without("content service"))
        QVERIFY(tab->childCount() > 0);

    // Every command on the tab is pressed once, the tab's own close action last.
    QList<KCommand *> pending { tab };
    // Pressing one command may delete others, so they are held in QPointers and checked again
    // before use.
    QList<QPointer<KCommand>> pressed;
    // Walks the tree level by level: a list is replaced by its children at the end of the queue,
    // and what is not a list is collected for pressing. The lists themselves are not pressed.
    while (!pending.isEmpty()) {
        KCommand *command = pending.takeFirst();
        if (auto *list = qobject_cast<KListCommand *>(command)) {
            for (int i = 0; i < list->childCount(); ++i)
                pending.append(list->childAt(i));
        } else if (command) {
            pressed.append(command);
        }
    }
    // Moves the close command to the end and keeps the order of the rest, because closing the tab
    // earlier could take away commands still waiting to be pressed. Comparing with a QByteArray
    // compares the text, not the pointers.
    std::stable_partition(pressed.begin(), pressed.end(), [](const QPointer<KCommand> &c) {
        return c->metaObject()->className() != QByteArray("KRbAppRecommendCloseCommand");
    });
    for (const QPointer<KCommand> &command : qAsConst(pressed)) {
        if (command)
            command->trigger();
        // Lets work queued by one press finish before the next, so a delayed failure shows up near
        // its cause.
        QCoreApplication::processEvents();
    }

    app->activateDocument(document);
    // The manager is ended while the window and document are still open, as happens when a host
    // exits.
    QCOMPARE(send(QStringLiteral("VexaHost:QueryProcessExit")), int(HostMessageLifecycle));
    QVERIFY(managers().isEmpty());
    delete window;
    app->closeDocument(QStringLiteral("d1"));
    // The delegate is a local object that is about to be destroyed, so the application must let go
    // of its pointer first.
    app->setAppCenterDelegate(nullptr);
    // Needed after the rows that set the translator to null; later tests share the one made in
    // initTestCase().
    app->setTranslator(translator);
}

void TestEntryModule::applicationQuitDestroysManager()
{
    send(QStringLiteral("VexaHost:Load"));
    QPointer<QObject> manager = managers().value(0);
    QVERIFY(manager);

    // What QCoreApplication::exec() emits when the event loop ends.
    QMetaObject::invokeMethod(qApp, "aboutToQuit");
    // As with the exit message, the manager is gone without any event being processed, and its
    // installations with it.
    QVERIFY(!manager);
    QVERIFY(!skinPackageAdded());
    QVERIFY(!translationInstalled());

    // A later message starts a fresh one.
    send(QStringLiteral("VexaHost:Load"));
    QCOMPARE(managers().size(), 1);
}

void TestEntryModule::unloadWithManagerAlive()
{
    send(QStringLiteral("VexaHost:Load"));
    QCOMPARE(managers().size(), 1);
    QPointer<QObject> manager = managers().constFirst();
    // Confirms that the icon can be found before the unload, so that finding it afterwards means
    // something.
    QVERIFY(QFile::exists(kIconPath));

    // The add-in has run, so its module stays mapped, and with it everything it installed:
    // the unload takes nothing away that Qt or the host still use.
    QVERIFY(m_library.unload());
    // The manager's code lies inside the module, so a manager surviving the unload is usable only
    // because the module stays in memory.
    QVERIFY(manager);
    QVERIFY(skinPackageAdded());
    QVERIFY(translationInstalled());
    QVERIFY(QFile::exists(kIconPath));

    // Loaded again it is the same add-in: the next message starts the same manager, and the
    // exit message ends it as usual.
    QVERIFY(m_library.load());
    m_accept = reinterpret_cast<AcceptHostMessageFunc>(m_library.resolve("AcceptHostMessage"));
    QVERIFY(m_accept);
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    // Compares the full list: exactly one manager, and it is the object from before the unload.
    QCOMPARE(managers(), QList<QObject *> { manager.data() });
    QCOMPARE(send(QStringLiteral("VexaHost:QueryProcessExit")), int(HostMessageLifecycle));
    QVERIFY(!manager);
    QVERIFY(!skinPackageAdded());
    QVERIFY(!translationInstalled());
}

void TestEntryModule::unloadWithManagerGone()
{
    send(QStringLiteral("VexaHost:Load"));
    send(QStringLiteral("VexaHost:QueryProcessExit"));
    QVERIFY(managers().isEmpty());
    QVERIFY(QFile::exists(kIconPath));
    // Taken while the module is loaded, to be compared with the list after the unload and after
    // the second load; a class lost or registered twice would change it.
    const QStringList loadedClasses = KCommandFactory::registeredClassNames();
    QVERIFY(loadedClasses.contains(QStringLiteral("KAppPanelCommand")));

    // The module stays mapped with its command classes and icons, which keep working; a
    // module that never ran unloads for good (tst_entry_unload).
    QVERIFY(m_library.unload());
    QVERIFY(managers().isEmpty());
    QVERIFY(QFile::exists(kIconPath));
    QCOMPARE(KCommandFactory::registeredClassNames(), loadedClasses);
    auto *window = KxApplication::instance()->createMainWindow();
    // Creating a command after the unload runs the add-in's own code, which shows that the
    // registered creator still points to mapped memory. The window is both parent and host.
    QPointer<KCommand> panel
        = KCommandFactory::createCommand(QStringLiteral("KAppPanelCommand"), window, window);
    QVERIFY(panel);

    // Loading it again works like the first time.
    QVERIFY(m_library.load());
    m_accept = reinterpret_cast<AcceptHostMessageFunc>(m_library.resolve("AcceptHostMessage"));
    QVERIFY(m_accept);
    QVERIFY(QFile::exists(kIconPath));
    QCOMPARE(KCommandFactory::registeredClassNames(), loadedClasses);
    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    QCOMPARE(managers().size(), 1);
    // Takes the panel command with it as its child, while the module holding that command's code
    // is loaded.
    delete window;
    QVERIFY(!panel);
}

// Written by hand because the tests need a KxApplication, which the usual Qt Test macros do not
// create. The application is declared before the test object and so outlives it, together with the
// library and the folder the test holds.
int main(int argc, char **argv)
{
    KxApplication app(argc, argv);
    // Set before any module is loaded, so the add-in sees a supported application name from its
    // first message on.
    app.setApplicationName(QStringLiteral("vexa"));
    TestEntryModule test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entry_module.moc"
