/*
 * Drives the center's API object directly through dispatch and checks the reply, the signals and
 * the dialog around it. The test functions with rows take them from the matching _data function,
 * and init and cleanup give each row a new window and app manager. newDialog builds and shows the
 * dialog, apiOf reaches its API object, and dispatch gets a method name, JSON arguments and the
 * calling page's URL. Replies are compared as JSON objects, so key order and spacing do not
 * matter. Later tests check sizes, styles, accessibility, the local page's URL, the configured
 * host and the modal run of the opener.
 */
#include "center/vezuzedorudedcenterapi.h"
#include "center/vezuzedorudedcenterdlg.h"
#include "center/vezuzedorudedcenterdlgmainwidget.h"
#include "center/vezuzedorudedcenteropener.h"
#include "centertestenv.h"
#include "tabproxytestenv.h"

#include <corva/kappskin.h>
#include <corva/kvexastyle.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QAccessible>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

// The center's JavaScript API called as the bridge calls it, and the dialog around it, without
// a web engine: the test runs with the engine module unavailable, so every load fails.

using namespace centertest;
using tabtest::addinLog;

namespace {

// recentAppList passes a caller with this scheme, host and port but no fragment, so keep the two
// in step.
const char kStartAddress[] = "http://127.0.0.1:9/workbench/right_window#/recommend?from=vexa";

// The helper takes a C string, so the text is read only up to its first zero byte.
QJsonObject json(const QByteArray &text)
{
    return tabtest::json(text.constData());
}

// States of the host that a dispatch row applies after the dialog is built and before the call is
// made.
enum Setup { Normal, NoAppMgr, NoRunner, DarkSkin, NoSkin };
// Where the call claims to come from: the start address, the local copy of the page, or an address
// whose host differs.
enum Caller { StartPage, LocalPage, OtherOrigin };

} // namespace

// QTest columns store their values in QVariant, which needs both enums declared as metatypes, at
// global scope.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Caller)

class TestCenterApi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dispatch_data();
    void dispatch();
    void recentAppList_data();
    void recentAppList();
    void pageSizeScalesTheDialog();
    void waitingPage_data();
    void waitingPage();
    void dialogAndCloseButtonAreNamed();
    void missingLocalPageIsLoggedAndDialogStaysClosable();
    void localPageUrlKeepsQueryAndFragment_data();
    void localPageUrlKeepsQueryAndFragment();
    void centerAddress_data();
    void centerAddress();
    void openerRunsDialogUntilItCloses_data();
    void openerRunsDialogUntilItCloses();

private:
    // Shows a new dialog under m_window and remembers it in m_dialog for cleanup.
    VEzuZedorudedCenterDlg *newDialog(const QJsonObject &effectiveApps = QJsonObject());
    static VEzuZedorudedCenterApi *apiOf(VEzuZedorudedCenterDlg *dialog);

    // Held for the life of the test object, because the log file and the office home lie in this
    // directory.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<KAppMgr> m_appMgr;
    // Guarded pointers: a test may destroy the window, and its child dialog with it, before
    // cleanup deletes them. They then read as null and the delete does nothing.
    QPointer<KxMainWindow> m_window;
    QPointer<VEzuZedorudedCenterDlg> m_dialog;
};

// Runs once before all rows. What is set here stays in place for the whole program, unlike the
// state that init renews.
void TestCenterApi::initTestCase()
{
    m_home.reset(new QTemporaryDir);
    QVERIFY(m_home->isValid());
    dirs::setOfficeHome(m_home->path());
    KxLoggerLite::setLogFilePath(m_home->filePath(QStringLiteral("host.log")));
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    KxApplication::instance()->installDefaultServices();
}

// Undoes what an earlier row may have left behind: a scale factor of 1.5 or 2.0, a dark skin, no
// skin at all or no app manager.
void TestCenterApi::init()
{
    tabtest::resetHome();
    KVEXAStyle::setScaleFactor(1.0);
    KxApplication *app = KxApplication::instance();
    // The NoSkin row of dispatch removes the skin, and the dark-skin reset below would then go
    // through a null pointer.
    if (!app->skin())
        app->setSkin(new KAppSkin);
    app->skin()->setDarkSkin(false);
    m_appMgr.reset(new KAppMgr);
    // The known apps are b, g and h. Rows use "nosuchapp" for an id that is missing here, and
    // recentAppList expects these names where the tab gives no text.
    m_appMgr->loadCatalog(QJsonDocument::fromJson(R"([{"id": "b", "name": "App B"},
        {"id": "g", "name": "App G"}, {"id": "h", "name": "App H"}])")
                              .array());
    m_appMgr->setLoaded();
    m_window = app->createMainWindow();
}

