// The demo host as a real process: offscreen, a temporary home, scenario files and the outputs
// it writes (tab dump, screenshot, log, telemetry, settings).
#include "demohostprogramfixture.h"
#include "demohostrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Run = DemoHostRun;

// The class name that the dump gives for the add-in's tab. The tests compare it as text with the
// "class" value, so it must match the dump exactly.
const char kRecommendTabClass[] = "KRbAppRecommendTabCommand";
} // namespace

// Each test starts the host once as a separate process through the fixture's run(), then reads
// what the process left under out/ and home/ in the temporary directory. Host and test share no
// memory, so every check rests on a dump, the log, a picture, the telemetry or the settings file.
// The exit code is checked first, because the outputs of a failed run prove nothing. QObject has
// to stay the first base class, as moc requires.
class TstDemoHostProgram
    : public QObject
    , private DemoHostProgramFixture
{
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and calls it before each test function and before each
    // row of a data-driven one, so the fixture is set up anew for every run of the host.
    void init() { initFunction(); }
    void scenarioWritesDumpScreenshotAndLog();
    void startsWithTheBundledExamplesOffscreen_data();
    void startsWithTheBundledExamplesOffscreen();
    void twoWindowsEachGetOneRecommendationTab();
    void tabActionsAreTriggeredByTheirIds();
    void appLaunchIsRecordedForTheRecentlyUsedGroup();
    void recommendationWaitsForTheContentService();
    void hostMessagesAreAnswered_data();
    void hostMessagesAreAnswered();
    void addinStartsAgainAfterAStateTransfer();
};

