// The page-browser launcher as a real process: what it writes to the host log of the home it is
// given, and its exit code for well-formed and bad requests.
#include "childenvironment.h"
#include "launcherloglines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString launcherPath()
{
    return QStringLiteral(ER_BIN_DIR "/corva-launcher");
}

// Takes raw bytes rather than a QString so that a row can encode an address that is not valid
// UTF-8. Base64 text is plain ASCII, so the conversion from Latin-1 loses nothing.
QString pageBrowserUrl(const QByteArray &utf8Address)
{
    return QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(utf8Address.toBase64());
}

} // namespace

// Starts the launcher with a temporary folder as CORVA_HOME and reads back the log it writes. A
// well-formed request and a refused one differ in exit code and in the text of their line, and
// both echo the arguments as they were received.
class TestDemoHostLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void request_data();
    void request();
    void logFileFromEnvironment();
};

// logText is the one line expected in the log. Well-formed requests exit with 0, bad ones with 2.
void TestDemoHostLauncher::request_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("logText");

    // The address has a query of its own; encoding keeps its "?" and "&" apart from the outer
    // address.
    const QString video = pageBrowserUrl("https://videos.example.test/tip?id=7&from=tip");
    QTest::newRow("suite")
        << QStringList { QStringLiteral("/pyrander"), video, QStringLiteral("/:showtofront") } << 0
        << QStringLiteral("corva-launcher, page browser not opened, "
                          "address:https://videos.example.test/tip?id=7&from=tip, app:, "
                          "toFront:true, arguments:[\"/pyrander\",\"%1\",\"/:showtofront\"].")
               .arg(video);
    // The name in front of the switch must come out as "app:pdf"; in the row above, without such a
    // name, the field stays empty.
    QTest::newRow("independent product")
        << QStringList { QStringLiteral("/pdf"), QStringLiteral("/pyrander"), video,
                         QStringLiteral("/:showtofront") }
        << 0
        << QStringLiteral(
               "corva-launcher, page browser not opened, "
               "address:https://videos.example.test/tip?id=7&from=tip, app:pdf, "
               "toFront:true, arguments:[\"/pdf\",\"/pyrander\",\"%1\",\"/:showtofront\"].")
               .arg(video);
    // The address must be logged decoded, with its Chinese characters and its space, while the
    // arguments repeat the encoded form.
    const QString wide
        = pageBrowserUrl(QStringLiteral("https://v.example.test/视频 教程").toUtf8());
    QTest::newRow("non-ASCII address, not to front")
        << QStringList { QStringLiteral("/pyrander"), wide } << 0
        << QStringLiteral("corva-launcher, page browser not opened, "
                          "address:https://v.example.test/视频 教程, app:, toFront:false, "
                          "arguments:[\"/pyrander\",\"%1\"].")
               .arg(wide);

    // Builds the line for a refused request: arguments in quotes, joined by commas without spaces,
    // and "[]" when there are none. Both values go into a single arg() call, so a percent sign in
    // the reason cannot be taken for a placeholder.
    const auto bad = [](const QString &reason, const QStringList &arguments) {
        QString list;
        for (const QString &argument : arguments)
            list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char('"') + argument
                + QLatin1Char('"');
        return QStringLiteral("corva-launcher, bad arguments, %1, arguments:[%2].")
            .arg(reason, list);
    };
    const QStringList none;
    // Switch and address are both missing here; the switch is the one that must be reported.
    QTest::newRow("no arguments") << none << 2 << bad(QStringLiteral("/pyrander is missing"), none);
    const QStringList noSwitch { video, QStringLiteral("/:showtofront") };
    QTest::newRow("no page-browser switch")
        << noSwitch << 2 << bad(QStringLiteral("/pyrander is missing"), noSwitch);
    const QStringList noAddress { QStringLiteral("/pyrander"), QStringLiteral("/:showtofront") };
    QTest::newRow("no address") << noAddress << 2
                                << bad(QStringLiteral("the page-browser address is missing"),
                                       noAddress);
    // The space and the exclamation mark do not belong to the Base64 alphabet.
    const QStringList notBase64 { QStringLiteral("/pyrander"),
                                  QStringLiteral("plugin://pageBrowser?not base64!") };
    QTest::newRow("not Base64") << notBase64 << 2
                                << bad(QStringLiteral("the page-browser address is not Base64"),
                                       notBase64);
    const QStringList notUtf8 { QStringLiteral("/pyrander"),
                                pageBrowserUrl(QByteArray("http://x/\xff\xfe", 11)) };
    QTest::newRow("not UTF-8") << notUtf8 << 2
                               << bad(QStringLiteral("the page-browser address is not UTF-8"),
                                      notUtf8);
    // The address argument is present but has nothing after the question mark, which must be told
    // apart from a missing one.
    const QStringList empty { QStringLiteral("/pyrander"),
                              QStringLiteral("plugin://pageBrowser?") };
    QTest::newRow("empty address")
        << empty << 2 << bad(QStringLiteral("the page-browser address is empty"), empty);
    // Even the same address given twice is refused.
    const QStringList twice { QStringLiteral("/pyrander"), video, video };
    QTest::newRow("two addresses")
        << twice << 2 << bad(QStringLiteral("more than one page-browser address"), twice);
    const QStringList unknown { QStringLiteral("/pyrander"), video, QStringLiteral("--open") };
    QTest::newRow("unknown argument")
        << unknown << 2 << bad(QStringLiteral("unknown argument \"--open\""), unknown);
    // "/pdf" is accepted in first place, as above, but counts as unknown once it follows the
    // switch.
    const QStringList lateApp { QStringLiteral("/pyrander"), QStringLiteral("/pdf"), video };
    QTest::newRow("application name not first")
        << lateApp << 2 << bad(QStringLiteral("unknown argument \"/pdf\""), lateApp);
}

// Runs the launcher once in an empty home and compares exit code, log and folder contents.
void TestDemoHostLauncher::request()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, logText);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess launcher;
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("CORVA_HOME"), home.path());
    // An inherited value would send the log elsewhere, and the default place in the home would
    // stay empty.
    environment.remove(QStringLiteral("CORVA_HOST_LOG"));
    launcher.setProcessEnvironment(environment);
    launcher.start(launcherPath(), arguments);
    QVERIFY2(launcher.waitForFinished(), qPrintable(launcher.errorString()));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), exitCode);
    QCOMPARE(launcherLogLines(home.filePath(QStringLiteral("logs/host.log"))),
             QStringList { logText });
    // Nothing else lands in the home: no browser profile, no settings.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList { QStringLiteral("logs") });
}

// With both variables set, CORVA_HOST_LOG must win over the log in the home, and the line must be
// written to one place, not to both.
void TestDemoHostLauncher::logFileFromEnvironment()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The folder "elsewhere" does not exist beforehand, so the launcher has to create it.
    const QString log = home.filePath(QStringLiteral("elsewhere/run.log"));
    QProcess launcher;
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("CORVA_HOME"), home.path());
    environment.insert(QStringLiteral("CORVA_HOST_LOG"), log);
    launcher.setProcessEnvironment(environment);
    launcher.start(launcherPath(),
                   { QStringLiteral("/pyrander"), pageBrowserUrl("https://a.example.test/") });
    QVERIFY(launcher.waitForFinished());
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcherLogLines(log).size(), 1);
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("logs/host.log"))));
}

QTEST_GUILESS_MAIN(TestDemoHostLauncher)
#include "tst_demohostlauncher.moc"
