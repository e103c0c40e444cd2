// The demo host as a real process on its error paths: bad input and flags, a failed step, and
// a run that is ended from outside.
#include "childenvironment.h"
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
} // namespace

// Drives the demohost program as a child process and judges it by exit code, messages and the
// files it leaves. The codes expected here are 2 for input or flags that are refused, or for a
// missing display, 3 for a required step that fails, and 128 plus the signal number for a run
// ended by a signal. The temporary folder m_dir and the helpers run, write and outputArguments
// come from the privately inherited fixture.
class TstDemoHostErrors
    : public QObject
    , private DemoHostProgramFixture
{
    Q_OBJECT
private slots:
    // Qt Test finds init by its name among the slots of this class and calls it before each data
    // row, so the fixture's own setup function has to be forwarded from a slot here.
    void init() { initFunction(); }
    void badInputExitsWithTwoAndWritesNothing_data();
    void badInputExitsWithTwoAndWritesNothing();
    void badFlagsExitWithTwo_data();
    void badFlagsExitWithTwo();
    void flagsNeedNoDisplay_data();
    void flagsNeedNoDisplay();
    void failedStepStopsTheRun_data();
    void failedStepStopsTheRun();
    void terminatedRunStillEndsLikeTheSuite();
};

// fileInMessage is relative to the temporary folder; the test makes it absolute and looks for it
// in the error output next to the problem text. Paths stay relative in the rows because Qt Test
// calls this function before init has run for the first row.
void TstDemoHostErrors::badInputExitsWithTwoAndWritesNothing_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<QString>("fileInMessage");
    QTest::addColumn<QString>("problem");

    const QString scenario = QStringLiteral("scenario.json");
    // The braces of the step close, but the array and the outer object do not.
    QTest::newRow("malformed JSON")
        << QByteArray("{\"steps\": [{\"do\": \"quit\"}") << QStringList() << scenario
        << QStringLiteral("malformed JSON");
    // The bad step stands second behind a valid one, which pins that messages count steps from 1.
    QTest::newRow("unknown step") << QByteArray(
        "{\"steps\": [{\"do\": \"openWindow\"}, {\"do\": \"teleport\"}]}")
                                  << QStringList() << scenario
                                  << QStringLiteral("step 2: unknown step \"teleport\"");
    // The record is named relative to the scenario, and the message is expected to give its path
    // in the temporary folder, where the scenario lies.
    QTest::newRow("missing record file") << QByteArray(
        "{\"steps\": [{\"do\": \"openDocument\", \"id\": \"d1\", \"recordFile\": \"gone.json\"}]}")
                                         << QStringList() << QStringLiteral("gone.json")
                                         << QStringLiteral("file not found");
    // The test body writes shape.json with an object where "items" should be an array. Groups are
    // counted from 0 here, unlike the steps.
    QTest::newRow("record of the wrong shape")
        << QByteArray("{\"steps\": [{\"do\": \"openDocument\", \"id\": \"d1\", \"recordFile\": "
                      "\"shape.json\"}]}")
        << QStringList() << QStringLiteral("shape.json")
        << QStringLiteral("groups[0]: \"items\" must be an array");
    // An empty scenario text means that no scenario file is written, so the path handed over leads
    // nowhere.
    QTest::newRow("missing scenario file")
        << QByteArray() << QStringList() << QStringLiteral("nothere.json")
        << QStringLiteral("file not found");
    // The test body creates this folder and leaves it empty: the folder is found, the module in it
    // is not.
    QTest::newRow("add-in folder without module")
        << QByteArray("{\"steps\": []}")
        << QStringList { QStringLiteral("--addin"), QStringLiteral("addin") }
        << QStringLiteral("addin") << QStringLiteral("holds no readable module");
    // Here a module file does exist, but it holds plain text, so the failure comes from loading
    // and not from the search.
    QTest::newRow("module that does not load")
        << QByteArray("{\"steps\": []}")
        << QStringList { QStringLiteral("--addin"), QStringLiteral("brokenaddin") }
        << QStringLiteral("brokenaddin") << QStringLiteral("cannot load the module");
    // The path column also carries the start of the message. Joined to the temporary folder it
    // still reads as one string, which ties the problem to the pictures subfolder instead of the
    // folder that was passed.
    QTest::newRow("examples without pictures folder")
        << QByteArray("{\"steps\": []}")
        << QStringList { QStringLiteral("--examples"), QStringLiteral("addin") }
        << QStringLiteral("addin/pictures: picture folder not found")
        << QStringLiteral("picture folder not found");
    QTest::newRow("host message without name")
        << QByteArray("{\"steps\": [{\"do\": \"sendMessage\"}]}") << QStringList() << scenario
        << QStringLiteral("step 1 (sendMessage): \"name\" is missing");
    QTest::newRow("missing add-in folder")
        << QByteArray("{\"steps\": []}")
        << QStringList { QStringLiteral("--addin"), QStringLiteral("noaddin") }
        << QStringLiteral("noaddin") << QStringLiteral("add-in folder not found");
}