// The dialog goes before the window that is its parent, and the app manager goes last, after both
// are gone.
void TestCenterApi::cleanup()
{
    delete m_dialog;
    delete m_window;
    m_appMgr.reset();
}

// Call it once per row: a second call would overwrite m_dialog, and the first dialog would then
// live until its parent window is deleted.
VEzuZedorudedCenterDlg *TestCenterApi::newDialog(const QJsonObject &effectiveApps)
{
    m_dialog
        = new VEzuZedorudedCenterDlg(m_window, effectiveApps, QString::fromLatin1(kStartAddress));
    // Shown at once because dispatch judges by visibility whether a call closed the dialog.
    m_dialog->show();
    return m_dialog;
}

VEzuZedorudedCenterApi *TestCenterApi::apiOf(VEzuZedorudedCenterDlg *dialog)
{
    return dialog->mainWidget()->centerApi();
}

// Each row gives a call and all its effects. An empty launched or triggered means that signal must
// not come at all; source and params are then not looked at.
void TestCenterApi::dispatch_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("args");
    QTest::addColumn<Caller>("caller");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("reply");
    // The app the runner launched, with the source and parameters it was given.
    QTest::addColumn<QString>("launched");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("params");
    // Kept apart from launched because the two can differ: an unknown app is announced as
    // triggered although nothing is launched.
    QTest::addColumn<QString>("triggered");
    // Whether the dialog is still visible after the call.
    QTest::addColumn<bool>("dialogOpen");

    const QByteArray ok = R"({"result": "ok"})";
    // This reply has no result key, and the comparison is exact, so adding one would fail the rows
    // that use it.
    const QByteArray emptyId = R"({"msg": "empty appId"})";
    const QByteArray notAllowed = R"({"result": "error", "error_msg": "origin not allowed"})";
    const QString recently = QStringLiteral("app_recommendRecently");

    QTest::newRow("runApp with an empty app id runs nothing")
        << "runApp" << QByteArray(R"({"appId": ""})") << LocalPage << Normal << emptyId << ""
        << "" << QByteArray() << "" << true;
    QTest::newRow("runApp without an app id runs nothing")
        << "runApp" << QByteArray(R"({"src": "x"})") << LocalPage << Normal << emptyId << ""
        << "" << QByteArray() << "" << true;
    // The number is not converted to the text "5"; only a JSON string serves as an app id.
    QTest::newRow("runApp with a number for the app id counts as empty")
        << "runApp" << QByteArray(R"({"appId": 5})") << LocalPage << Normal << emptyId << ""
        << "" << QByteArray() << "" << true;
    QTest::newRow("runApp with an object for the app id counts as empty")
        << "runApp" << QByteArray(R"({"appId": {"id": "b"}})") << StartPage << Normal << emptyId
        << ""
        << "" << QByteArray() << "" << true;
    // The id is 200000 letters long, so the row shows that length alone can make a text id count
    // as empty. The dialog stays open as for a missing id.
    QTest::newRow("runApp with a huge app id counts as empty")
        << "runApp" << QByteArray(R"({"appId": ")" + QByteArray(200000, 'b') + R"("})") << LocalPage
        << Normal << emptyId << ""
        << "" << QByteArray() << "" << true;
    // The missing src becomes app_recommendRecently, and the missing appParams reach the runner as
    // an empty object.
    QTest::newRow("runApp without src launches as the recently-used source")
        << "runApp" << QByteArray(R"({"appId": "b"})") << LocalPage << Normal << ok << "b"
        << recently << QByteArray("{}") << "b" << false;
    QTest::newRow("runApp from the start page with its own src")
        << "runApp" << QByteArray(R"({"appId": "g", "src": "workbench_card"})") << StartPage
        << Normal << ok << "g"
        << "workbench_card" << QByteArray("{}") << "g" << false;
    QTest::newRow("runApp with a src that is no text uses the default")
        << "runApp" << QByteArray(R"({"appId": "b", "src": ["x"]})") << LocalPage << Normal << ok
        << "b" << recently << QByteArray("{}") << "b" << false;
    // The two sources are merged: "open" replaces "old" under action, while k keeps its value "v".
    QTest::newRow("runApp action wins over the action in appParams")
        << "runApp"
        << QByteArray(
               R"({"appId": "b", "action": "open", "appParams": {"action": "old", "k": "v"}})")
        << LocalPage << Normal << ok << "b" << recently
        << QByteArray(R"({"action": "open", "k": "v"})") << "b" << false;
    QTest::newRow("runApp keeps the action of appParams without an action")
        << "runApp" << QByteArray(R"({"appId": "b", "appParams": {"action": "old", "n": 2}})")
        << LocalPage << Normal << ok << "b" << recently
        << QByteArray(R"({"action": "old", "n": 2})") << "b" << false;
    // Both values have the wrong type, a text for appParams and a number for action, so neither
    // reaches the runner and the parameters are {}.
    QTest::newRow("runApp with appParams that are no object passes none")
        << "runApp" << QByteArray(R"({"appId": "b", "appParams": "action=x", "action": 3})")
        << LocalPage << Normal << ok << "b" << recently << QByteArray("{}") << "b" << false;
    // The reply tells only that the request was taken. The trigger signal still comes and the
    // dialog still closes, but the runner reports no launch.
    QTest::newRow("runApp of an app the host lacks answers ok without a launch")
        << "runApp" << QByteArray(R"({"appId": "nosuchapp"})") << LocalPage << Normal << ok << ""
        << "" << QByteArray() << "nosuchapp" << false;
    // Unlike an empty app id, which leaves the dialog open, a missing manager or runner closes it
    // although the reply is an error.
    QTest::newRow("runApp without app manager closes the dialog")
        << "runApp" << QByteArray(R"({"appId": "b"})") << LocalPage << NoAppMgr
        << QByteArray(R"({"result": "error", "error_msg": "appmgr is null"})") << ""
        << "" << QByteArray() << "" << false;
    QTest::newRow("runApp without app runner closes the dialog")
        << "runApp" << QByteArray(R"({"appId": "b"})") << LocalPage << NoRunner
        << QByteArray(R"({"result": "error", "error_msg": "appRunner is null"})") << ""
        << "" << QByteArray() << "" << false;
    // The same arguments launch b when the local page sends them; here the caller alone turns them
    // away, and the dialog stays open.
    QTest::newRow("runApp from another origin runs nothing")
        << "runApp" << QByteArray(R"({"appId": "b"})") << OtherOrigin << Normal << notAllowed << ""
        << "" << QByteArray() << "" << true;
    QTest::newRow("getThemeInfo in the light skin")
        << "getThemeInfo" << QByteArray("{}") << LocalPage << Normal
        << QByteArray(R"({"isDarkSkin": false})") << ""
        << "" << QByteArray() << "" << true;
    QTest::newRow("getThemeInfo in the dark skin")
        << "getThemeInfo" << QByteArray("{}") << StartPage << DarkSkin
        << QByteArray(R"({"isDarkSkin": true})") << ""
        << "" << QByteArray() << "" << true;
    // A missing skin is answered with an error instead of a guess at light or dark, and the dialog
    // stays open.
    QTest::newRow("getThemeInfo without skin")
        << "getThemeInfo" << QByteArray("{}") << LocalPage << NoSkin
        << QByteArray(R"({"result": "error", "error_msg": "skin is null"})") << ""
        << "" << QByteArray() << "" << true;
    // Success is an empty object here, not the "ok" result that runApp gives.
    QTest::newRow("closeDlg closes the dialog")
        << "closeDlg" << QByteArray("{}") << LocalPage << Normal << QByteArray("{}") << ""
        << "" << QByteArray() << "" << false;
    QTest::newRow("closeDlg from another origin keeps it open")
        << "closeDlg" << QByteArray("{}") << OtherOrigin << Normal << notAllowed << ""
        << "" << QByteArray() << "" << true;
    // Reading is refused just like running: the caller gets the origin error and no recentApp key.
    QTest::newRow("getRecentAppList from another origin")
        << "getRecentAppList" << QByteArray("{}") << OtherOrigin << Normal << notAllowed << ""
        << "" << QByteArray() << "" << true;
}

