// The keyboard through the demo host: the tab dump's accessible facts and focus, the focus and
// key steps on the real add-in, and the steps' bad input.
#include "demohostrun.h"
#include "kdemokeyboard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Searches depth first, testing a node before its children, and returns the first match. An empty
// object means "not found", which is unambiguous because a match holds at least its id. The id
// must not be empty, since a node without one reads as an empty string and would match.
QJsonObject findNode(const QJsonArray &nodes, const QString &id)
{
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        if (node.value(QStringLiteral("id")).toString() == id)
            return node;
        // A node without children yields an empty array, which ends the recursion.
        const QJsonObject inner = findNode(node.value(QStringLiteral("children")).toArray(), id);
        if (!inner.isEmpty())
            return inner;
    }
    return QJsonObject();
}

// Looks through the windows in order, so if an id occurs in more than one, the first window wins.
QJsonObject commandNode(const QJsonObject &dump, const QString &id)
{
    const QJsonArray windows = dump.value(QStringLiteral("windows")).toArray();
    for (const QJsonValue &window : windows) {
        const QJsonObject node
            = findNode(window.toObject().value(QStringLiteral("tabs")).toArray(), id);
        if (!node.isEmpty())
            return node;
    }
    return QJsonObject();
}

// Text that does not parse gives an empty object without any warning, so a typo in a step literal
// only shows in the host's run.
QJsonObject step(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Most of the work goes through a scenario file: writeScenario() builds it, run() plays it, and
// the dumps and telemetry it leaves are read from out() afterwards. The last test instead calls
// KDemoKeyboard directly in this process.
class TstDemoHostKeyboard : public QObject
{
    Q_OBJECT
private slots:
    // A new directory per test and per data row matters here because run() uses the same names for
    // home, output and telemetry each time.
    void init();

    void dumpTellsWhatAReaderHearsAndWhereTheFocusIs();
    void badFocusAndKeySteps_data();
    void badFocusAndKeySteps();
    void keysWithNothingFocusedAreDroppedAndLogged();

private:
    // The steps after the writer's record was opened and its tab selected, or alone.
    QString writeScenario(const QString &name, const QJsonArray &steps, bool withTab = true);
    DemoHostRun run(const QString &scenario);
    // Matches the --output-dir given by run(), so a step's "file": "before.json" is read back as
    // out("before.json").
    QString out(const QString &file) const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void TstDemoHostKeyboard::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TstDemoHostKeyboard::writeScenario(const QString &name, const QJsonArray &steps,
                                           bool withTab)
{
    QJsonArray all;
    // The order counts: the tab can be selected only once the document is open and its
    // recommendation detected, and the wait must come after the selection that first shows the
    // group.
    if (withTab)
        all = QJsonArray {
            QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                          { QStringLiteral("id"), QStringLiteral("d1") },
                          { QStringLiteral("recordFile"),
                            QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json") } },
            step(R"({"do": "detectRecommendation", "id": "d1"})"),
            step(R"({"do": "selectTab", "id": "KRbAppRecommendCmd"})"),
            // The solution group makes its buttons on a short timer after it is first shown.
            step(R"({"do": "wait", "ms": 400})"),
        };
    for (const QJsonValue &value : steps)
        all.append(value);
    const QJsonObject scenario {
        { QStringLiteral("app"), QStringLiteral("vexa") },
        { QStringLiteral("appsFile"), QStringLiteral(ER_SOURCE_DIR "/examples/apps.json") },
        { QStringLiteral("steps"), all },
    };
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // The function returns a path, so QVERIFY is not available and a failure ends the program.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the scenario");
    file.write(QJsonDocument(scenario).toJson());
    return path;
}

QString TstDemoHostKeyboard::out(const QString &file) const
{
    return m_dir->filePath(QStringLiteral("out/") + file);
}

DemoHostRun TstDemoHostKeyboard::run(const QString &scenario)
{
    return runDemoHost({ QStringLiteral("--offscreen"), QStringLiteral("--home"),
                         m_dir->filePath(QStringLiteral("home")), QStringLiteral("--scenario"),
                         scenario, QStringLiteral("--output-dir"),
                         m_dir->filePath(QStringLiteral("out")), QStringLiteral("--telemetry"),
                         out(QStringLiteral("telemetry.jsonl")) });
}

void TstDemoHostKeyboard::dumpTellsWhatAReaderHearsAndWhereTheFocusIs()
{
    // One run produces three dumps because the state can only be examined after the host has
    // ended. Each dump freezes the focus at one stage: before the focus step, after it, and after
    // Tab. Return then acts on whatever Tab reached.
    const QString scenario
        = writeScenario(QStringLiteral("keys.json"),
                        { step(R"({"do": "dumpTab", "file": "before.json"})"),
                          step(R"({"do": "focus", "command": "sol_paperCheck"})"),
                          step(R"({"do": "dumpTab", "file": "focused.json"})"),
                          step(R"({"do": "key", "keys": "Tab"})"),
                          step(R"({"do": "dumpTab", "file": "tabbed.json"})"),
                          step(R"({"do": "key", "keys": "Return"})"), step(R"({"do": "quit"})") });
    const DemoHostRun result = run(scenario);
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));

    const QJsonObject before = readJsonFile(out(QStringLiteral("before.json")));
    // The key has to be present even though no focus step has run yet. Its value is left open.
    QVERIFY(before.contains(QStringLiteral("focus")));
    const QJsonObject paperCheck = commandNode(before, QStringLiteral("sol_paperCheck"));
    QVERIFY(!paperCheck.isEmpty());
    const QJsonObject accessible = paperCheck.value(QStringLiteral("accessible")).toObject();
    QCOMPARE(accessible.value(QStringLiteral("name")).toString(), QStringLiteral("Paper Check"));
    QVERIFY(!accessible.value(QStringLiteral("role")).toString().isEmpty());
    QVERIFY(accessible.contains(QStringLiteral("description")));
    // Comparing JSON values instead of calling toBool() makes a missing key or a value of another
    // type fail.
    QCOMPARE(accessible.value(QStringLiteral("focusable")), QJsonValue(true));
    // The group is announced with its page as the description, but does not take the focus itself.
    // That belongs to its buttons, such as sol_paperCheck above.
    const QJsonObject group = commandNode(before, QStringLiteral("rec_thesis"))
                                  .value(QStringLiteral("accessible"))
                                  .toObject();
    QCOMPARE(group.value(QStringLiteral("role")).toString(), QStringLiteral("Grouping"));
    QCOMPARE(group.value(QStringLiteral("name")).toString(), QStringLiteral("Thesis toolkit"));
    QCOMPARE(group.value(QStringLiteral("description")).toString(), QStringLiteral("Page 1 of 3"));
    QCOMPARE(group.value(QStringLiteral("focusable")), QJsonValue(false));
    // The solution apps past the first page have no button, and so nothing to tell.
    const QJsonObject offPage = commandNode(before, QStringLiteral("sol_ocrText"));
    // The command is still in the dump and still has the key, but with an explicit null, so a
    // reader of the dump can tell "no button" from "no such command".
    QVERIFY(!offPage.isEmpty());
    QVERIFY(offPage.contains(QStringLiteral("accessible")));
    QVERIFY(offPage.value(QStringLiteral("accessible")).isNull());

    QCOMPARE(readJsonFile(out(QStringLiteral("focused.json"))).value(QStringLiteral("focus")),
             QJsonValue(QStringLiteral("sol_paperCheck")));
    // Tab moves on by one button, from sol_paperCheck to sol_referenceManager.
    QCOMPARE(readJsonFile(out(QStringLiteral("tabbed.json"))).value(QStringLiteral("focus")),
             QJsonValue(QStringLiteral("sol_referenceManager")));

    // Return leaves no trace in the dumps, so the telemetry is the proof that it worked. It must
    // mention referenceManager, the app focused after Tab, not the one the focus step chose.
    QFile telemetry(out(QStringLiteral("telemetry.jsonl")));
    QVERIFY(telemetry.open(QIODevice::ReadOnly));
    const QString events = QString::fromUtf8(telemetry.readAll());
    QVERIFY2(events.contains(QStringLiteral("referenceManager")), qPrintable(events));
}

// Exit code 3 is expected for a well-formed step that cannot be carried out, and 2 for a step that
// lacks a required field. The message column is a part of the error output, not all of it.
void TstDemoHostKeyboard::badFocusAndKeySteps_data()
{
    QTest::addColumn<QString>("stepJson");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("withTab");
    QTest::newRow("focus on an unknown command")
        << R"({"do": "focus", "command": "noSuchCommand"})" << 3 << "noSuchCommand" << true;
    // The same command has a null "accessible" in the dump test: it is known, but without a button
    // there is nothing to focus.
    QTest::newRow("focus on an app past the shown page")
        << R"({"do": "focus", "command": "sol_ocrText"})" << 3 << "sol_ocrText" << true;
    QTest::newRow("key that is no key sequence")
        << R"({"do": "key", "keys": "Ctrl+Nonsense"})" << 3 << "not a key sequence" << true;
    QTest::newRow("focus without a command") << R"({"do": "focus"})" << 2 << "command" << true;
}

void TstDemoHostKeyboard::badFocusAndKeySteps()
{
    QFETCH(QString, stepJson);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, withTab);
    // The closing quit step ends the run even if the bad step is wrongly accepted, so that case
    // shows up as a different exit code.
    const QString scenario = writeScenario(
        QStringLiteral("bad.json"),
        { QJsonDocument::fromJson(stepJson.toUtf8()).object(), step(R"({"do": "quit"})") },
        withTab);
    const DemoHostRun result = run(scenario);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
}

