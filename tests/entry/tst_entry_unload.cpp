// A host that unloads the add-in and then quits, or quits and then unloads it, after one of the
// add-in's windows (the shared rich tooltip) was shown. Each run is a host process of its own,
// this program started again with "--host-run", because a fault shows only as the death of the
// process at its very end.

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

namespace {

const QString kModulePath = QStringLiteral(ER_ADDIN_DIR "/vezuzedoruded.so");
const char kChildFlag[] = "--host-run";

enum HostExit {
    HostDone = 0,
    HostNoModule = 10,
    HostNoCommand = 11,
    HostNoToolTip = 12,
    HostToolTipSurvivedQuit = 13,
    HostUnloadFailed = 14,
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
    QVERIFY2(QFile::exists(kModulePath), qPrintable(kModulePath));
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QCoreApplication::applicationFilePath(),
               { QString::fromLatin1(kChildFlag), mode, home.path() });
    QVERIFY2(host.waitForStarted(), qPrintable(host.errorString()));
    QVERIFY(host.waitForFinished(120000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), int(HostDone));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], kChildFlag) == 0) {
        const QString mode = QString::fromLocal8Bit(argv[2]);
        const QString home = QString::fromLocal8Bit(argv[3]);
        int hostArgc = 1;
        return runHost(hostArgc, argv, mode, home);
    }
    QCoreApplication app(argc, argv);
    TestEntryUnload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entry_unload.moc"