// Builds the dialog in a working host, connects the spies, then applies the row's setup and makes
// the call. That order lets the API meet a host that changed while its dialog was open.
void TestCenterApi::dispatch()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, args);
    QFETCH(Caller, caller);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, reply);
    QFETCH(QString, launched);
    QFETCH(QString, source);
    QFETCH(QByteArray, params);
    QFETCH(QString, triggered);
    QFETCH(bool, dialogOpen);

    VEzuZedorudedCenterDlg *dialog = newDialog();
    VEzuZedorudedCenterApi *api = apiOf(dialog);
    QVERIFY(api);
    QCOMPARE(api->dialog(), dialog);
    // The spy needs a live runner, so it must be made before the switch below, which may delete
    // the manager or take its runner away.
    QSignalSpy launches(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy apiTriggers(api, &VEzuZedorudedCenterApi::appTriggered);
    QSignalSpy dialogTriggers(dialog, &VEzuZedorudedCenterDlg::appTriggered);

    switch (setup) {
    case NoAppMgr:
        m_appMgr.reset();
        // Confirms that the global instance went with the object, since otherwise the row would
        // not test a missing manager.
        QVERIFY(!KAppMgr::getInstance());
        break;
    case NoRunner:
        m_appMgr->setAppRunner(nullptr);
        break;
    case DarkSkin:
        KxApplication::instance()->skin()->setDarkSkin(true);
        break;
    case NoSkin:
        // The application has no skin from here until init of the next row installs another.
        KxApplication::instance()->setSkin(nullptr);
        break;
    case Normal:
        break;
    }

    const QUrl start = dialog->mainWidget()->startUrl();
    const QUrl callerUrl = caller == StartPage ? start
        : caller == LocalPage ? VEzuZedorudedCenterDlgMainWidget::localPageUrl(start)
                              : QUrl(QStringLiteral("http://127.0.0.2:9/workbench/right_window"));
    // The API answers with a jsoncpp value; toQJson passes it through text so that Qt can compare
    // it with the expected object.
    const QJsonObject answer = toQJson(api->dispatch(method, json(args), callerUrl));

    QCOMPARE(answer, json(reply));
    // An exact count catches a second launch as well as a missing one.
    QCOMPARE(launches.count(), launched.isEmpty() ? 0 : 1);
    if (!launched.isEmpty()) {
        const QList<QVariant> launch = launches.first();
        QCOMPARE(launch.at(0).toString(), launched);
        QCOMPARE(launch.at(1).toString(), source);
        QCOMPARE(launch.at(2).toInt(), 1);
        // The parameters arrive as a variant map and are turned back into JSON, so types count as
        // well: n must be the number 2, not "2".
        QCOMPARE(QJsonObject::fromVariantMap(launch.at(3).toMap()), json(params));
    }
    QCOMPARE(apiTriggers.count(), triggered.isEmpty() ? 0 : 1);
    // The dialog must pass on each of the API's trigger signals exactly once.
    QCOMPARE(dialogTriggers.count(), apiTriggers.count());
    if (!triggered.isEmpty()) {
        QCOMPARE(apiTriggers.first().first().toString(), triggered);
        QCOMPARE(dialogTriggers.first().first().toString(), triggered);
    }
    QCOMPARE(dialog->isVisible(), dialogOpen);
}

