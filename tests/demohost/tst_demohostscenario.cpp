// Scenario files are checked completely before the demo host runs anything; every rejection
// names the file and the problem.
#include "kdemohost.h"
#include "kdemojsonfile.h"
#include "kdemorecordshape.h"
#include "kdemoscenario.h"
#include "kdemotabdumper.h"

#include <corva/klistcommand.h>
#include <corva/ktriggercommand.h>

#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// Covers the parts of the demo host that work without a running suite: loading scenarios, checking
// record shapes, substituting the picture server and dumping commands. Most checks are data
// driven, with a _data function supplying the rows for the test of the same name.
class TstDemoHostScenario : public QObject
{
    Q_OBJECT
private slots:
    void rejectsBadScenario_data();
    void rejectsBadScenario();
    void checksTheShapeOfRecords_data();
    void checksTheShapeOfRecords();
    void bundledRecordsHaveTheirShape_data();
    void bundledRecordsHaveTheirShape();
    void readsHostFactsAndSteps();
    void defaultScenarioOpensTheAppsExample();
    void substitutesThePictureServerInStringsOnly();
    void dumpShowsCommandsInOrder();
    void propertyValuesBecomeJson_data();
    void propertyValuesBecomeJson();

private:
    QString write(const QString &name, const QByteArray &text);
    // Holds every fixture of the run. Files stay between rows, and a later write under the same
    // name replaces the earlier one.
    QTemporaryDir m_dir;
};

// Returns the full path for load(). A fixture that cannot be opened aborts the whole run, so that
// it is not mistaken for a scenario being rejected. The file is closed on return and can be read
// at once.
QString TstDemoHostScenario::write(const QString &name, const QByteArray &text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    file.write(text);
    return path;
}

