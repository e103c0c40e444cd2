// What a record built and why not the rest, as the demo host program reports it: the
// explanation of the last build as JSON or a table, and the record check's exit codes.
#include "demohostrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives the path of a bundled example in the source tree, so the tests read the same records that
// ship with the examples.
QString example(const char *name)
{
    return QStringLiteral(ER_SOURCE_DIR "/examples/") + QLatin1String(name);
}
} // namespace

// Runs the demo host on records and reads back its report, in two ways. checkRecord uses
// --check-record and compares the printed findings and the exit code; the other tests build a
// record, through --explain or an explain step in a scenario, and look at the explanation. Each
// data row works in a fresh temporary folder that holds its input, its output and its home.
class TstDemoHostExplain : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checkRecord_data();
    void checkRecord();
    void explainWritesEveryEntryOfTheDefaultRecord();
    void explainAsATable();
    void explainStep();
    void noExplanationUnlessAsked_data();
    void noExplanationUnlessAsked();
    void presetsStandInWhenOnlyRecentAppsShow();

private:
    QString write(const QString &name, const QByteArray &text);
    QStringList home() const;

    // Owns the folder of the current row; replacing it in init deletes the previous folder with
    // its files.
    QScopedPointer<QTemporaryDir> m_dir;
};

// Resetting the pointer removes what the last row left behind, so a test cannot read a stale
// explanation or dump. If the folder cannot be made, Qt Test does not go on to the test function.
void TstDemoHostExplain::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Returns the full path, ready for the command line. It aborts through qFatal because QVERIFY
// leaves a function with a plain return, which a function with a result cannot use. The file is
// closed when the function returns, so the program started next sees the whole text.
QString TstDemoHostExplain::write(const QString &name, const QByteArray &text)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write fixture");
    return path;
}

// Keeps the run's settings and logs inside the temporary folder and away from the home of whoever
// runs the tests. The folder is not created here.
QStringList TstDemoHostExplain::home() const
{
    return { QStringLiteral("--home"), m_dir->filePath(QStringLiteral("home")) };
}