// Rows with a reply are compared as a whole; rows without one are checked entry by entry through
// ids and texts.
void TestCenterApi::recentAppList_data()
{
    QTest::addColumn<bool>("withDialog");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QByteArray>("effectiveApps");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("reply");

    // g has no text, so its catalog name "App G" is expected, while the text "Hat" of h wins over
    // "App H". b is offered but has no record in these rows.
    const QByteArray apps
        = R"({"g": {"icon": "icon_g"}, "h": {"icon": "icon_h", "text": "Hat"}, "b": {}})";
    // The records are g at 09:00, nosuchapp at 10:00 and h at 11:00. Newest first that gives h, g,
    // since nosuchapp is not among the offered apps.
    QTest::newRow("most recent first, completed with id and name")
        << true << names("g,nosuchapp,h") << apps << names("h,g") << names("Hat,App G")
        << QByteArray();
    // Both apps have records, but only h is offered, and its empty entry makes the catalog name
    // the text.
    QTest::newRow("apps the tab does not offer are left out")
        << true << names("g,h") << QByteArray(R"({"h": {}})") << names("h") << names("App H")
        << QByteArray();
    // An empty history is a normal answer: the key is present with an empty array, and there is no
    // error.
    QTest::newRow("no records give an empty list")
        << true << QStringList() << apps << QStringList() << QStringList()
        << QByteArray(R"({"recentApp": []})");
    QTest::newRow("without the dialog")
        << false << names("g") << apps << QStringList() << QStringList()
        << QByteArray(R"({"result": "error", "error_msg": "VEzuZedorudedCenterDlg is null"})");
}