void TstDemoHostScenario::rejectsBadScenario_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<QString>("fileInMessage");
    QTest::addColumn<QString>("problem");

    const QString scenario = QStringLiteral("scenario.json");
    QTest::newRow("malformed JSON")
        << QByteArray("{\"steps\": [") << scenario << QStringLiteral("malformed JSON");
    QTest::newRow("top level is an array")
        << QByteArray("[]") << scenario << QStringLiteral("must be a JSON object");
    QTest::newRow("no steps") << QByteArray("{}") << scenario
                              << QStringLiteral("\"steps\" is missing");
    QTest::newRow("unknown root key") << QByteArray("{\"steps\": [], \"stpes\": []}") << scenario
                                      << QStringLiteral("unknown key \"stpes\"");
    QTest::newRow("step is not an object") << QByteArray("{\"steps\": [42]}") << scenario
                                           << QStringLiteral("step 1 must be an object");
    QTest::newRow("step without do") << QByteArray("{\"steps\": [{\"id\": \"d1\"}]}") << scenario
                                     << QStringLiteral("step 1 has no \"do\"");
    QTest::newRow("unknown step") << QByteArray(
        "{\"steps\": [{\"do\": \"openWindow\"}, {\"do\": \"fly\"}]}")
                                  << scenario << QStringLiteral("step 2: unknown step \"fly\"");
    QTest::newRow("missing argument")
        << QByteArray("{\"steps\": [{\"do\": \"trigger\"}]}") << scenario
        << QStringLiteral("step 1 (trigger): \"command\" is missing");
    QTest::newRow("argument of wrong type")
        << QByteArray("{\"steps\": [{\"do\": \"setSkin\", \"dark\": \"yes\"}]}") << scenario
        << QStringLiteral("\"dark\" must be true or false");
    QTest::newRow("misspelt argument")
        << QByteArray("{\"steps\": [{\"do\": \"hover\", \"command\": \"a\", \"comand\": \"b\"}]}")
        << scenario << QStringLiteral("unknown key \"comand\"");
    QTest::newRow("record and record file")
        << QByteArray("{\"steps\": [{\"do\": \"openDocument\", \"id\": \"d\", \"record\": {}, "
                      "\"recordFile\": \"r.json\"}]}")
        << scenario << QStringLiteral("exactly one of \"record\" and \"recordFile\"");
    QTest::newRow("missing record file")
        << QByteArray("{\"steps\": [{\"do\": \"openDocument\", \"id\": \"d\", \"recordFile\": "
                      "\"nothere.json\"}]}")
        << QStringLiteral("nothere.json") << QStringLiteral("file not found");
    QTest::newRow("malformed record file") << QByteArray(
        "{\"steps\": [{\"do\": \"openDocument\", \"id\": \"d\", \"recordFile\": \"broken.json\"}]}")
                                           << QStringLiteral("broken.json")
                                           << QStringLiteral("malformed JSON");
    QTest::newRow("document opened twice")
        << QByteArray("{\"steps\": [{\"do\": \"openDocument\", \"id\": \"d\", \"record\": {}},"
                      " {\"do\": \"openDocument\", \"id\": \"d\", \"record\": {}}]}")
        << scenario << QStringLiteral("document \"d\" is already open");
    QTest::newRow("document never opened")
        << QByteArray("{\"steps\": [{\"do\": \"detectRecommendation\", \"id\": \"d9\"}]}")
        << scenario << QStringLiteral("no document \"d9\" was opened before");
    QTest::newRow("host message without name")
        << QByteArray("{\"steps\": [{\"do\": \"sendMessage\"}]}") << scenario
        << QStringLiteral("step 1 (sendMessage): \"name\" is missing");
    QTest::newRow("host message named by a number")
        << QByteArray("{\"steps\": [{\"do\": \"sendMessage\", \"name\": 99}]}") << scenario
        << QStringLiteral("step 1 (sendMessage): \"name\" must be a string");
    QTest::newRow("host message named by null")
        << QByteArray("{\"steps\": [{\"do\": \"sendMessage\", \"name\": null}]}") << scenario
        << QStringLiteral("step 1 (sendMessage): \"name\" must be a string");
    QTest::newRow("wait too long")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 600000}]}") << scenario
        << QStringLiteral("\"ms\" must lie between 0 and 60000");
    QTest::newRow("window resized to nothing")
        << QByteArray("{\"steps\": [{\"do\": \"resizeWindow\", \"width\": 0, \"height\": 560}]}")
        << scenario << QStringLiteral("\"width\" must be a whole number from 100 to 20000");
    QTest::newRow("window resized by a fraction")
        << QByteArray(
               "{\"steps\": [{\"do\": \"resizeWindow\", \"width\": 1000, \"height\": 560.5}]}")
        << scenario << QStringLiteral("\"height\" must be a whole number from 100 to 20000");
    QTest::newRow("window resized without a height")
        << QByteArray("{\"steps\": [{\"do\": \"resizeWindow\", \"width\": 1000}]}") << scenario
        << QStringLiteral("\"height\"");
    QTest::newRow("wait until settled and a tooltip state")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"settled\": true, "
                      "\"until\": {\"visible\": true}}]}")
        << scenario
        << QStringLiteral("step 1 (wait): \"until\" and \"settled\" do not go together");
    QTest::newRow("wait settled as a text")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"settled\": \"yes\"}]}")
        << scenario << QStringLiteral("\"settled\"");
    QTest::newRow("wait until an unknown placeholder")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": "
                      "{\"placeholder\": \"spinner\"}}]}")
        << scenario
        << QStringLiteral("\"placeholder\" must be null or one of loading, unavailable");
    QTest::newRow("wait until nothing")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": {}}]}") << scenario
        << QStringLiteral("step 1 (wait): \"until\" names nothing to wait for");
    QTest::newRow("wait until an unknown tooltip key")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": "
                      "{\"shown\": true}}]}")
        << scenario << QStringLiteral("\"until\": unknown key \"shown\"");
    QTest::newRow("wait until a picture state that does not exist")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": "
                      "{\"picture\": \"moving\"}}]}")
        << scenario << QStringLiteral("\"picture\" must be null or one of placeholder, still");
    QTest::newRow("wait until visible as text")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": "
                      "{\"visible\": \"yes\"}}]}")
        << scenario << QStringLiteral("\"visible\" must be true or false");
    QTest::newRow("wait until an empty command id")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": "
                      "{\"command\": \"\"}}]}")
        << scenario << QStringLiteral("\"command\" must be a command id or null");
    QTest::newRow("wait until a condition that is no object")
        << QByteArray("{\"steps\": [{\"do\": \"wait\", \"ms\": 100, \"until\": true}]}") << scenario
        << QStringLiteral("\"until\" must be an object");
    QTest::newRow("screenshot clip without a height")
        << QByteArray("{\"steps\": [{\"do\": \"screenshot\", \"file\": \"a.png\", \"clip\": "
                      "{\"x\": 0, \"y\": 0, \"width\": 10}}]}")
        << scenario << QStringLiteral("\"clip\": \"height\" must be a whole number from 1");
    QTest::newRow("screenshot clip with a negative corner")
        << QByteArray("{\"steps\": [{\"do\": \"screenshot\", \"file\": \"a.png\", \"clip\": "
                      "{\"x\": -1, \"y\": 0, \"width\": 10, \"height\": 10}}]}")
        << scenario << QStringLiteral("\"clip\": \"x\" must be a whole number from 0");
    QTest::newRow("screenshot clip with a fraction")
        << QByteArray("{\"steps\": [{\"do\": \"screenshot\", \"file\": \"a.png\", \"clip\": "
                      "{\"x\": 0, \"y\": 0, \"width\": 10.5, \"height\": 10}}]}")
        << scenario << QStringLiteral("\"clip\": \"width\" must be a whole number");
    QTest::newRow("screenshot clip with an unknown key")
        << QByteArray("{\"steps\": [{\"do\": \"screenshot\", \"file\": \"a.png\", \"clip\": "
                      "{\"left\": 0}}]}")
        << scenario << QStringLiteral("\"clip\": unknown key \"left\"");
    QTest::newRow("app name with a path") << QByteArray("{\"app\": \"../vexa\", \"steps\": []}")
                                          << scenario << QStringLiteral("plain application name");
    QTest::newRow("missing catalog file")
        << QByteArray("{\"appsFile\": \"noapps.json\", \"steps\": []}")
        << QStringLiteral("noapps.json") << QStringLiteral("file not found");
    QTest::newRow("app without id")
        << QByteArray("{\"apps\": [{\"name\": \"x\"}], \"steps\": []}") << scenario
        << QStringLiteral("app 1 must be an object with a non-empty \"id\"");
    QTest::newRow("switch that is not a bool") << QByteArray(
        "{\"switches\": {\"kappcenter_scene\": {\"type.scene_recommend\": 1}}, \"steps\": []}")
                                               << scenario
                                               << QStringLiteral(
                                                      "switches of type \"kappcenter_scene\"");
}