void TstDemoHostProgram::scenarioWritesDumpScreenshotAndLog()
{
    // The app comes from the scenario, as no "--app" is passed. The steps run in the order
    // written: the dump and the picture follow selectTab and trigger, so they show the state after
    // both.
    const QString scenario = write(QStringLiteral("s/run.json"), R"({
        "app": "celo",
        "apps": [{"id": "dataCleaner", "name": "Data Cleaner", "icon": "app_datacleaner"}],
        "settings": {"kappcenter/celo/appRecommendEnabled": true},
        "steps": [
            {"do": "openDocument", "id": "book1", "title": "Budget", "record": {"config": {}, "groups": []}},
            {"do": "detectRecommendation", "id": "book1"},
            {"do": "selectTab", "id": "CT_WorkSpace"},
            {"do": "trigger", "command": "CT_WordCount"},
            {"do": "dumpTab", "file": "step-dump.json"},
            {"do": "screenshot", "file": "step.png"},
            {"do": "quit"}
        ]})");
    const Run result
        = run(QStringList { QStringLiteral("--scenario"), scenario } + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));

    // The step gives only "step-dump.json", and the file appears under out/. A relative output
    // name is thus resolved against the output directory, not against the scenario's own directory
    // s/.
    const QJsonObject dump = readJson(m_dir->filePath(QStringLiteral("out/step-dump.json")));
    QCOMPARE(dump.value(QStringLiteral("app")).toString(), QStringLiteral("celo"));
    const QJsonArray windows = dump.value(QStringLiteral("windows")).toArray();
    QCOMPARE(windows.size(), 1);
    const QJsonObject window = windows.at(0).toObject();
    QCOMPARE(window.value(QStringLiteral("currentTab")).toString(), QStringLiteral("CT_WorkSpace"));
    const QJsonArray tabs = window.value(QStringLiteral("tabs")).toArray();
    // A lower bound and not an exact count, because the add-in can add a tab of its own. Only the
    // first three places are fixed, and the loop below reads just those.
    QVERIFY(tabs.size() >= 3);
    QStringList hostTabs;
    for (int i = 0; i < 3; ++i)
        hostTabs << tabs.at(i).toObject().value(QStringLiteral("id")).toString();
    QCOMPARE(hostTabs,
             (QStringList { QStringLiteral("CT_Home"), QStringLiteral("CT_Insert"),
                            QStringLiteral("CT_WorkSpace") }));
    // Index 2 is CT_WorkSpace, as the comparison of the three ids above has just shown.
    const QJsonObject workspace = tabs.at(2).toObject();
    QVERIFY(workspace.value(QStringLiteral("current")).toBool());
    const QJsonArray groups = workspace.value(QStringLiteral("children")).toArray();
    // Takes the first command of the first group. QJsonArray::at() gives an undefined value when
    // the index is out of bounds, so a missing level ends in an empty string and a failed
    // comparison, not in a crash.
    QCOMPARE(groups.at(0)
                 .toObject()
                 .value(QStringLiteral("children"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("id"))
                 .toString(),
             QStringLiteral("CT_WordCount"));
    QVERIFY(groups.at(1).toObject().value(QStringLiteral("separator")).toBool());
    // The list is flat and mixes levels: it holds the id of a tab, CT_WorkSpace, beside that of a
    // command inside it, CT_WordCount.
    const QJsonArray commandIds = window.value(QStringLiteral("commandIds")).toArray();
    QVERIFY(commandIds.contains(QStringLiteral("CT_WordCount")));
    QVERIFY(commandIds.contains(QStringLiteral("CT_WorkSpace")));
    const QJsonArray documents = window.value(QStringLiteral("documents")).toArray();
    // With a scenario only its own document is open. A start without one opens two, as
    // startsWithTheBundledExamplesOffscreen() checks.
    QCOMPARE(documents.size(), 1);
    QCOMPARE(documents.at(0).toObject().value(QStringLiteral("title")).toString(),
             QStringLiteral("Budget"));

    // the end-of-run outputs of the flags
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("out/dump.json"))));
    // step.png comes from the screenshot step and end.png from the flags at the end of the run, so
    // both ways of taking a picture are covered.
    for (const QString &picture :
         { QStringLiteral("out/step.png"), QStringLiteral("out/end.png") }) {
        const QImage image(m_dir->filePath(picture));
        // A QImage is null when its file is missing or cannot be decoded, so this covers the
        // file's existence as well.
        QVERIFY2(!image.isNull(), qPrintable(picture));
        QVERIFY(image.width() >= 640);
    }
    QFile log(m_dir->filePath(QStringLiteral("out/host.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY(text.contains(
        QLatin1String("[demohost] KDemoAddinLoader::send, message:VexaHost:Load, result:100.")));
    QVERIFY(text.contains(
        QLatin1String("[demohost] KDemoHost, host command triggered, id:CT_WordCount.")));
    // Takes the first place of each message in the log. indexOf() gives -1 for text that is
    // absent, so the comparisons below check both that the entries exist and that they come in
    // order.
    const int transfer
        = text.indexOf(QLatin1String("message:VexaHost:DoStateTransfer, result:99."));
    const int exit = text.indexOf(QLatin1String("message:VexaHost:QueryProcessExit, result:99."));
    // On the way out the add-in must be sent the state transfer before the process exit query, and
    // the loader's keepLoadedUntilExit entry must follow both.
    QVERIFY(transfer > 0 && exit > transfer);
    QVERIFY(text.indexOf(QLatin1String("KDemoAddinLoader::keepLoadedUntilExit")) > exit);
    // settings seeded into the home's plug-in settings
    QSettings settings(m_dir->filePath(QStringLiteral("home/settings/plugins.ini")),
                       QSettings::IniFormat);
    // A missing key would read as false, so comparing with true also proves that the host wrote
    // the key.
    QCOMPARE(settings.value(QStringLiteral("kappcenter/celo/appRecommendEnabled")).toBool(), true);
}

void TstDemoHostProgram::startsWithTheBundledExamplesOffscreen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("app");
    // With no arguments at all the host has to pick vexa by itself.
    QTest::newRow("writer by default") << QStringList() << QStringLiteral("vexa");
    QTest::newRow("presentation") << QStringList { QStringLiteral("--app"),
                                                   QStringLiteral("slidu") }
                                  << QStringLiteral("slidu");
}