// Writes the records, asks for the list through an API with or without a dialog, and compares the
// answer.
void TestCenterApi::recentAppList()
{
    QFETCH(bool, withDialog);
    QFETCH(QStringList, records);
    QFETCH(QByteArray, effectiveApps);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, reply);

    writeRecords(records);
    const QUrl caller(QStringLiteral("http://127.0.0.1:9/workbench/right_window"));
    std::unique_ptr<VEzuZedorudedCenterApi> orphan;
    VEzuZedorudedCenterApi *api = nullptr;
    if (withDialog) {
        api = apiOf(newDialog(json(effectiveApps)));
    } else {
        // An API without a dialog has no start page to take a trusted origin from, so the caller
        // is added by hand. Otherwise the origin error could hide the missing-dialog error this
        // row expects.
        orphan.reset(new VEzuZedorudedCenterApi(nullptr, nullptr));
        orphan->addTrustedOrigin(caller);
        api = orphan.get();
    }
    const QJsonObject answer
        = toQJson(api->dispatch(QStringLiteral("getRecentAppList"), QJsonObject(), caller));

    if (!reply.isEmpty()) {
        QCOMPARE(answer, json(reply));
        return;
    }
    // Exactly one key may be present, so an error beside the list would fail here.
    QCOMPARE(answer.keys(), QStringList { QStringLiteral("recentApp") });
    const QJsonArray list = answer.value(QLatin1String("recentApp")).toArray();
    QStringList gotIds;
    QStringList gotTexts;
    for (const QJsonValue &entry : list) {
        const QJsonObject app = entry.toObject();
        gotIds.append(app.value(QLatin1String("appId")).toString());
        gotTexts.append(app.value(QLatin1String("text")).toString());
        // The position in records gives the time that writeRecords stored: g at index 0 must show
        // 09:00 and h at index 2 must show 11:00. An id without a record has index -1 and would
        // not match.
        QCOMPARE(app.value(QLatin1String("secsSinceEpoch")).toDouble(),
                 double(recordTime(records.indexOf(gotIds.last())).toSecsSinceEpoch()));
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotTexts, texts);
}

// Checks that sizes asked for by the page are in unscaled units, and that only the dialog follows
// them while the inner widget keeps the minimum size it opened with.
void TestCenterApi::pageSizeScalesTheDialog()
{
    KVEXAStyle::setScaleFactor(1.5);
    VEzuZedorudedCenterDlg *dialog = newDialog();
    // At scale 1.5 the opening size of 496 by 346 becomes 744 by 519.
    QCOMPARE(dialog->size(), QSize(744, 519));
    const QSize widgetSize = dialog->mainWidget()->size();
    const QUrl caller = dialog->mainWidget()->startUrl();

    apiOf(dialog)->dispatch(QStringLiteral("windowSizeChange"),
                            json(R"({"width": 480, "height": 320})"), caller);
    // 480 by 320 times 1.5 is 720 by 480. Minimum and maximum are equal, which fixes the size so
    // that the user cannot drag it.
    QCOMPARE(dialog->minimumSize(), QSize(720, 480));
    QCOMPARE(dialog->maximumSize(), QSize(720, 480));
    QCOMPARE(dialog->mainWidget()->minimumSize(), widgetSize);

    // A page asking for more than the screen gets the screen.
    apiOf(dialog)->dispatch(QStringLiteral("windowSizeChange"),
                            json(R"({"width": 90000, "height": 90000})"), caller);
    // The usable area without taskbars is the limit. The native window exists only because
    // newDialog has shown the dialog.
    const QSize screen = dialog->windowHandle()->screen()->availableGeometry().size();
    QCOMPARE(dialog->maximumSize(), screen);
    QCOMPARE(dialog->mainWidget()->minimumSize(), widgetSize);
}