void TstDemoHostScenario::rejectsBadScenario()
{
    QFETCH(QByteArray, scenario);
    QFETCH(QString, fileInMessage);
    QFETCH(QString, problem);
    // Written for every row, though only the row for a malformed record file refers to it.
    write(QStringLiteral("broken.json"), "{\"config\": ");
    const QString path = write(QStringLiteral("scenario.json"), scenario);
    KDemoScenario parsed;
    QString error;
    QVERIFY(!parsed.load(path, &error));
    // The whole path is looked for, not just the file name, so a message that names the file
    // without its folder fails.
    QVERIFY2(error.contains(m_dir.filePath(fileInMessage)), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
}

void TstDemoHostScenario::readsHostFactsAndSteps()
{
    // The two files referred to by the scenario lie beside it and are named there without a
    // folder, so loading also depends on relative names being resolved.
    write(QStringLiteral("writer.json"), "{\"config\": {\"maxNum\": 3}, \"groups\": []}");
    write(QStringLiteral("apps.json"), "[{\"id\": \"a1\", \"name\": \"App one\"}]");
    const QString path = write(QStringLiteral("facts.json"), R"({
        "app": "celo", "appsFile": "apps.json", "user": null, "account": {"userId": "u"},
        "switches": {"kappcenter_scene": {"type.scene_recommend": false}},
        "settings": {"kappcenter/celo/appRecommendEnabled": true}, "independentMode": true,
        "version": "12.1", "contentServiceReady": false,
        "steps": [{"do": "openDocument", "id": "d1", "recordFile": "writer.json"},
                  {"do": "detectRecommendation", "id": "d1"}, {"do": "quit"}]})");
    KDemoScenario scenario;
    QString error;
    QVERIFY2(scenario.load(path, &error), qPrintable(error));
    QCOMPARE(scenario.app(), QStringLiteral("celo"));
    QCOMPARE(scenario.apps().size(), 1);
    // A fact given as null is kept apart from one that has a value: "user" is null here, while
    // "account" and "switches" hold objects.
    QVERIFY(scenario.userIsNull());
    QVERIFY(!scenario.accountIsNull());
    QVERIFY(scenario.hasAccount());
    QVERIFY(!scenario.switchesIsNull());
    // The flag is checked for being present as well as for its value, since a bare false could not
    // tell "not given" from "given as false".
    QVERIFY(scenario.hasIndependentMode() && scenario.independentMode());
    QCOMPARE(scenario.version(), QStringLiteral("12.1"));
    QVERIFY(!scenario.contentServiceReady());
    QCOMPARE(scenario.steps().size(), 3);
    QCOMPARE(scenario.steps().at(1).name, QStringLiteral("detectRecommendation"));
    // Records are looked up by the index of the step that opens them, not by document id. Here
    // openDocument is step 0; in the default scenario it is step 1, hence record(1) there. Reading
    // 3 back proves that writer.json was loaded together with the scenario.
    QCOMPARE(scenario.record(0)
                 .value(QStringLiteral("config"))
                 .toObject()
                 .value(QStringLiteral("maxNum"))
                 .toInt(),
             3);
    // True here because the steps end with "quit". The default scenario has no such step at its
    // end and reports false.
    QVERIFY(scenario.quitsAtEnd());
}