void TstDemoHostKeyboard::keysWithNothingFocusedAreDroppedAndLogged()
{
    // The rest of the test depends on this. No widget is created in this program, so there is
    // nothing for the keys to go to.
    QVERIFY(!QApplication::focusWidget());
    QString problem;
    // Has to be registered before the call. Qt Test also fails the test if the message does not
    // arrive, so this checks the log text and does not just silence it.
    QTest::ignoreMessage(QtWarningMsg,
                         "key: nothing has the keyboard focus, \"Tab, Return\" ignored");
    // Valid keys without a target count as success and leave the problem text empty. Keys that do
    // not form a sequence are refused with a message, even though nothing is focused in that case
    // either.
    QVERIFY(KDemoKeyboard::type(QStringLiteral("Tab, Return"), &problem));
    QVERIFY(problem.isEmpty());
    QVERIFY(!KDemoKeyboard::type(QStringLiteral("Ctrl+Nonsense"), &problem));
    QCOMPARE(problem, QStringLiteral("\"Ctrl+Nonsense\" is not a key sequence"));
}

// Unlike the guiless variant, this creates a QApplication, which the direct KDemoKeyboard test
// needs for its focus query.
QTEST_MAIN(TstDemoHostKeyboard)

#include "tst_demohostkeyboard.moc"