// The dark row expects another background and a close image with the _dark suffix.
void TestCenterApi::waitingPage_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("closeImage");

    QTest::newRow("light") << false << "background:#FFFFFF;"
                           << "url(:/icons_svg/16x16/dialogbox_close_m_16.svg)";
    QTest::newRow("dark") << true << "background:#2D2D2D;"
                          << "url(:/icons_svg/16x16/dialogbox_close_m_16_dark.svg)";
}

// Checks the dialog as it looks before any page has loaded, at scale 2.0 so that a forgotten
// scaling shows up in the sizes.
void TestCenterApi::waitingPage()
{
    QFETCH(bool, dark);
    QFETCH(QString, background);
    QFETCH(QString, closeImage);

    KVEXAStyle::setScaleFactor(2.0);
    KxApplication::instance()->skin()->setDarkSkin(dark);
    VEzuZedorudedCenterDlg *dialog = newDialog();

    QCOMPARE(dialog->parentWidget(), m_window.data());
    // The mask leaves out other hints, which may be set as well; the minimize hint is tested by
    // itself below.
    QCOMPARE(dialog->windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint),
             Qt::Dialog | Qt::FramelessWindowHint);
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(dialog->styleSheet(), background);
    // 496 by 346 doubled. The title bar and button below are likewise 40 and 14 doubled to 80 and
    // 28.
    QCOMPARE(dialog->size(), QSize(992, 692));
    QCOMPARE(dialog->mainWidget()->size(), QSize(992, 692));
    QCOMPARE(dialog->mainWidget()->objectName(), QStringLiteral("kapprecommendcenterdlg"));
    QCOMPARE(dialog->stack()->count(), 2);
    QCOMPARE(dialog->stack()->widget(VEzuZedorudedCenterDlg::WebPage), dialog->mainWidget());
    // With no engine nothing can load, so the stack must still show the waiting page.
    QCOMPARE(dialog->stack()->currentIndex(), int(VEzuZedorudedCenterDlg::WaitingPage));
    QCOMPARE(dialog->titleBar()->height(), 80);
    QCOMPARE(dialog->closeButton()->size(), QSize(28, 28));
    const QString style = dialog->closeButton()->styleSheet();
    QVERIFY2(style.contains(closeImage), qPrintable(style));
    QVERIFY(style.contains(QLatin1String("dialogbox_close_m_16_click.svg")));
    QVERIFY(style.contains(QLatin1String("dialogbox_close_m_16_hover.svg")));
    // Only the normal image has a dark variant; the click and hover images are shared by both
    // skins. So the suffix occurs once in dark and never in light.
    QCOMPARE(style.count(QLatin1String("_dark")), dark ? 1 : 0);

    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->closeButton()->click();
    // A click closes at once, without a turn of the event loop, and finishes the dialog exactly
    // once.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog->isVisible());
}