void TstDemoHostScenario::defaultScenarioOpensTheAppsExample()
{
    KDemoScenario scenario;
    QString error;
    QVERIFY2(scenario.loadDefault(QStringLiteral(ER_SOURCE_DIR "/examples"),
                                  QStringLiteral("slidu"), &error),
             qPrintable(error));
    QVERIFY(!scenario.quitsAtEnd());
    // A lower bound only, so the bundled catalog can grow without breaking the test.
    QVERIFY(scenario.apps().size() > 20);
    QCOMPARE(scenario.steps().size(), 3);
    QCOMPARE(scenario.steps().at(1).name, QStringLiteral("openDocument"));
    // The step keeps the file name as written, relative to the examples folder, while record(1)
    // below gives the content already loaded from it.
    QCOMPARE(scenario.steps().at(1).args.value(QStringLiteral("recordFile")).toString(),
             QStringLiteral("records/slidu.json"));
    QVERIFY(!scenario.record(1).value(QStringLiteral("groups")).toArray().isEmpty());
    QCOMPARE(scenario.steps().at(2).name, QStringLiteral("detectRecommendation"));
}

void TstDemoHostScenario::substitutesThePictureServerInStringsOnly()
{
    // Substitution needs no application object, so the host can be built with a null one.
    KDemoHost host(nullptr);
    host.setPictureServerUrl(QStringLiteral("http://127.0.0.1:1234"));
    // The placeholder stands in an object value, in an array element and in a key, at different
    // depths, with numbers next to it. Only the string values may change.
    const QJsonObject record = QJsonDocument::fromJson(R"({
        "config": {"feedbackUrl": "${pictureServer}/feedback.html", "maxNum": 4},
        "groups": [{"object": {"groupName": "g"}, "items": [{"object": {"name": "function"},
        "entries": [{"entry": {"tipPicName": "${pictureServer}/a.png", "${pictureServer}": true,
                               "list": ["${pictureServer}/b.gif", 7]}}]}]}]})")
                                   .object();
    const QJsonObject out = host.substitute(record);
    QCOMPARE(out.value(QStringLiteral("config"))
                 .toObject()
                 .value(QStringLiteral("feedbackUrl"))
                 .toString(),
             QStringLiteral("http://127.0.0.1:1234/feedback.html"));
    const QJsonObject entry = out.value(QStringLiteral("groups"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("items"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("entries"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("entry"))
                                  .toObject();
    QCOMPARE(entry.value(QStringLiteral("list")).toArray().at(0).toString(),
             QStringLiteral("http://127.0.0.1:1234/b.gif"));
    // toInt() gives 0 for anything that is no number, so 7 shows the element was neither dropped
    // nor turned into text.
    QCOMPARE(entry.value(QStringLiteral("list")).toArray().at(1).toInt(), 7);
    // keys are names, not addresses
    QVERIFY(entry.contains(QStringLiteral("${pictureServer}")));
    QCOMPARE(out.value(QStringLiteral("config")).toObject().value(QStringLiteral("maxNum")).toInt(),
             4);
}

void TstDemoHostScenario::dumpShowsCommandsInOrder()
{
    KListCommand group(nullptr, nullptr);
    group.setProperty("id", QStringLiteral("RB_AppRecommendGroupCmd_tools"));
    KTriggerCommand button(nullptr, nullptr);
    button.setText(QStringLiteral("Insert Picture"));
    button.setProperty("id", QStringLiteral("rec_insert_picture"));
    button.setProperty("type", QStringLiteral("KAppPanelWrapperCommand"));
    button.setProperty(
        "targetCmd", QJsonObject { { QStringLiteral("id"), QStringLiteral("CT_InsertPicture") } });
    button.setProperty("maxShowCount", QStringLiteral("3"));
    button.setEnabled(false);
    KListCommand inner(nullptr, nullptr);
    inner.setProperty("id", QStringLiteral("rec_two_rows"));
    inner.setVisible(false);
    group.append(&button);
    group.appendSeparator();
    group.append(&inner);

    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "class": "KListCommand", "id": "RB_AppRecommendGroupCmd_tools", "type": "", "text": "",
        "visible": true, "enabled": true,
        "properties": {"id": "RB_AppRecommendGroupCmd_tools"}, "accessible": null,
        "geometry": null, "inView": false, "iconGeometry": null, "textFits": null,
        "children": [
            {"class": "KTriggerCommand", "id": "rec_insert_picture", "type": "KAppPanelWrapperCommand",
             "text": "Insert Picture", "visible": true, "enabled": false,
             "properties": {"id": "rec_insert_picture", "maxShowCount": "3",
                            "targetCmd": {"id": "CT_InsertPicture"}, "type": "KAppPanelWrapperCommand"},
             "accessible": null, "geometry": null, "inView": false, "iconGeometry": null,
             "textFits": null, "children": []},
            {"separator": true},
            {"class": "KListCommand", "id": "rec_two_rows", "type": "", "text": "", "visible": false,
             "enabled": true, "properties": {"id": "rec_two_rows"}, "accessible": null,
             "geometry": null, "inView": false, "iconGeometry": null, "textFits": null,
             "children": []}
        ]})")
                                     .object();
    QCOMPARE(KDemoTabDumper::dumpCommand(&group).toObject(), expected);
}