void TstDemoHostProgram::startsWithTheBundledExamplesOffscreen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, app);
    // Without a scenario and without a display the program does its start-up and ends.
    const Run result = run(arguments + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    const QJsonObject dump = readJson(m_dir->filePath(QStringLiteral("out/dump.json")));
    QCOMPARE(dump.value(QStringLiteral("app")).toString(), app);
    const QJsonArray documents = dump.value(QStringLiteral("windows"))
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value(QStringLiteral("documents"))
                                     .toArray();
    // The example is the second of the two documents and, as checked below, the active one.
    QCOMPARE(documents.size(), 2);
    // The title carries the app's id, so the first row expects "Example (vexa)" and the second
    // "Example (slidu)".
    QCOMPARE(documents.at(1).toObject().value(QStringLiteral("title")).toString(),
             QStringLiteral("Example (%1)").arg(app));
    QVERIFY(documents.at(1).toObject().value(QStringLiteral("active")).toBool());
    QVERIFY(!QImage(m_dir->filePath(QStringLiteral("out/end.png"))).isNull());
}

void TstDemoHostProgram::twoWindowsEachGetOneRecommendationTab()
{
    const Run result
        = run(QStringList { QStringLiteral("--scenario"),
                            QStringLiteral(ER_SOURCE_DIR "/examples/scenarios/two-windows.json") }
              + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    const QJsonObject dump = readJson(m_dir->filePath(QStringLiteral("out/two-windows-dump.json")));
    const QJsonArray windows = dump.value(QStringLiteral("windows")).toArray();
    QCOMPARE(windows.size(), 2);
    for (const QJsonValue &value : windows) {
        const QJsonObject window = value.toObject();
        QCOMPARE(window.value(QStringLiteral("documents")).toArray().size(), 1);
        // Counted per window and reset for each. A total over both windows would also come to 2 if
        // one window had two tabs and the other none.
        int recommendationTabs = 0;
        for (const QJsonValue tab : window.value(QStringLiteral("tabs")).toArray()) {
            if (tab.toObject().value(QStringLiteral("class")).toString()
                == QLatin1String(kRecommendTabClass)) {
                ++recommendationTabs;
                QCOMPARE(tab.toObject().value(QStringLiteral("id")).toString(),
                         QStringLiteral("KRbAppRecommendCmd"));
            }
        }
        QCOMPARE(recommendationTabs, 1);
    }
}

namespace {
// Finds the add-in's tab by id in the first window of a dump and gives an empty object when there
// is none. Values read from an empty object turn into false, an empty string or an empty array, so
// a caller that expects a hidden tab must also check that the tab was found.
QJsonObject recommendationTab(const QJsonObject &dump)
{
    const QJsonObject window = dump.value(QStringLiteral("windows")).toArray().at(0).toObject();
    for (const QJsonValue tab : window.value(QStringLiteral("tabs")).toArray()) {
        if (tab.toObject().value(QStringLiteral("id")).toString()
            == QLatin1String("KRbAppRecommendCmd"))
            return tab.toObject();
    }
    return QJsonObject();
}
} // namespace

void TstDemoHostProgram::tabActionsAreTriggeredByTheirIds()
{
    // The close, feedback and more-apps actions live only in the tab, not in the window's
    // command table: the bundled scenario reaches them by id.
    const Run result
        = run(QStringList { QStringLiteral("--scenario"),
                            QStringLiteral(ER_SOURCE_DIR "/examples/scenarios/tab-actions.json") }
              + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));

    QFile telemetry(m_dir->filePath(QStringLiteral("out/telemetry.jsonl")));
    QVERIFY(telemetry.open(QIODevice::ReadOnly));
    // The expected modules in the order of their events. The lists are compared whole at the end,
    // so a missing, repeated or swapped event fails the test.
    const QStringList actionModules { QStringLiteral("toconsult"), QStringLiteral("tomarket"),
                                      QStringLiteral("one off") };
    QStringList modules;
    for (const QByteArray &line : telemetry.readAll().split('\n')) {
        // The file holds one JSON object per line. Splitting after the last newline leaves an
        // empty piece, which would parse to an empty object and fail the name check below.
        if (line.isEmpty())
            continue;
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        // Checked before the filter on the module, so every event in the file has to carry this
        // name, not only those of the three actions.
        QCOMPARE(event.value(QStringLiteral("name")).toString(),
                 QStringLiteral("recommendationtab_dbp"));
        const QJsonObject fields = event.value(QStringLiteral("fields")).toObject();
        // The tab's own usage events (entrance, shows, clicks of the tab's commands) are
        // posted too; these are the actions' events.
        const QString module = fields.value(QStringLiteral("module")).toString();
        if (!actionModules.contains(module))
            continue;
        QCOMPARE(fields.value(QStringLiteral("action")).toString(), QStringLiteral("click"));
        QCOMPARE(fields.value(QStringLiteral("page")).toString(), QStringLiteral("component"));
        modules << module;
    }
    QCOMPARE(modules, actionModules);

    QFile log(m_dir->filePath(QStringLiteral("out/host.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The whole log is kept so that a failed check can print it. The port in the feedback address
    // is matched as any run of digits, so the test does not depend on a fixed one.
    const QString text = QString::fromUtf8(log.readAll());
    // the feedback page of the record's configuration, and the app market through the runner
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(
                 "KCoreApplication::openUrl, url:http://127\\.0\\.0\\.1:\\d+/feedback\\.html\\."))),
             qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("KAppRunner::runApp, appId:kservicecounter")),
             qPrintable(text));

    // This dump shows the tab before it is closed, and the next one after. Both are needed to show
    // that the close action made the difference.
    const QJsonObject before = recommendationTab(
        readJson(m_dir->filePath(QStringLiteral("out/tab-actions-before-close-dump.json"))));
    QVERIFY(before.value(QStringLiteral("showTab")).isBool());
    QVERIFY(before.value(QStringLiteral("showTab")).toBool());
    QVERIFY(before.value(QStringLiteral("current")).toBool());
    const QJsonObject after
        = recommendationTab(readJson(m_dir->filePath(QStringLiteral("out/tab-actions-dump.json"))));
    // Without the type check a tab missing from the dump would pass as hidden, since an absent
    // value also converts to false.
    QVERIFY(after.value(QStringLiteral("showTab")).isBool());
    QVERIFY(!after.value(QStringLiteral("showTab")).toBool());
    // Closing hides the tab but does not remove it: it is still listed in the dump, neither shown
    // nor current.
    QVERIFY(!after.value(QStringLiteral("visible")).toBool());
    QVERIFY(!after.value(QStringLiteral("current")).toBool());
}