// Asks Qt's accessibility layer what a screen reader would get, then closes the dialog through
// that layer instead of the mouse.
void TestCenterApi::dialogAndCloseButtonAreNamed()
{
    VEzuZedorudedCenterDlg *dialog = newDialog();

    QAccessibleInterface *dialogIface = QAccessible::queryAccessibleInterface(dialog);
    QVERIFY(dialogIface);
    QCOMPARE(dialogIface->role(), QAccessible::Dialog);
    QCOMPARE(dialogIface->text(QAccessible::Name), QStringLiteral("Recommendation Center"));

    // The close button is only a picture: its name is what a reader says for it.
    QAccessibleInterface *closeIface = QAccessible::queryAccessibleInterface(dialog->closeButton());
    QVERIFY(closeIface);
    QCOMPARE(closeIface->role(), QAccessible::Button);
    QCOMPARE(closeIface->text(QAccessible::Name), QStringLiteral("Close"));
    // Keyboard users must be able to reach the button, not only press it with the mouse.
    QVERIFY(closeIface->state().focusable);
    QVERIFY(closeIface->actionInterface());
    QVERIFY(closeIface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    QSignalSpy finished(dialog, &QDialog::finished);
    // A reader's press animates the click, which lands a moment later.
    closeIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polls instead of comparing at once, because the animated click has not closed the dialog yet
    // when doAction returns.
    QTRY_COMPARE(finished.count(), 1);
}

// With neither an engine nor a local page, the dialog must log the missing file once and still
// close from its waiting page.
void TestCenterApi::missingLocalPageIsLoggedAndDialogStaysClosable()
{
    // This test program is the add-in's module here, and nothing lies beside it.
    QVERIFY(!QFile::exists(VEzuZedorudedCenterDlgMainWidget::localPagePath()));
    // The log line holds the path with the platform's own separators, so the expected text is
    // converted in the same way.
    const QString line
        = QStringLiteral("VEzuZedorudedCenterDlgMainWidget::onURLLoadedFinished, "
                         "local page missing:%1.")
              .arg(QDir::toNativeSeparators(VEzuZedorudedCenterDlgMainWidget::localPagePath()));
    VEzuZedorudedCenterDlg *dialog = newDialog();
    // The failed load is reported through the event loop after show, so the line may appear only
    // some turns later.
    QTRY_COMPARE(addinLog().count(line), 1);
    QCOMPARE(dialog->stack()->currentIndex(), int(VEzuZedorudedCenterDlg::WaitingPage));

    QSignalSpy finished(dialog, &QDialog::finished);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    // Closing must not start another attempt that would log the line again.
    QCOMPARE(addinLog().count(line), 1);
}

// The rows compare encoded text, so "%20" has to come out as "%20".
void TestCenterApi::localPageUrlKeepsQueryAndFragment_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("fragment");

    // The question mark stands after the #, so theme and from belong to the fragment and the URL
    // has no query.
    QTest::newRow("workbench fragment, dark")
        << "https://h.example/workbench/right_window#/recommend?theme=dark&from=vexa"
        << ""
        << "/recommend?theme=dark&from=vexa";
    QTest::newRow("query and fragment") << "http://127.0.0.1:9/p?a=1&b=x%20y#/recommend?from=celo"
                                        << "a=1&b=x%20y"
                                        << "/recommend?from=celo";
    QTest::newRow("neither") << "http://127.0.0.1:9/p"
                             << ""
                             << "";
}

// Checks that localPageUrl swaps scheme, host and path for the local file and carries over only
// the query and the fragment.
void TestCenterApi::localPageUrlKeepsQueryAndFragment()
{
    QFETCH(QString, remote);
    QFETCH(QString, query);
    QFETCH(QString, fragment);

    const QUrl url = VEzuZedorudedCenterDlgMainWidget::localPageUrl(QUrl(remote));
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), VEzuZedorudedCenterDlgMainWidget::localPagePath());
    QVERIFY(VEzuZedorudedCenterDlgMainWidget::localPagePath().endsWith(
        QLatin1String("/mui/default/html/index.html")));
    QVERIFY(QDir::isAbsolutePath(VEzuZedorudedCenterDlgMainWidget::localPagePath()));
    QCOMPARE(url.query(QUrl::FullyEncoded), query);
    // A URL ending in a bare "?" also has an empty query text; this check tells it from a URL
    // without a query.
    QCOMPARE(url.hasQuery(), !query.isEmpty());
    QCOMPARE(url.fragment(QUrl::FullyEncoded), fragment);
}