// The exit code sorts the outcomes: 0 for a record that builds without findings, 1 for a usable
// record with findings, which are printed on standard output, and 2 for a file that cannot be used
// as a record, which is told on standard error. An empty record stands for a file that does not
// exist.
void TstDemoHostExplain::checkRecord_data()
{
    QTest::addColumn<QString>("app");
    // A name under examples/ ("examples:..."), or the text of a record written for the row.
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("exitCode");
    // Every line of the output, and a line the error output must hold ("<file>" for the path).
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("error");

    // Three kinds of loss in one record: an unknown app, a full list and a filter. The second path
    // runs through "entry.subEntrys", as sub-entries are reported with their own position inside
    // their parent. The app and error columns take bare literals because Qt Test stores those as
    // QString; the record needs its QByteArray spelt out to match the column type.
    QTest::newRow("bundled writer record drops a retired app and a filtered entry")
        << "vexa" << QByteArray("examples:records/vexa.json") << 1
        << QStringList { QStringLiteral(
                             "groups[0].items[0].entries[3]: unknown app \"retiredApp\""),
                         QStringLiteral("groups[3].items[0].entries[1].entry.subEntrys[2]: "
                                        "\"rec_signature\" does not fit its two-row list"),
                         QStringLiteral("groups[3].items[0].entries[5]: \"rec_filtered\" does not "
                                        "pass its filter") }
        << "";
    QTest::newRow("bundled sheet record builds clean")
        << "celo" << QByteArray("examples:records/celo.json") << 0 << QStringList {} << "";
    QTest::newRow("bundled account-rules record builds clean")
        << "celo" << QByteArray("examples:records/celo-account-rules.json") << 0 << QStringList {}
        << "";
    // The entry weighs 4 while 3 are left of the budget, so it is dropped whole.
    QTest::newRow("bundled slides record runs out of budget")
        << "slidu" << QByteArray("examples:records/slidu.json") << 1
        << QStringList { QStringLiteral("groups[1].items[0].entries[1]: \"rec_slide_templates\" "
                                        "does not fit the budget (weight 4, 3 left)") }
        << "";
    // Each of the three entries fails for a reason of its own, and the code is still 1: entries
    // that cannot be used do not make the record unusable.
    QTest::newRow("bundled preset fallback without recent apps")
        << "vexa" << QByteArray("examples:records/preset-fallback.json") << 1
        << QStringList { QStringLiteral(
                             "groups[0].items[0].entries[0]: unknown app \"retiredApp\""),
                         QStringLiteral("groups[0].items[0].entries[1]: no \"type\" for "
                                        "\"rec_broken\""),
                         QStringLiteral("groups[0].items[0].entries[2]: no \"id\"") }
        << "";
    // One mistake gives two lines. The sub-entry s1 names the unknown app "x" and is lost; that
    // leaves its list without anything to show, so the list is dropped as well.
    QTest::newRow("unknown app in a sub-entry")
        << "vexa"
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [{"object": {"groupName": "g"},
            "items": [{"object": {"name": "app", "maxNum": 5}, "entries": [
            {"entry": {"id": "list", "type": "KAutoHideListCommand", "subEntrys": [
                {"entry": {"id": "s1", "type": "KAppCommand", "appId": "x"}}]}}]}]}]})")
        << 1
        << QStringList { QStringLiteral(
                             "groups[0].items[0].entries[0].entry.subEntrys[0]: unknown app \"x\""),
                         QStringLiteral(
                             "groups[0].items[0].entries[0]: \"list\" dropped: listTooSmall") }
        << "";
    // The empty record makes the test pass a path that was never written.
    QTest::newRow("missing file") << "vexa" << QByteArray() << 2 << QStringList {}
                                  << "demohost: <file>: file not found";
    QTest::newRow("not JSON") << "vexa" << QByteArray("{\"groups\": [") << 2 << QStringList {}
                              << "demohost: <file>: malformed JSON";
    // Valid JSON, but with an array on top, so it must fail on its shape and not as malformed
    // text.
    QTest::newRow("an array, not a record") << "vexa" << QByteArray("[]") << 2 << QStringList {}
                                            << "demohost: <file>: the top level must be";
    QTest::newRow("groups not an array") << "vexa" << QByteArray(R"({"groups": {}})") << 2
                                         << QStringList {} << "record: \"groups\" must be an array";
    // A wrong type for the entry object itself makes the record unusable and gives 2, unlike a
    // wrong type for a single value inside an entry, which gives 1 further down.
    QTest::newRow("entry not an object")
        << "vexa"
        << QByteArray(R"({"groups": [{"object": {}, "items": [{"entries": [{"entry": 3}]}]}]})")
        << 2 << QStringList {} << "groups[0].items[0].entries[0]: \"entry\" must be an object";
    // Found by the scenario check of the record rather than by the record check itself; still
    // told of the user's file.
    QTest::newRow("misspelt key beside the groups")
        << "vexa" << QByteArray(R"({"groups": [], "grups": []})") << 2 << QStringList {}
        << "demohost: <file>: not a record\nunknown key \"grups\"";
    // Qt stops just past the second comma: line 3 starts at offset 16, so offset 36 is column 21.
    QTest::newRow("JSON syntax error on the third line")
        << "vexa" << QByteArray("{\n  \"groups\": [\n    {\"object\": {}},,\n  ]\n}") << 2
        << QStringList {}
        << "demohost: <file>: malformed JSON at offset 36 (line 3, column 21): illegal value";
    // Both mistakes of one entry are reported, not just the first. The text "360" counts as wrong
    // although it could be read as a number: values are not converted between types.
    QTest::newRow("a text picture width and a number caption")
        << "vexa"
        << QByteArray(R"({"config": {"maxNum": 10}, "groups": [{"object": {"groupName": "g"},
            "items": [{"object": {"name": "function", "maxNum": 10}, "entries": [
            {"entry": {"id": "a", "type": "KAppPanelCommand", "appId": "pdf2word",
                       "text": 5, "tipPicWidth": "360"}}]}]}]})")
        << 1
        << QStringList { QStringLiteral("groups[0].items[0].entries[0].entry: \"text\" takes a "
                                        "text, not the number 5"),
                         QStringLiteral("groups[0].items[0].entries[0].entry: \"tipPicWidth\" "
                                        "takes a whole number, not the text \"360\"") }
        << "";
    // 1.5 is a number and still refused, because the key takes whole numbers. The findings start
    // with "config:" since these keys belong to no group.
    QTest::newRow("a switch of the configuration as text")
        << "vexa"
        << QByteArray(R"({"config": {"maxNum": 10, "needLightUpIcon": "yes", "lightUpTimes": 1.5},
            "groups": [{"object": {"groupName": "g"}, "items": [{"object": {"name": "function",
            "maxNum": 10}, "entries": [{"entry": {"id": "a", "type": "KAppPanelCommand",
            "appId": "pdf2word"}}]}]}]})")
        << 1
        << QStringList { QStringLiteral("config: \"needLightUpIcon\" takes true or false, not "
                                        "the text \"yes\""),
                         QStringLiteral("config: \"lightUpTimes\" takes a whole number, not "
                                        "the number 1.5") }
        << "";
}

