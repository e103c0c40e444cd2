/*
 * Checks how KAppPropertyParser turns a description, given as a JSON object or a variant map, into
 * properties of a QObject. The tests build a description, let parseProperties write to a new
 * target and read the outcome back through property(), so that type and value are judged where a
 * consumer would see them. The returned count of properties set is compared where entries are
 * skipped or nothing usable is passed.
 */
#include <corvalite/kapppropertyparser.h>
#include <corvalite/kcoreapplication.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestLitePropertyParser : public QObject
{
    Q_OBJECT
private slots:
    void jsonArrival_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("string") << QByteArray("\"Use Now\"") << int(QMetaType::QString)
                                << QVariant(QStringLiteral("Use Now"));
        QTest::newRow("true") << QByteArray("true") << int(QMetaType::Bool) << QVariant(true);
        QTest::newRow("whole number is int")
            << QByteArray("3") << int(QMetaType::Int) << QVariant(3);
        QTest::newRow("negative whole number")
            << QByteArray("-40") << int(QMetaType::Int) << QVariant(-40);
        // 1714550400000 is above the int limit of 2147483647 but below 2^53, so a JSON double
        // still holds it exactly and it must come out as a 64-bit integer.
        QTest::newRow("beyond int is qlonglong")
            << QByteArray("1714550400000") << int(QMetaType::LongLong)
            << QVariant(qlonglong(1714550400000));
        QTest::newRow("fraction is double")
            << QByteArray("0.5") << int(QMetaType::Double) << QVariant(0.5);
        // 1e300 is a whole number too, but no 64-bit integer can hold it, so being whole is not
        // enough to leave double.
        QTest::newRow("beyond 2^53 stays double")
            << QByteArray("1e300") << int(QMetaType::Double) << QVariant(1e300);
        // jsonArrival looks up maxNum for rows of map type, so another map row would need that
        // member as well.
        QTest::newRow("object is map")
            << QByteArray("{\"name\":\"x\",\"maxNum\":2}") << int(QMetaType::QVariantMap)
            << QVariant(QVariantMap { { QStringLiteral("name"), QStringLiteral("x") },
                                      { QStringLiteral("maxNum"), 2 } });
        QTest::newRow("array is list")
            << QByteArray("[1,\"a\",[true]]") << int(QMetaType::QVariantList)
            << QVariant(QVariantList { 1, QStringLiteral("a"), QVariantList { true } });
    }

    void jsonArrival()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        // A JSON document holds an object or an array at its top level, so a bare fragment such as
        // 3 is wrapped as {"key":3} before parsing.
        const QJsonObject entry = QJsonDocument::fromJson("{\"key\":" + json + "}").object();
        QVERIFY(!entry.isEmpty());

        // The same object is passed once as a QJsonObject and once inside a QJsonValue; both forms
        // must be unwrapped and set one property.
        for (const QVariant &description : { QVariant(entry), QVariant(QJsonValue(entry)) }) {
            QObject target;
            QCOMPARE(KAppPropertyParser(description).parseProperties(&target), 1);
            const QVariant value = target.property("key");
            // The type is compared on its own because QVariant equality converts between number
            // types: 3 and 3.0 would count as equal.
            QCOMPARE(value.userType(), type);
            QCOMPARE(value, expected);
        }
        // Nested members follow the same rules.
        if (type == QMetaType::QVariantMap) {
            QObject target;
            KAppPropertyParser(entry).parseProperties(&target);
            QCOMPARE(target.property("key").toMap().value(QStringLiteral("maxNum")).userType(),
                     int(QMetaType::Int));
        }
    }

    void nullRemovesTheProperty()
    {
        QObject target;
        // The property holds a value first, so its absence afterwards proves a removal and not
        // merely that nothing was set.
        target.setProperty("tipPicName", QStringLiteral("old.png"));
        const QJsonObject entry = QJsonDocument::fromJson("{\"tipPicName\":null}").object();
        KAppPropertyParser(entry).parseProperties(&target);
        QVERIFY(!target.property("tipPicName").isValid());
        QVERIFY(!target.dynamicPropertyNames().contains("tipPicName"));
    }

    void mapEntriesKeepTheirTypes()
    {
        QObject target;
        const QVariantMap map { { QStringLiteral("productId"), 1000140 },
                                { QStringLiteral("toFeedback"), true },
                                { QStringLiteral("when"), QDate(2024, 1, 2) },
                                { QStringLiteral("json"), QJsonValue(QJsonArray { 1, 2 }) },
                                { QString(), QStringLiteral("skipped") } };
        // Five entries go in and four are counted, because the one with an empty key is skipped.
        QCOMPARE(KAppPropertyParser(map).parseProperties(&target), 4);
        QCOMPARE(target.property("productId").userType(), int(QMetaType::Int));
        QCOMPARE(target.property("when").toDate(), QDate(2024, 1, 2));
        // A QJsonValue inside a plain map is unwrapped as well, here from a JSON array to a
        // variant list.
        QCOMPARE(target.property("json"), QVariant(QVariantList { 1, 2 }));
        QCOMPARE(target.dynamicPropertyNames().size(), 4);
    }

    void declaredPropertyIsWrittenThrough()
    {
        QObject target;
        // objectName is a declared property of QObject, so the value has to reach its setter
        // instead of becoming a dynamic property.
        KAppPropertyParser(QVariantMap { { QStringLiteral("objectName"), QStringLiteral("cmd") } })
            .parseProperties(&target);
        QCOMPARE(target.objectName(), QStringLiteral("cmd"));
    }

    void notADescription()
    {
        QObject target;
        // A variant that is neither map nor JSON object sets nothing, and a null target is
        // tolerated; both report 0.
        QCOMPARE(KAppPropertyParser(QVariant(QStringLiteral("text"))).parseProperties(&target), 0);
        QCOMPARE(
            KAppPropertyParser(QVariantMap { { QStringLiteral("a"), 1 } }).parseProperties(nullptr),
            0);
    }
};

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLitePropertyParser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litepropertyparser.moc"