// Lays out the same files for each row, used or not, then runs the program once and checks that it
// refuses the input before it has created its output or home folder.
void TstDemoHostErrors::badInputExitsWithTwoAndWritesNothing()
{
    QFETCH(QByteArray, scenario);
    QFETCH(QStringList, extraArguments);
    QFETCH(QString, fileInMessage);
    QFETCH(QString, problem);
    QDir(m_dir->path()).mkpath(QStringLiteral("addin"));
    write(QStringLiteral("brokenaddin/vezuzedoruded.so"), "not a module");
    write(QStringLiteral("shape.json"), R"({"groups": [{"items": {}}]})");
    QString scenarioPath = m_dir->filePath(QStringLiteral("nothere.json"));
    // Without a scenario text the path keeps pointing at nothere.json, which is never written.
    if (!scenario.isEmpty())
        scenarioPath = write(QStringLiteral("scenario.json"), scenario);
    // Turns the values of flags into paths in the temporary folder: "--addin" stays as it is,
    // "addin" becomes "<dir>/addin". A new row with a value that is no path would be changed too.
    for (QString &argument : extraArguments) {
        if (!argument.startsWith(QLatin1String("--")))
            argument = m_dir->filePath(argument);
    }
    const Run result = run(QStringList { QStringLiteral("--scenario"), scenarioPath }
                           + extraArguments + outputArguments());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.errors.contains(m_dir->filePath(fileInMessage)), qPrintable(result.errors));
    QVERIFY2(result.errors.contains(problem), qPrintable(result.errors));
    // Both folders must be missing altogether, so checking the input has to come before the first
    // write.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("out"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("home"))));
}

void TstDemoHostErrors::badFlagsExitWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown flag") << QStringList { QStringLiteral("--bogus") }
                                  << QStringLiteral("unknown flag \"--bogus\"");
    // 9 lies above the upper bound of 4 that the message names.
    QTest::newRow("scale out of range")
        << QStringList { QStringLiteral("--scale"), QStringLiteral("9") }
        << QStringLiteral("needs a number from 0.5 to 4");
    QTest::newRow("app name with a path")
        << QStringList { QStringLiteral("--app"), QStringLiteral("../x") }
        << QStringLiteral("plain application name");
    QTest::newRow("locale with a path")
        << QStringList { QStringLiteral("--locale"), QStringLiteral("../zh_CN") }
        << QStringLiteral("needs a language name such as zh_CN");
    // The flag is the last argument, so nothing follows that could serve as its value.
    QTest::newRow("value missing")
        << QStringList { QStringLiteral("--dump-tab") } << QStringLiteral("needs a value");
    // A file name without a flag in front is refused; it is not taken for a scenario.
    QTest::newRow("stray argument") << QStringList { QStringLiteral("tour.json") }
                                    << QStringLiteral("unexpected argument \"tour.json\"");
}

void TstDemoHostErrors::badFlagsExitWithTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.errors.contains(problem), qPrintable(result.errors));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("home"))));
}

// The first three rows are settled without a display; the last two show that a real run and the
// display check do need one. An empty output or errors column means that the stream must stay
// silent.
void TstDemoHostErrors::flagsNeedNoDisplay_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("help") << QStringLiteral("--help") << 0
                          << QStringLiteral("  --scenario FILE     run the steps") << QString();
    QTest::newRow("version") << QStringLiteral("--version") << 0 << QStringLiteral("demohost ")
                             << QString();
    // The error output must begin with the message, and the usage text must start on the line
    // right after it.
    QTest::newRow("unknown flag") << QStringLiteral("--bogus") << 2 << QString()
                                  << QStringLiteral("demohost: unknown flag \"--bogus\"\nusage:");
    // The flag itself is valid, so the program gets past its arguments and stops at the missing
    // display.
    QTest::newRow("a real run") << QStringLiteral("--dark") << 2 << QString()
                                << QStringLiteral(
                                       "demohost: no display: set DISPLAY or pass --offscreen");
    QTest::newRow("display check")
        << QStringLiteral("--check-display") << 2 << QString()
        << QStringLiteral("demohost: no display: set DISPLAY or pass --offscreen");
}