// Runs the record check once per row. The findings must match completely, so an extra line fails
// the row just as a missing one does, while their order is left open.
void TstDemoHostExplain::checkRecord()
{
    QFETCH(QString, app);
    QFETCH(QByteArray, record);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    QFETCH(QString, error);

    QString path;
    // The prefix "examples:" is 9 characters long, so mid(9) turns "examples:records/celo.json"
    // into "records/celo.json".
    if (record.startsWith("examples:"))
        path = example(record.mid(9).constData());
    else if (record.isEmpty())
        path = m_dir->filePath(QStringLiteral("missing.json"));
    else
        path = write(QStringLiteral("record.json"), record);

    // No --home: the check must build in a home of its own.
    const DemoHostRun run
        = runDemoHost({ QStringLiteral("--app"), app, QStringLiteral("--check-record"), path });
    // Shows both streams on failure, because findings go to one and fatal errors to the other.
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors + run.output));
    // Skipping empty parts drops the piece after the last line break. Without that, a record
    // without findings would give one empty line instead of an empty list.
    QStringList lines = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    output.sort();
    QCOMPARE(lines, output);
    if (!error.isEmpty())
        QVERIFY2(run.errors.contains(QString(error).replace(QStringLiteral("<file>"), path)),
                 qPrintable(run.errors));
    // the scenario the check runs is its own business
    QVERIFY2(!run.errors.contains(QStringLiteral("check.json")), qPrintable(run.errors));
}

// Explains a plain run with neither app nor record named and holds the result against the bundled
// record: each top-level entry must be accounted for, each loss must have its reason, and the
// figures in the summary must add up.
void TstDemoHostExplain::explainWritesEveryEntryOfTheDefaultRecord()
{
    // The test does not create the "out" folder, so the program has to.
    const QString file = m_dir->filePath(QStringLiteral("out/explain.json"));
    const DemoHostRun run = runDemoHost(
        QStringList { QStringLiteral("--offscreen"), QStringLiteral("--explain"), file } + home());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QJsonObject explanation = readJsonFile(file);
    const QJsonArray entries = explanation.value(QStringLiteral("entries")).toArray();

    QFile recordFile(example("records/vexa.json"));
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    const QJsonArray groups = QJsonDocument::fromJson(recordFile.readAll())
                                  .object()
                                  .value(QStringLiteral("groups"))
                                  .toArray();
    // Counts the entries from the record file itself, so the expected number follows the record
    // when entries are added or removed. Sub-entries are not counted.
    int recordEntries = 0;
    for (const QJsonValue &group : groups) {
        for (const QJsonValue item : group.toObject().value(QStringLiteral("items")).toArray())
            recordEntries += item.toObject().value(QStringLiteral("entries")).toArray().size();
    }
    int topLevel = 0;
    QStringList dropped;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // Entries with a "subEntry" key are left out of the count, as the count from the record
        // covers the top level alone.
        if (!entry.contains(QStringLiteral("subEntry")))
            ++topLevel;
        const QString outcome = entry.value(QStringLiteral("outcome")).toString();
        QVERIFY2(outcome == QLatin1String("placed") || outcome == QLatin1String("dropped")
                     || outcome == QLatin1String("setAside"),
                 qPrintable(outcome));
        // Positions start at 1. toInt() gives 0 for a missing key, so this also catches a placed
        // entry without a position.
        if (outcome == QLatin1String("placed")) {
            QVERIFY(!entry.value(QStringLiteral("groupId")).toString().isEmpty());
            QVERIFY(entry.value(QStringLiteral("position")).toInt() >= 1);
        }
        if (outcome == QLatin1String("dropped"))
            dropped.append(entry.value(QStringLiteral("id")).toString() + QLatin1Char(':')
                           + entry.value(QStringLiteral("reason")).toString());
    }
    QCOMPARE(topLevel, recordEntries);
    // The list is compared unsorted, so the losses must come in this order. rec_signature is a
    // sub-entry, which shows that losses inside a list are explained too. The parentheses keep the
    // commas of the list from splitting the macro's arguments.
    QCOMPARE(dropped,
             (QStringList { QStringLiteral("rec_retired:unknownApp"),
                            QStringLiteral("rec_signature:listFull"),
                            QStringLiteral("rec_filtered:filtered") }));
    const QJsonObject summary = explanation.value(QStringLiteral("summary")).toObject();
    // With an absent summary all three values would read as 0 and the sum would hold; the check
    // for a positive shownCount below rules that out.
    QCOMPARE(summary.value(QStringLiteral("budget")).toInt(),
             summary.value(QStringLiteral("budgetUsed")).toInt()
                 + summary.value(QStringLiteral("budgetLeft")).toInt());
    QVERIFY(summary.value(QStringLiteral("shownCount")).toInt() > 0);
    // The default of true makes a missing key fail, where a plain toBool() would give false and
    // pass.
    QCOMPARE(summary.value(QStringLiteral("tabClosed")).toBool(true), false);
}

