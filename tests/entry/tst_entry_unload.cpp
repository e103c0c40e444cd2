// A host that unloads the add-in and then quits, or quits and then unloads it, after one of the
// add-in's windows (the shared rich tooltip) was shown; and which unloads really unmap the
// module. Each run is a host process of its own, this program started again with "--host-run",
// because a fault shows only as the death of the process at its very end, and a module once
// pinned stays so for the life of the process.

#include "childenvironment.h"

#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kvexastyle.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/ihostmessagereply.h>
#include <corvalite/kdirs.h>

#include <QHelpEvent>
#include <QLibrary>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <dlfcn.h>

namespace {

const QString kModulePath = QStringLiteral(ER_ADDIN_DIR "/vezuzedoruded.so");
const QString kIconPath = QStringLiteral(":/icons_svg/16x16/apprecommendrbtab_close.svg");
const QString kPanelClass = QStringLiteral("KAppPanelCommand");
const char kChildFlag[] = "--host-run";

enum HostExit {
    HostDone = 0,
    HostNoModule = 10,
    HostNoCommand = 11,
    HostNoToolTip = 12,
    HostToolTipSurvivedQuit = 13,
    HostUnloadFailed = 14,
    HostModuleUnmapped = 15,
    HostModuleStayed = 16,
    HostLeftovers = 17,
    HostMissingAfterUnload = 18,
    HostReloadIncomplete = 19,
};

// The add-in's tooltip window among the top-level widgets, found by class name as a host would.
QWidget *toolTipWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "KAppPanelCommandToolTip") == 0)
            return widget;
    }
    return nullptr;
}

int send(AcceptHostMessageFunc accept, const char *name)
{
    const QString message = QString::fromLatin1(name);
    return accept(0, 0, reinterpret_cast<const char16_t *>(message.utf16()), 0, nullptr);
}

AcceptHostMessageFunc resolveAccept(QLibrary &library)
{
    return reinterpret_cast<AcceptHostMessageFunc>(library.resolve("AcceptHostMessage"));
}