// Covers the conversion the dump needs for property values, one row for each kind of value.
void TstDemoHostScenario::propertyValuesBecomeJson_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QJsonValue>("expected");
    const QJsonObject object { { QStringLiteral("id"), QStringLiteral("CT_Paste") } };
    QTest::newRow("json object") << QVariant::fromValue(object) << QJsonValue(object);
    QTest::newRow("json array") << QVariant::fromValue(QJsonArray { 1, QStringLiteral("a") })
                                << QJsonValue(QJsonArray { 1, QStringLiteral("a") });
    // The list inside the map has to be converted too, so containers are followed to the inner
    // values: {a: [true, 2]}.
    QTest::newRow("nested map")
        << QVariant(QVariantMap { { QStringLiteral("a"), QVariantList { true, 2 } } })
        << QJsonValue(QJsonObject { { QStringLiteral("a"), QJsonArray { true, 2 } } });
    QTest::newRow("string list")
        << QVariant(QStringList { QStringLiteral("x"), QStringLiteral("y") })
        << QJsonValue(QJsonArray { QStringLiteral("x"), QStringLiteral("y") });
    // JSON has a single number type; the row makes sure an integer stays a number and is not
    // written as text.
    QTest::newRow("integer") << QVariant(1000140) << QJsonValue(1000140);
    QTest::newRow("double") << QVariant(2.5) << QJsonValue(2.5);
    QTest::newRow("bool") << QVariant(true) << QJsonValue(true);
    QTest::newRow("text") << QVariant(QStringLiteral("word_recommend_function"))
                          << QJsonValue(QStringLiteral("word_recommend_function"));
    // QSize has no conversion to a string, so the type name in angle brackets takes its place and
    // the property still shows up in the dump.
    QTest::newRow("value without text")
        << QVariant(QSize(3, 4)) << QJsonValue(QStringLiteral("<QSize>"));
    // An invalid variant becomes JSON null, which is what a default QJsonValue holds.
    QTest::newRow("invalid") << QVariant() << QJsonValue();
}