// Starts the process directly, since the test needs control over the environment that the program
// sees.
void TstDemoHostErrors::flagsNeedNoDisplay()
{
    QFETCH(QString, flag);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    // Neither a display nor --offscreen: a window system would be needed only for a real run.
    QProcessEnvironment environment = childEnvironment();
    // A platform name left in QT_QPA_PLATFORM could choose a plugin that works without a display
    // and so hide the missing one. Removing a variable that is not set does nothing.
    for (const QString &name : { QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                                 QStringLiteral("WAYLAND_DISPLAY") })
        environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ER_BIN_DIR "/demohost"),
                  { flag, QStringLiteral("--home"), m_dir->filePath(QStringLiteral("home")) });
    QVERIFY(process.waitForFinished(60000));
    const QString standardError = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // QVERIFY2 rather than QCOMPARE, so that a wrong exit code is shown together with what the
    // program wrote.
    QVERIFY2(process.exitCode() == exitCode, qPrintable(standardError));
    const QString standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    // Every string contains the empty string, so an empty expectation needs its own branch;
    // otherwise it would accept any output. The same holds for startsWith below.
    if (output.isEmpty())
        QVERIFY2(standardOutput.isEmpty(), qPrintable(standardOutput));
    else
        QVERIFY2(standardOutput.contains(output), qPrintable(standardOutput));
    if (errors.isEmpty())
        QVERIFY2(standardError.isEmpty(), qPrintable(standardError));
    else
        QVERIFY2(standardError.startsWith(errors), qPrintable(standardError));
    // The home was named on the command line, yet none of these calls may create it.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("home"))));
}

void TstDemoHostErrors::failedStepStopsTheRun_data()
{
    QTest::addColumn<bool>("optional");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("required step") << false << 3;
    QTest::newRow("optional step") << true << 0;
}

// Runs three steps of which the second asks for a command that does not exist. The dump in the
// third step is the witness: its file appears only if the run went on after the failure.
void TstDemoHostErrors::failedStepStopsTheRun()
{
    QFETCH(bool, optional);
    QFETCH(int, exitCode);
    // %1 becomes a bare true or false, without quotes, so that "optional" is a JSON boolean.
    const QString scenario
        = write(QStringLiteral("failing.json"),
                QStringLiteral(R"({"steps": [
        {"do": "openWindow"},
        {"do": "trigger", "command": "CT_NoSuchCommand", "optional": %1},
        {"do": "dumpTab", "file": "after.json"}]})")
                    .arg(optional ? QStringLiteral("true") : QStringLiteral("false"))
                    .toUtf8());
    const Run result
        = run(QStringList { QStringLiteral("--scenario"), scenario } + outputArguments());
    QCOMPARE(result.exitCode, exitCode);
    // The file must exist for the optional step and must be missing for the required one, hence
    // the comparison with the flag itself.
    QCOMPARE(QFileInfo::exists(m_dir->filePath(QStringLiteral("out/after.json"))), optional);
    if (!optional) {
        QVERIFY2(result.errors.contains(
                     scenario
                     + QStringLiteral(
                         ": step 2 (trigger): window 2 has no command \"CT_NoSuchCommand\"")),
                 qPrintable(result.errors));
    }
}

// Asks a running demo host to terminate and checks that it ends in an orderly way: it exits by
// itself, names the signal and still writes its closing message to the log.
void TstDemoHostErrors::terminatedRunStillEndsLikeTheSuite()
{
    // The step waits 60 seconds, twice as long as the test waits for the process to end, so a run
    // that ignores the signal fails the test instead of passing by finishing on its own.
    const QString scenario
        = write(QStringLiteral("long.json"), R"({"steps": [{"do": "wait", "ms": 60000}]})");
    const QString logPath = m_dir->filePath(QStringLiteral("long.log"));
    QProcess process;
    process.setProgram(QStringLiteral(ER_BIN_DIR "/demohost"));
    process.setArguments({ QStringLiteral("--offscreen"), QStringLiteral("--home"),
                           m_dir->filePath(QStringLiteral("home")), QStringLiteral("--scenario"),
                           scenario, QStringLiteral("--log"), logPath });
    process.start();
    QVERIFY(process.waitForStarted());
    // Opens the file anew on each call and yields an empty text while it does not exist, so
    // polling may begin before the program has created its log.
    auto logText = [&logPath] {
        QFile log(logPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    // The signal is sent only once the log shows the first step. Sent earlier, it could hit the
    // program while it is still starting up.
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QLatin1String("step 1: wait.")), 30000);
    process.terminate();
    QVERIFY(process.waitForFinished(30000));
    // On Unix terminate() sends SIGTERM. A process killed by it would be reported as CrashExit, so
    // NormalExit shows that the program caught the signal and left by itself, with 128 + 15 = 143
    // as its code.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + 15);
    QVERIFY(QString::fromUtf8(process.readAllStandardError())
                .contains(QLatin1String("stopped by signal 15")));
    QVERIFY(logText().contains(QLatin1String("message:VexaHost:QueryProcessExit, result:99.")));
}

// The test needs no GUI application of its own, as windows exist only in the child process. The
// moc file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstDemoHostErrors)
#include "tst_demohosterrors.moc"