// Asks the dynamic loader without loading anything.
bool isModuleMapped()
{
    void *handle = dlopen(QFile::encodeName(kModulePath).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

int managerCount()
{
    int count = 0;
    for (QObject *child : qApp->children()) {
        if (qstrcmp(child->metaObject()->className(), "VEzuZedorudedMgr") == 0)
            ++count;
    }
    return count;
}

// The host side of the pin runs: load the module, let the add-in do as much as the mode says,
// unload it and look what is left; then load it again and start it.
int runPinHost(int argc, char **argv, const QString &mode, const QString &home)
{
    KxApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vexa"));
    dirs::setOfficeHome(home);

    QLibrary library(kModulePath);
    if (!library.load())
        return HostNoModule;
    AcceptHostMessageFunc accept = resolveAccept(library);
    if (!accept)
        return HostNoModule;
    const QStringList loadedClasses = KCommandFactory::registeredClassNames();
    if (!loadedClasses.contains(kPanelClass) || !QFile::exists(kIconPath))
        return HostNoCommand;

    KxMainWindow *window = app.createMainWindow();
    const bool ran = mode != QLatin1String("queries only");
    if (mode == QLatin1String("queries only")) {
        send(accept, "VexaHost:QueryUpgrade");
        send(accept, "VexaHost:DoUpgrade");
        send(accept, "VexaHost:QueryStateTransfer");
    } else if (mode == QLatin1String("state transfer")) {
        send(accept, "VexaHost:DoStateTransfer");
    } else if (mode == QLatin1String("started")) {
        send(accept, "VexaHost:Load");
        send(accept, "VexaHost:QueryProcessExit");
    } else if (mode == QLatin1String("command only")) {
        delete KCommandFactory::createCommand(kPanelClass, window, window);
    }
    if (managerCount() != 0)
        return HostLeftovers;

    if (!library.unload())
        return HostUnloadFailed;
    if (isModuleMapped() != ran)
        return ran ? HostModuleUnmapped : HostModuleStayed;
    if (ran) {
        // Everything the module installed stays usable.
        if (KCommandFactory::registeredClassNames() != loadedClasses || !QFile::exists(kIconPath))
            return HostMissingAfterUnload;
        QPointer<KCommand> panel = KCommandFactory::createCommand(kPanelClass, window, window);
        if (!panel)
            return HostMissingAfterUnload;
        delete panel.data();
    } else {
        // The module's command classes and icons left with it; the host's stay.
        if (QFile::exists(kIconPath))
            return HostLeftovers;
        QStringList addinClasses;
        for (const QString &name : loadedClasses) {
            if (!KCommandFactory::isRegistered(name))
                addinClasses.append(name);
        }
        if (!addinClasses.contains(kPanelClass)
            || !KCommandFactory::isRegistered(QStringLiteral("KAppCommand")))
            return HostLeftovers;
        for (const QString &name : qAsConst(addinClasses)) {
            if (KCommandFactory::createCommand(name, window, window))
                return HostLeftovers;
        }
    }

    // Loading it again works like the first time.
    if (!library.load())
        return HostNoModule;
    accept = resolveAccept(library);
    if (!accept)
        return HostNoModule;
    if (!QFile::exists(kIconPath) || KCommandFactory::registeredClassNames() != loadedClasses)
        return HostReloadIncomplete;
    window->createHeaderBar();
    if (send(accept, "VexaHost:Load") != HostMessageOther || managerCount() != 1)
        return HostReloadIncomplete;
    send(accept, "VexaHost:QueryProcessExit");
    delete window;
    return managerCount() == 0 ? HostDone : HostLeftovers;
}

// The host side: load the module, hover a panel button until the tooltip shows, close the
// window, then end as the mode says.
int runHost(int argc, char **argv, const QString &mode, const QString &home)
{
    KxApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vexa"));
    dirs::setOfficeHome(home);
    QApplication::setStyle(new KVEXAStyle);

    QLibrary library(kModulePath);
    if (!library.load())
        return HostNoModule;
    auto accept = reinterpret_cast<AcceptHostMessageFunc>(library.resolve("AcceptHostMessage"));
    if (!accept)
        return HostNoModule;

    KxMainWindow *window = app.createMainWindow();
    window->createHeaderBar();
    window->show();
    send(accept, "VexaHost:Load");

    QPointer<KCommand> panel
        = KCommandFactory::createCommand(QStringLiteral("KAppPanelCommand"), window, window);
    if (!panel)
        return HostNoCommand;
    panel->setProperty("tipTitle", QStringLiteral("PDF to Word"));
    panel->setProperty("tipPicName", QStringLiteral("pdf2word.png"));
    QWidget *button = panel->requestWidget(window);
    if (!button)
        return HostNoCommand;
    button->show();
    const QPoint inside(5, 5);
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    QCoreApplication::sendEvent(button, &help);
    if (!QTest::qWaitFor([] { return toolTipWindow() && toolTipWindow()->isVisible(); }))
        return HostNoToolTip;

    // The host closes its windows (and with them the add-in's commands and buttons) and tells
    // the add-in that the process ends; the tooltip is the one add-in object left.
    delete window;
    send(accept, "VexaHost:QueryProcessExit");

    if (mode == QLatin1String("unload then quit")) {
        if (!library.unload())
            return HostUnloadFailed;
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
    } else {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
        if (toolTipWindow())
            return HostToolTipSurvivedQuit;
        if (!library.unload())
            return HostUnloadFailed;
    }
    return HostDone;
}

} // namespace

class TestEntryUnload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hostEndsCleanly_data();
    void hostEndsCleanly();
    void moduleStaysOnceItRan_data();
    void moduleStaysOnceItRan();

private:
    static void runHostProcess(const QString &mode, int expectedExit);
};

void TestEntryUnload::hostEndsCleanly_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("unload then quit") << QStringLiteral("unload then quit");
    QTest::newRow("quit then unload") << QStringLiteral("quit then unload");
}

void TestEntryUnload::hostEndsCleanly()
{
    QFETCH(QString, mode);
    runHostProcess(mode, HostDone);
}

void TestEntryUnload::moduleStaysOnceItRan_data()
{
    QTest::addColumn<QString>("mode");
    // Only answering lifecycle queries runs none of the add-in's code in the host: that module
    // unloads for good. A manager, even one made and destroyed by a single message, or a
    // command built through the factory pins it.
    QTest::newRow("queries only") << QStringLiteral("queries only");
    QTest::newRow("state transfer") << QStringLiteral("state transfer");
    QTest::newRow("started") << QStringLiteral("started");
    QTest::newRow("command only") << QStringLiteral("command only");
}

void TestEntryUnload::moduleStaysOnceItRan()
{
    QFETCH(QString, mode);
    runHostProcess(mode, HostDone);
}

void TestEntryUnload::runHostProcess(const QString &mode, int expectedExit)
{
    QVERIFY2(QFile::exists(kModulePath), qPrintable(kModulePath));
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcess host;
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QCoreApplication::applicationFilePath(),
               { QString::fromLatin1(kChildFlag), mode, home.path() });
    QVERIFY2(host.waitForStarted(), qPrintable(host.errorString()));
    QVERIFY(host.waitForFinished(120000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), expectedExit);
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], kChildFlag) == 0) {
        const QString mode = QString::fromLocal8Bit(argv[2]);
        const QString home = QString::fromLocal8Bit(argv[3]);
        int hostArgc = 1;
        if (mode == QLatin1String("unload then quit") || mode == QLatin1String("quit then unload"))
            return runHost(hostArgc, argv, mode, home);
        return runPinHost(hostArgc, argv, mode, home);
    }
    QCoreApplication app(argc, argv);
    TestEntryUnload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entry_unload.moc"