void TstDemoHostProgram::appLaunchIsRecordedForTheRecentlyUsedGroup()
{
    // The raw string is closed and reopened around ER_SOURCE_DIR, and the compiler joins the
    // pieces into one literal, so "appsFile" becomes the source directory followed by
    // /examples/apps.json.
    const QString scenario = write(QStringLiteral("launch.json"), R"({
        "appsFile": ")" ER_SOURCE_DIR R"(/examples/apps.json",
        "steps": [{"do": "launchApp", "appId": "pdf2word"}, {"do": "launchApp", "appId": "unknownApp"},
                  {"do": "signIn", "userID": "u42"}, {"do": "launchApp", "appId": "ocrText"}]})");
    const Run result
        = run(QStringList { QStringLiteral("--scenario"), scenario } + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QSettings settings(m_dir->filePath(QStringLiteral("home/settings/plugins.ini")),
                       QSettings::IniFormat);
    // pdf2word is launched before anyone signs in, so its time is stored under "default". The key
    // must hold a readable date, not merely exist.
    QVERIFY(settings.value(QStringLiteral("kappcenter/apprecord/default/pdf2word"))
                .toDateTime()
                .isValid());
    // Launching unknownApp leaves no record, yet it does not stop the scenario: the steps after it
    // still run and the exit code stays 0.
    QVERIFY(!settings.contains(QStringLiteral("kappcenter/apprecord/default/unknownApp")));
    // ocrText is launched after the signIn step, so the user id given there, u42, takes the place
    // of "default" in the key.
    QVERIFY(
        settings.value(QStringLiteral("kappcenter/apprecord/u42/ocrText")).toDateTime().isValid());
}