// With "-" as the file name the explanation goes to standard output as a table instead of JSON.
void TstDemoHostExplain::explainAsATable()
{
    const DemoHostRun run
        = runDemoHost(QStringList { QStringLiteral("--offscreen"), QStringLiteral("--explain"),
                                    QStringLiteral("-") }
                      + home());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QStringList lines = run.output.split(QLatin1Char('\n'));
    QVERIFY(lines.first().startsWith(QStringLiteral("entry ")));
    // The columns line up: every entry row has its id where the header has "id".
    const int idColumn = lines.first().indexOf(QStringLiteral("id "));
    // QStringList::indexOf wants the expression to match a whole line, hence the ".*" at its end.
    // If no line matches, the index is -1 and value() gives an empty string, so the next
    // comparison fails instead of the test crashing.
    const QString retired = lines.value(lines.indexOf(
        QRegularExpression(QStringLiteral("^groups\\[0\\]\\.items\\[0\\]\\.entries\\[3\\] .*"))));
    // "rec_retired" has 11 characters; the twelfth must be the space that ends the id column,
    // which shows that the id is neither cut nor shifted.
    QCOMPARE(retired.mid(idColumn, 12), QStringLiteral("rec_retired "));
    QVERIFY(retired.trimmed().endsWith(QStringLiteral("dropped   unknownApp")));
    QVERIFY(lines.contains(QStringLiteral("presetsStoodIn: false")));
}

// Uses a record small enough to work out by hand: its item has room for one app and holds two. k1
// takes the place, and k2, with a weight of 1 and 0 left, must be dropped for the budget.
void TstDemoHostExplain::explainStep()
{
    // The returned path is not needed, as the scenario names the record relative to its own
    // folder.
    write(QStringLiteral("record.json"), R"({"config": {"maxNum": 10}, "groups": [
        {"object": {"groupName": "g"}, "items": [{"object": {"name": "app", "maxNum": 1},
        "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "pdf2word"}},
                    {"entry": {"id": "k2", "type": "KAppCommand", "appId": "docTranslate"}}]}]}]})");
    // The example path is pasted into the JSON text without escaping, so the source folder must
    // not contain quotes or backslashes. The explain step has to come after the detection, since
    // it reports on a build.
    const QString scenario = write(QStringLiteral("scenario.json"),
                                   R"({
        "appsFile": ")" + example("apps.json").toUtf8()
                                       + R"(", "steps": [
        {"do": "openDocument", "id": "d", "recordFile": "record.json"},
        {"do": "detectRecommendation", "id": "d"},
        {"do": "explain", "file": "explain.json"}]})");
    const DemoHostRun run = runDemoHost(
        QStringList { QStringLiteral("--offscreen"), QStringLiteral("--scenario"), scenario }
        + home());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QJsonArray entries = readJsonFile(m_dir->filePath(QStringLiteral("explain.json")))
                                   .value(QStringLiteral("entries"))
                                   .toArray();
    // Two entries are expected although one is shown: the dropped one has to stay in the
    // explanation.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).toObject().value(QStringLiteral("outcome")).toString(),
             QStringLiteral("placed"));
    const QJsonObject trimmed = entries.at(1).toObject();
    QCOMPARE(trimmed.value(QStringLiteral("reason")).toString(), QStringLiteral("budget"));
    QCOMPARE(trimmed.value(QStringLiteral("weight")).toInt(), 1);
    QCOMPARE(trimmed.value(QStringLiteral("budgetLeft")).toInt(), 0);
}