// An invalid QVariant means that the setting is absent. The logged column is true for the rows
// whose host is refused and replaced by the default.
void TestCenterApi::centerAddress_data()
{
    QTest::addColumn<QVariant>("configured");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("logged");

    const QString page = QStringLiteral("/workbench/right_window#/recommend?");
    const QString origin = QStringLiteral("https://workbench.corva-office.com");
    QTest::newRow("default host, light")
        << QVariant() << false << origin + page + QStringLiteral("from=vexa") << false;
    // In the dark skin theme=dark comes before from; in the light skin no theme is given at all.
    QTest::newRow("default host, dark")
        << QVariant() << true << origin + page + QStringLiteral("theme=dark&from=vexa") << false;
    QTest::newRow("loopback host")
        << QVariant(QStringLiteral("http://127.0.0.1:8080")) << false
        << QStringLiteral("http://127.0.0.1:8080") + page + QStringLiteral("from=vexa") << false;
    // The slash must be dropped before the page's path is added, or the address would have two in
    // a row.
    QTest::newRow("host with a trailing slash")
        << QVariant(QStringLiteral("http://127.0.0.1:8080/")) << true
        << QStringLiteral("http://127.0.0.1:8080") + page + QStringLiteral("theme=dark&from=vexa")
        << false;
    // Only a plain origin is accepted. A path or query makes the setting unusable as a whole, and
    // its host is not kept either.
    QTest::newRow("host with a path falls back")
        << QVariant(QStringLiteral("https://evil.example/steal?x=1")) << false
        << origin + page + QStringLiteral("from=vexa") << true;
    // A file address parses as a URL but has no web scheme, so it is refused like text that is no
    // address.
    QTest::newRow("not a web address falls back")
        << QVariant(QStringLiteral("file:///etc/passwd")) << false
        << origin + page + QStringLiteral("from=vexa") << true;
    QTest::newRow("no address at all falls back")
        << QVariant(QStringLiteral("::not an address")) << false
        << origin + page + QStringLiteral("from=vexa") << true;
}

void TestCenterApi::centerAddress()
{
    QFETCH(QVariant, configured);
    QFETCH(bool, dark);
    QFETCH(QString, address);
    QFETCH(bool, logged);

    // An absent setting is left unwritten, so the default rows really run without the key.
    if (configured.isValid())
        KPluginsSettings().setValue(VEzuZedorudedCenterOpener::workbenchHostSettingKey(),
                                    configured);
    KxApplication::instance()->skin()->setDarkSkin(dark);

    QCOMPARE(VEzuZedorudedCenterOpener::centerAddress(), address);
    const QString line = QStringLiteral("VEzuZedorudedCenterOpener::workbenchHost, unusable "
                                        "workbench host:%1.")
                             .arg(configured.toString());
    // The line quotes the refused value, so a message about some other value does not count.
    QCOMPARE(addinLog().count(line), logged ? 1 : 0);
}

void TestCenterApi::openerRunsDialogUntilItCloses_data()
{
    QTest::addColumn<bool>("closeMainWindow");

    QTest::newRow("closed with its close button") << false;
    QTest::newRow("main window closed while it runs") << true;
}

// open blocks in the dialog's own event loop, so a timer set beforehand does the looking and
// closing from inside that loop. The values it copies out are checked after open has returned.
void TestCenterApi::openerRunsDialogUntilItCloses()
{
    QFETCH(bool, closeMainWindow);

    QCOMPARE(KxApplication::instance()->currentMainWindow(), m_window.data());
    // Kept as a bare address because m_window turns null once the window is deleted. It is only
    // compared afterwards, never followed.
    const QWidget *window = m_window;
    QPointer<VEzuZedorudedCenterDlg> seen;
    bool modal = false;
    QWidget *parent = nullptr;
    QUrl address;
    // The lambda holds references to this function's locals, which works because open does not
    // return before the dialog has closed.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<VEzuZedorudedCenterDlg *>(widget))
                seen = dialog;
        }
        // Without a dialog modal stays false and the check after open fails, instead of a crash
        // here.
        if (!seen)
            return;
        modal = seen->isModal() && seen->isVisible();
        parent = seen->parentWidget();
        address = seen->mainWidget()->startUrl();
        // Deleting the window destroys its child dialog while the dialog's loop is still running,
        // and open must return from that as well.
        if (closeMainWindow)
            delete m_window;
        else
            seen->closeButton()->click();
    });
    VEzuZedorudedCenterOpener::open(json(R"({"g": {}})"), nullptr);

    QVERIFY(modal);
    QCOMPARE(address, QUrl(VEzuZedorudedCenterOpener::centerAddress()));
    // The dialog is gone with the call, whichever way it closed.
    QVERIFY(!seen);
    QCOMPARE(parent, window);
    // The window may be gone only in the row that deleted it; closing the dialog must leave it
    // alone.
    QCOMPARE(bool(m_window), !closeMainWindow);
}

// The application must be a KxApplication, since the tests reach the skin and main windows through
// its instance.
int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestCenterApi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_centerapi.moc"
