/*
 * Tests how the recommendation record is read from JSON and written back. A record holds a config
 * object and a list of groups, each with its own object and items, and each item with an object
 * and entries. The tests follow it through JSON objects, JSON text and QVariant and compare whole
 * records. They also fix the two ways of handling bad input: parts of the wrong type are read as
 * empty, while text that is no JSON object is rejected as a whole.
 */
#include <corva/krbapprecommendinfo.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {
// Text that is not a JSON object gives an empty object without any error, so the literals passed
// in must be well formed.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Besides filled parts the record has an item with nothing in it and a group without items, so
// that the round trip also shows that empty parts are kept and not dropped.
KRbAppRecommendInfo sampleRecord()
{
    KRbAppRecommendInfo info;
    info.config = parse(R"({"maxNum": 8, "enableAutoSelectRibbon": true,
                            "recentlyConfig": {"enable": ["vexa"], "maxShowCount": 3}})");
    KRbAppRecommendInfo::Item item;
    item.object = parse(R"({"name": "function", "maxNum": 4})");
    item.entries.append(parse(R"({"entry": {"id": "a1", "type": "KAppPanelCommand"}})"));
    item.entries.append(parse(R"({"entry": {"id": "a2", "type": "command", "appId": "x"}})"));
    KRbAppRecommendInfo::Group group;
    group.object = parse(R"({"groupName": "tools"})");
    group.items.append(item);
    group.items.append(KRbAppRecommendInfo::Item());
    info.groups.append(group);
    KRbAppRecommendInfo::Group recent;
    recent.object = parse(R"({"groupName": "recently"})");
    info.groups.append(recent);
    return info;
}
} // namespace