// The two rows differ only in whether the scenario ends with an explain step.
void TstDemoHostExplain::noExplanationUnlessAsked_data()
{
    QTest::addColumn<bool>("explainStep");
    QTest::addColumn<bool>("explained");
    QTest::newRow("a dump alone") << false << false;
    QTest::newRow("with an explain step") << true << true;
}

// The tab dump shows every dynamic property of the tab command, the explanation among them.
void TstDemoHostExplain::noExplanationUnlessAsked()
{
    QFETCH(bool, explainStep);
    QFETCH(bool, explained);
    // The text starts with a comma so that it can follow the last step directly; left empty, it
    // keeps the array valid. The step comes after the dump, yet the dump is expected to hold the
    // explanation already, so the program must take note of the step before it reaches it.
    const QByteArray explain
        = explainStep ? QByteArray(R"(, {"do": "explain", "file": "explain.json"})") : QByteArray();
    const QString scenario
        = write(QStringLiteral("scenario.json"),
                R"({"appsFile": ")" + example("apps.json").toUtf8() + R"(", "steps": [
        {"do": "openDocument", "id": "d", "recordFile": ")"
                    + example("records/vexa.json").toUtf8() + R"("},
        {"do": "detectRecommendation", "id": "d"},
        {"do": "dumpTab", "file": "dump.json"})"
                    + explain + "]}");
    const DemoHostRun run = runDemoHost(
        QStringList { QStringLiteral("--offscreen"), QStringLiteral("--scenario"), scenario }
        + home());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QFile dump(m_dir->filePath(QStringLiteral("dump.json")));
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    // Makes sure that the dump really holds the tab command. Otherwise an empty dump would pass
    // the row that expects no explanation.
    QVERIFY(text.contains("KRbAppRecommendCmd"));
    QCOMPARE(text.contains("\"buildExplanation\""), explained);
}

// Uses the record whose own entries all fail in the check above, together with a setting that
// supplies a recently used app. The recent app alone does not count as content, so the presets
// must step in, with "nothingElseShown" as the reason.
void TstDemoHostExplain::presetsStandInWhenOnlyRecentAppsShow()
{
    const QString scenario = write(QStringLiteral("scenario.json"),
                                   R"({
        "appsFile": ")" + example("apps.json").toUtf8()
                                       + R"(",
        "settings": {"kappcenter/apprecord/default/ocrText": "2026-12-20T09:00:00"},
        "steps": [
        {"do": "openDocument", "id": "d", "recordFile": ")"
                                       + example("records/preset-fallback.json").toUtf8() + R"("},
        {"do": "detectRecommendation", "id": "d"},
        {"do": "explain", "file": "explain.json"}]})");
    const DemoHostRun run = runDemoHost(
        QStringList { QStringLiteral("--offscreen"), QStringLiteral("--scenario"), scenario }
        + home());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QJsonObject explanation = readJsonFile(m_dir->filePath(QStringLiteral("explain.json")));
    const QJsonObject summary = explanation.value(QStringLiteral("summary")).toObject();
    // A missing key reads as false here, so the comparison fails if the summary is absent.
    QCOMPARE(summary.value(QStringLiteral("presetsStoodIn")).toBool(), true);
    QCOMPARE(summary.value(QStringLiteral("presetReason")).toString(),
             QStringLiteral("nothingElseShown"));
    QCOMPARE(summary.value(QStringLiteral("recentlyPosition")).toInt(), 0);
    // Collects the presets that were really placed. A preset that is listed but dropped does not
    // count.
    QStringList presets;
    for (const QJsonValue value : explanation.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("groupName")).toString() == QLatin1String("default_preset")
            && entry.value(QStringLiteral("outcome")).toString() == QLatin1String("placed"))
            presets.append(entry.value(QStringLiteral("id")).toString());
    }
    // Prints the whole explanation on failure, as the reason for each missing preset is found
    // there.
    QVERIFY2(!presets.isEmpty(), QJsonDocument(explanation).toJson().constData());
}

QTEST_GUILESS_MAIN(TstDemoHostExplain)
#include "tst_demohostexplain.moc"