void TstDemoHostScenario::propertyValuesBecomeJson()
{
    QFETCH(QVariant, value);
    QFETCH(QJsonValue, expected);
    QCOMPARE(KDemoTabDumper::toJson(value), expected);
}

void TstDemoHostScenario::checksTheShapeOfRecords_data()
{
    QTest::addColumn<QByteArray>("record");
    // empty when the record is to be accepted
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty record") << QByteArray("{}") << QString();
    QTest::newRow("entries the add-in drops are its to judge")
        << QByteArray(R"({"config": {}, "groups": [{"object": {"groupName": "g"}, "items":
               [{"object": {"name": "i"}, "entries": [{"entry": {"id": "x"}}, {"entry": {}}]}]}]})")
        << QString();
    QTest::newRow("config not an object")
        << QByteArray(R"({"config": 3})") << QStringLiteral("\"config\" must be an object");
    QTest::newRow("misspelt groups")
        << QByteArray(R"({"config": {}, "group": []})") << QStringLiteral("unknown key \"group\"");
    QTest::newRow("group not an object")
        << QByteArray(R"({"groups": [[]]})") << QStringLiteral("groups[0]: must be an object");
    QTest::newRow("items not an array")
        << QByteArray(R"({"groups": [{"object": {}}, {"items": {}}]})")
        << QStringLiteral("groups[1]: \"items\" must be an array");
    QTest::newRow("entries not an array")
        << QByteArray(R"({"groups": [{"items": [{"entries": {"entry": {}}}]}]})")
        << QStringLiteral("groups[0].items[0]: \"entries\" must be an array");
    QTest::newRow("entry without its wrapper")
        << QByteArray(R"({"groups": [{"items": [{"entries": [{"entry": {}}, {"id": "x"}]}]}]})")
        << QStringLiteral("groups[0].items[0].entries[1]: must be {\"entry\": {...}}");
    QTest::newRow("key beside the entry")
        << QByteArray(R"({"groups": [{"items": [{"entries": [{"entry": {}, "type": "x"}]}]}]})")
        << QStringLiteral("groups[0].items[0].entries[0]: unknown key \"type\"");
}

void TstDemoHostScenario::checksTheShapeOfRecords()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, problem);
    QString found;
    const bool accepted = KDemoRecordShape::check(QJsonDocument::fromJson(record).object(), &found);
    // An empty "problem" column stands for acceptance. The next line then also demands that
    // check() leaves the message empty when it accepts.
    QCOMPARE(accepted, problem.isEmpty());
    QCOMPARE(found, problem);
}

void TstDemoHostScenario::bundledRecordsHaveTheirShape_data()
{
    QTest::addColumn<QString>("path");
    const QDir records(QStringLiteral(ER_SOURCE_DIR "/examples/records"));
    // The rows come from the folder itself, so a record added to the examples is checked without a
    // change here, and a failure carries its file name.
    for (const QString &name : records.entryList({ QStringLiteral("*.json") }, QDir::Files))
        QTest::newRow(qPrintable(name)) << records.filePath(name);
}

void TstDemoHostScenario::bundledRecordsHaveTheirShape()
{
    QFETCH(QString, path);
    QJsonObject record;
    QString problem;
    // Reading and shape are checked separately, and each failure prints its own problem text. A
    // file that cannot be read never reaches the shape check.
    QVERIFY2(KDemoJsonFile::readObject(path, &record, &problem), qPrintable(problem));
    QVERIFY2(KDemoRecordShape::check(record, &problem), qPrintable(problem));
}

// Qt's ordinary main function is enough here, because nothing in this test loads the add-in or
// needs a KxApplication.
QTEST_MAIN(TstDemoHostScenario)
#include "tst_demohostscenario.moc"