void TstDemoHostProgram::recommendationWaitsForTheContentService()
{
    // The service is held back from the start and reported ready only in the fourth step. The two
    // dumps on either side of that step show the tab before and after.
    const QString scenario = write(QStringLiteral("late.json"),
                                   R"({
        "contentServiceReady": false,
        "appsFile": ")" ER_SOURCE_DIR R"(/examples/apps.json",
        "steps": [{"do": "openDocument", "id": "d1", "recordFile": ")" ER_SOURCE_DIR
                                   R"(/examples/records/vexa.json"},
                  {"do": "detectRecommendation", "id": "d1"},
                  {"do": "dumpTab", "file": "before.json"},
                  {"do": "contentServiceReady"},
                  {"do": "dumpTab", "file": "after.json"}]})");
    const Run result
        = run(QStringList { QStringLiteral("--scenario"), scenario } + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QFile log(m_dir->filePath(QStringLiteral("out/host.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const int waiting = text.indexOf(QLatin1String(
        "[demohost] KDemoHost::detectRecommendation, waiting for the content service, id:d1."));
    // Steps are counted from 1 in the log, so contentServiceReady is step 4. Adding or removing a
    // step before it changes the text looked for here.
    const int ready = text.indexOf(QLatin1String("step 4: contentServiceReady."));
    QVERIFY(waiting > 0 && ready > waiting);
    // the add-in builds its tab only from the report that follows the content service, and
    // builds it then
    const int build = text.indexOf(QLatin1String("parseAppRecommendTabConfig"));
    // indexOf() finds the first occurrence, so no build can have come earlier in the log. An
    // absent entry gives -1 and fails as well.
    QVERIFY2(build > ready, qPrintable(text));
    QCOMPARE(text.count(QLatin1String("parseAppRecommendTabConfig")), 1);
    const QJsonObject before
        = recommendationTab(readJson(m_dir->filePath(QStringLiteral("out/before.json"))));
    // Shows that the tab command is already there while the service is awaited. An empty object
    // from recommendationTab() would pass the two checks that follow, but not this one.
    QCOMPARE(before.value(QStringLiteral("class")).toString(), QLatin1String(kRecommendTabClass));
    QCOMPARE(before.value(QStringLiteral("showTab")).toBool(), false);
    QVERIFY(before.value(QStringLiteral("children")).toArray().isEmpty());
    const QJsonObject after
        = recommendationTab(readJson(m_dir->filePath(QStringLiteral("out/after.json"))));
    // The same tab is now shown and filled, with no second detectRecommendation step: the request
    // made while waiting was enough.
    QCOMPARE(after.value(QStringLiteral("showTab")).toBool(), true);
    QVERIFY(!after.value(QStringLiteral("children")).toArray().isEmpty());
}

namespace {
// Gives an empty string when the file cannot be opened, so a missing log shows up as a failed
// search in the caller.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

void TstDemoHostProgram::hostMessagesAreAnswered_data()
{
    // The name is sent in a sendMessage step; the other three columns are the numbers that the log
    // must show for it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("firstReply");
    QTest::addColumn<int>("secondReply");
    QTest::newRow("state transfer query")
        << QStringLiteral("VexaHost:QueryStateTransfer") << 99 << 1 << 0;
    QTest::newRow("state transfer") << QStringLiteral("VexaHost:DoStateTransfer") << 99 << 0 << 0;
    QTest::newRow("process exit query")
        << QStringLiteral("VexaHost:QueryProcessExit") << 99 << 0 << 0;
    // Sent in lower case, the name is still recognised: it gets 99, not the 100 of an unknown
    // name. The log is expected to repeat it as it was sent, in lower case.
    QTest::newRow("upgrade query in lower case")
        << QStringLiteral("vexahost:queryupgrade") << 99 << 0 << 1;
    QTest::newRow("upgrade") << QStringLiteral("VexaHost:DoUpgrade") << 99 << 0 << 1;
    QTest::newRow("load") << QStringLiteral("VexaHost:Load") << 100 << 0 << 0;
    QTest::newRow("unknown name") << QStringLiteral("VexaHost:Teleport") << 100 << 0 << 0;
    // An empty name is sent like any other and does not fail the run. The log line then reads
    // "message:, result:100".
    QTest::newRow("empty name") << QString() << 100 << 0 << 0;
}

void TstDemoHostProgram::hostMessagesAreAnswered()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(int, firstReply);
    QFETCH(int, secondReply);
    // Built from JSON objects and not as a raw string, so that any name in a row is quoted and
    // escaped correctly.
    const QString scenario = write(
        QStringLiteral("message.json"),
        QJsonDocument(QJsonObject { { QStringLiteral("steps"),
                                      QJsonArray { QJsonObject {
                                          { QStringLiteral("do"), QStringLiteral("sendMessage") },
                                          { QStringLiteral("name"), name } } } } })
            .toJson());
    // The local variable has the same name as the fixture's method and hides it from its own
    // initialiser on, hence the explicit this.
    const Run run
        = this->run(QStringList { QStringLiteral("--scenario"), scenario } + outputArguments());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QString log = readText(m_dir->filePath(QStringLiteral("out/host.log")));
    // The first row gives "step 1, message:VexaHost:QueryStateTransfer, result:99, firstReply:1,
    // secondReply:0." The step number sets the scenario's own message apart from those the host
    // sends at start-up and at exit.
    const QString line = QStringLiteral("[demohost] KDemoScenarioRunner::sendMessage, step 1, "
                                        "message:%1, result:%2, firstReply:%3, secondReply:%4.")
                             .arg(name)
                             .arg(result)
                             .arg(firstReply)
                             .arg(secondReply);
    QVERIFY2(log.contains(line), qPrintable(log));
    // The loader logs every message on its own, without the replies, so name and result must agree
    // in both entries.
    QVERIFY(log.contains(QStringLiteral("[demohost] KDemoAddinLoader::send, message:%1, result:%2.")
                             .arg(name)
                             .arg(result)));
}

void TstDemoHostProgram::addinStartsAgainAfterAStateTransfer()
{
    // The state transfer and the Load after it make the add-in start a second time in the same
    // process. The dump comes after d1 is activated again, so a tab added twice would show in it.
    const QString scenario = write(QStringLiteral("transfer.json"),
                                   R"({
        "appsFile": ")" ER_SOURCE_DIR R"(/examples/apps.json",
        "steps": [
            {"do": "openDocument", "id": "d1", "recordFile": ")" ER_SOURCE_DIR
                                   R"(/examples/records/vexa.json"},
            {"do": "detectRecommendation", "id": "d1"},
            {"do": "sendMessage", "name": "VexaHost:DoStateTransfer"},
            {"do": "sendMessage", "name": "VexaHost:Load"},
            {"do": "activateDocument", "id": "d1"},
            {"do": "dumpTab", "file": "after-reload.json"}]})");
    const Run result
        = run(QStringList { QStringLiteral("--scenario"), scenario } + outputArguments());
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));

    const QString log = readText(m_dir->filePath(QStringLiteral("out/host.log")));
    // The step numbers 3 and 4 are the places of the two sendMessage steps in the scenario,
    // counted from 1, and must follow any change to the list above.
    const int transfer = log.indexOf(QLatin1String(
        "KDemoScenarioRunner::sendMessage, step 3, message:VexaHost:DoStateTransfer, result:99, "
        "firstReply:0, secondReply:0."));
    const int load = log.indexOf(QLatin1String(
        "KDemoScenarioRunner::sendMessage, step 4, message:VexaHost:Load, result:100, "
        "firstReply:0, secondReply:0."));
    // The first comparison fails when the transfer entry is missing, the second when the load
    // entry is missing or comes too early.
    QVERIFY2(transfer > 0 && load > transfer, qPrintable(log));
    // the first load, before the steps, and the one of step 4
    QCOMPARE(log.count(QLatin1String("KDemoAddinLoader::send, message:VexaHost:Load, result:100.")),
             2);

    // the fresh manager finds the window's tab command and adds no second one
    const QJsonObject dump = readJson(m_dir->filePath(QStringLiteral("out/after-reload.json")));
    const QJsonArray windows = dump.value(QStringLiteral("windows")).toArray();
    QCOMPARE(windows.size(), 1);
    // Counted by class over the only window there is. None would mean that the tab was lost in the
    // restart, two that it was added again.
    int recommendationTabs = 0;
    for (const QJsonValue tab : windows.at(0).toObject().value(QStringLiteral("tabs")).toArray()) {
        if (tab.toObject().value(QStringLiteral("class")).toString()
            == QLatin1String(kRecommendTabClass))
            ++recommendationTabs;
    }
    QCOMPARE(recommendationTabs, 1);
}

// The test itself needs no display: the host runs in its own process, and QImage can read the
// pictures without a GUI application object.
QTEST_GUILESS_MAIN(TstDemoHostProgram)
#include "tst_demohostprogram.moc"