class TstKRbAppRecommendInfo : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip()
    {
        const KRbAppRecommendInfo info = sampleRecord();
        // Goes through the object form first; the same record is then sent through the text form
        // below, and both must equal the original.
        const KRbAppRecommendInfo back = KRbAppRecommendInfo::fromJson(info.toJson());
        QCOMPARE(back, info);
        QCOMPARE(back.groups.size(), 2);
        QCOMPARE(back.groups.at(0)
                     .items.at(0)
                     .entries.at(1)
                     .value(QLatin1String("entry"))
                     .toObject()
                     .value(QLatin1String("appId"))
                     .toString(),
                 QStringLiteral("x"));

        KRbAppRecommendInfo fromText;
        QString message;
        QVERIFY2(KRbAppRecommendInfo::fromJsonText(info.toJsonText(), &fromText, &message),
                 qPrintable(message));
        QCOMPARE(fromText, info);
    }

    void fileForm()
    {
        // The record-file form as authors write it.
        const QByteArray text = R"({"config": {"maxNum": 5},
            "groups": [{"object": {"groupName": "g1"},
                        "items": [{"object": {"name": "category", "maxNum": 2},
                                   "entries": [{"entry": {"id": "e1", "type": "KAppCommand"}},
                                               {"entry": {"id": "e2", "type": "KAppCommand"}}]}]}]})";
        KRbAppRecommendInfo info;
        QVERIFY(KRbAppRecommendInfo::fromJsonText(text, &info));
        QCOMPARE(info.config.value(QLatin1String("maxNum")).toInt(), 5);
        QCOMPARE(info.groups.size(), 1);
        QCOMPARE(info.groups.at(0).object.value(QLatin1String("groupName")).toString(),
                 QStringLiteral("g1"));
        QCOMPARE(info.groups.at(0).items.size(), 1);
        const KRbAppRecommendInfo::Item &item = info.groups.at(0).items.at(0);
        QCOMPARE(item.object.value(QLatin1String("name")).toString(), QStringLiteral("category"));
        QCOMPARE(item.entries.size(), 2);
        QCOMPARE(
            item.entries.at(1).value(QLatin1String("entry")).toObject().value(QLatin1String("id")),
            QJsonValue(QStringLiteral("e2")));
    }

    // Each row gives damaged input, the number of groups that must remain and the compact JSON of
    // the record as read. Keys in the expected text are alphabetical, as QJsonObject sorts them.
    void wrongTypes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QByteArray>("expected"); // toJson of what is read

        QTest::newRow("empty object")
            << QByteArray("{}") << 0 << QByteArray(R"({"config":{},"groups":[]})");
        QTest::newRow("config is an array") << QByteArray(R"({"config": [1, 2], "groups": []})")
                                            << 0 << QByteArray(R"({"config":{},"groups":[]})");
        QTest::newRow("groups is an object")
            << QByteArray(R"({"config": {"a": 1}, "groups": {"object": {}}})") << 0
            << QByteArray(R"({"config":{"a":1},"groups":[]})");
        // The string "g" becomes an empty group instead of being skipped, so the group named "n"
        // stays at index 1 and the count is 2.
        QTest::newRow("group is a string keeps its place")
            << QByteArray(R"({"groups": ["g", {"object": {"groupName": "n"}}]})") << 2
            << QByteArray(R"({"config":{},"groups":[{"items":[],"object":{}},)"
                          R"({"items":[],"object":{"groupName":"n"}}]})");
        QTest::newRow("items is a number")
            << QByteArray(R"({"groups": [{"object": 3, "items": 7}]})") << 1
            << QByteArray(R"({"config":{},"groups":[{"items":[],"object":{}}]})");
        // The rule holds one level down too: the entries 1 and "x" become empty objects ahead of
        // the real one, which stays third, whereas an entries value that is no array at all gives
        // an empty list.
        QTest::newRow("entries wrong and entry not an object")
            << QByteArray(R"({"groups": [{"items": [{"object": null, "entries": [1, "x",)"
                          R"( {"entry": {"id": "k"}}]}, {"entries": "no"}]}]})")
            << 1
            << QByteArray(R"({"config":{},"groups":[{"items":[{"entries":[{},{},)"
                          R"({"entry":{"id":"k"}}],"object":{}},{"entries":[],"object":{}}],)"
                          R"("object":{}}]})");
    }

    void wrongTypes()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, groups);
        QFETCH(QByteArray, expected);
        KRbAppRecommendInfo info;
        // Wrong types inside a JSON object are not an error, so reading must succeed for each row.
        QVERIFY(KRbAppRecommendInfo::fromJsonText(json, &info));
        QCOMPARE(info.groups.size(), groups);
        QCOMPARE(QJsonDocument(info.toJson()).toJson(QJsonDocument::Compact), expected);
    }

    void badText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("not json") << QByteArray("{\"config\": ")
                                  << QStringLiteral("not valid JSON");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("not valid JSON");
        // Valid JSON, but its outermost value is an array, so the message differs from the one for
        // text that cannot be parsed.
        QTest::newRow("array") << QByteArray("[{}]") << QStringLiteral("not a JSON object");
    }

    // The target is filled beforehand to show that a failed read leaves it as it was, and not
    // cleared or half overwritten.
    void badText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, messagePart);
        KRbAppRecommendInfo info = sampleRecord();
        const KRbAppRecommendInfo before = info;
        QString message;
        QVERIFY(!KRbAppRecommendInfo::fromJsonText(text, &info, &message));
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        QCOMPARE(info, before);
    }

    // Needs the record type to be declared to Qt's meta-type system; without that,
    // QVariant::fromValue() does not compile.
    void travelsInVariant()
    {
        const KRbAppRecommendInfo info = sampleRecord();
        const QVariant v = QVariant::fromValue(info);
        QCOMPARE(v.value<KRbAppRecommendInfo>(), info);
    }
};

// The guiless form creates only a QCoreApplication, so the test runs without a display; a test
// using widgets here would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TstKRbAppRecommendInfo)
#include "tst_krbapprecommendinfo.moc"
