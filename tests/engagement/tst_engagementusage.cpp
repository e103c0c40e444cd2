#include "base/vezuzedorudedutils.h"
#include "engagement/krbapprecommendruledata.h"
#include "engagement/krbapprecommendusage.h"

#include <corva/kcommand.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

class TestEngagementUsage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keywordNormalisation_data();
    void keywordNormalisation();
    void reportedGroupName_data();
    void reportedGroupName();
    void ruleDataFromEntry();
    void ruleDataKeptWithoutMainRuleId();
    void ruleDataScore_data();
    void ruleDataScore();
    void reportId_data();
    void reportId();
    void cmdTypeReportName_data();
    void cmdTypeReportName();
    void postReplacesCommonFields();
    void postWithoutTelemetryIsDropped();

private:
    // Takes the event file that the posting test writes, so nothing is left behind after the run.
    QTemporaryDir m_home;
};

void TestEngagementUsage::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    // The same name that postReplacesCommonFields expects in the "from" field of an event.
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
}

void TestEngagementUsage::keywordNormalisation_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("normalised");
    // The keyword splits at "|" into "a:x", "b" and "c:y;z". The first yields "x", the second has
    // no colon and is dropped, and the third yields "y;z", whose semicolon becomes a comma because
    // ";" joins the results: "x;y,z".
    QTest::newRow("two items, one without colon") << "a:x|b|c:y;z"
                                                  << "x;y,z";
    QTest::newRow("last piece of several colons") << "a:b:c"
                                                  << "c";
    QTest::newRow("no colon at all") << "abc"
                                     << "";
    // An empty value after a colon is kept, unlike a part without a colon, so ";x" still shows
    // that there were two parts.
    QTest::newRow("empty value keeps its place") << "a:|b:x"
                                                 << ";x";
    QTest::newRow("empty keyword") << ""
                                   << "";
    QTest::newRow("empty parts dropped") << "||a:1||"
                                         << "1";
}

void TestEngagementUsage::keywordNormalisation()
{
    QFETCH(QString, keyword);
    QFETCH(QString, normalised);
    QCOMPARE(KRbAppRecommendRuleData::normaliseKeyword(keyword), normalised);
}

void TestEngagementUsage::reportedGroupName_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("reported");
    // Both 2c and 2t are put in lower case and prefixed. A name that already has the prefix is not
    // prefixed again, and other names pass unchanged.
    QTest::newRow("2C upper case") << "2C"
                                   << "vexa2c";
    QTest::newRow("2t lower case") << "2t"
                                   << "vexa2t";
    QTest::newRow("already prefixed") << "vexa2c"
                                      << "vexa2c";
    QTest::newRow("other name") << "writing"
                                << "writing";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEngagementUsage::reportedGroupName()
{
    QFETCH(QString, groupName);
    QFETCH(QString, reported);
    QCOMPARE(KRbAppRecommendRuleData::reportedGroupName(groupName), reported);
}

void TestEngagementUsage::ruleDataFromEntry()
{
    // Repeats "a" and "A" in the two lists to show that duplicates are removed, and puts a
    // semicolon inside a keyword value.
    const QJsonObject entry = QJsonDocument::fromJson(R"({
        "id": "c1", "mainRuleId": "r1", "mainRuleName": "Rule one",
        "childrenRuleId": "c-r1", "childrenRuleName": "Child", "score": 17,
        "keyword": "k:v1|x:v2;v3", "mainRuleIds": ["a", "b", "a"],
        "mainRuleNames": ["A", "A"]})")
                                  .object();
    // The last two arguments are the index and an offset, and the position is their sum: 3 + 4 =
    // 7.
    const KRbAppRecommendRuleData data = KRbAppRecommendRuleData::fromEntry(
        KRbAppRecommendRuleData(), QStringLiteral("2T"), entry, 3, 4);
    QCOMPARE(data.func, QStringLiteral("vexa2t"));
    QCOMPARE(data.index, 3);
    QCOMPARE(data.position, 7);
    QCOMPARE(data.mainRuleId, QStringLiteral("r1"));
    QCOMPARE(data.mainRuleName, QStringLiteral("Rule one"));
    QCOMPARE(data.childrenRuleId, QStringLiteral("c-r1"));
    QCOMPARE(data.childrenRuleName, QStringLiteral("Child"));
    QCOMPARE(data.score, 17);
    QCOMPARE(data.keyword, QStringLiteral("v1;v2,v3"));
    // Sorted before comparing, so the test does not fix the order in which the remaining ids are
    // returned. The names come down to a single one and need no sorting.
    QStringList ids = data.mainRuleIds;
    ids.sort();
    QCOMPARE(ids, (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    QCOMPARE(data.mainRuleNames, QStringList { QStringLiteral("A") });
}

void TestEngagementUsage::ruleDataKeptWithoutMainRuleId()
{
    const QJsonObject first { { QStringLiteral("mainRuleId"), QStringLiteral("r1") },
                              { QStringLiteral("score"), 5 } };
    // Has a score and a keyword but no mainRuleId, which is the field that decides whether the
    // rule part of an entry is used.
    const QJsonObject second { { QStringLiteral("score"), 99 },
                               { QStringLiteral("keyword"), QStringLiteral("a:b") } };
    const KRbAppRecommendRuleData once = KRbAppRecommendRuleData::fromEntry(
        KRbAppRecommendRuleData(), QStringLiteral("g1"), first, 1, 0);
    const KRbAppRecommendRuleData twice
        = KRbAppRecommendRuleData::fromEntry(once, QStringLiteral("g2"), second, 2, 10);
    // The rule fields all stay as the first entry left them: score 5 and not 99, and an empty
    // keyword, as the first entry had none. The group, index and position below are still taken
    // from the second call, with 2 + 10 = 12.
    QCOMPARE(twice.mainRuleId, QStringLiteral("r1"));
    QCOMPARE(twice.score, 5);
    QCOMPARE(twice.keyword, QString());
    QCOMPARE(twice.func, QStringLiteral("g2"));
    QCOMPARE(twice.index, 2);
    QCOMPARE(twice.position, 12);

    const KRbAppRecommendRuleData none;
    // An unfilled record is recognised by its index and position of -1; its score of 0 looks the
    // same as that of an entry without a usable score.
    QCOMPARE(none.index, -1);
    QCOMPARE(none.position, -1);
    QCOMPARE(none.score, 0);
}

void TestEngagementUsage::ruleDataScore_data()
{
    QTest::addColumn<QJsonValue>("score");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole number") << QJsonValue(5) << 5;
    // A fraction is not rounded or cut to 5. Qt's conversion to int returns its default for a
    // number that is not whole, and likewise for text and booleans.
    QTest::newRow("fraction") << QJsonValue(5.7) << 0;
    QTest::newRow("number as text") << QJsonValue(QStringLiteral("7")) << 0;
    QTest::newRow("boolean") << QJsonValue(true) << 0;
    QTest::newRow("negative whole number") << QJsonValue(-2) << -2;
    QTest::newRow("negative fraction") << QJsonValue(-2.5) << 0;
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
}

void TestEngagementUsage::ruleDataScore()
{
    QFETCH(QJsonValue, score);
    QFETCH(int, expected);
    QJsonObject entry { { QStringLiteral("mainRuleId"), QStringLiteral("r1") } };
    // In the "absent" row the entry is left without the key, as real input would be.
    if (!score.isUndefined())
        entry.insert(QStringLiteral("score"), score);
    KRbAppRecommendRuleData previous;
    // The 42 tells the two possible outcomes apart: with a mainRuleId present, an unusable score
    // is set to 0 and the previous one is not kept.
    previous.score = 42;
    const KRbAppRecommendRuleData data
        = KRbAppRecommendRuleData::fromEntry(previous, QStringLiteral("g1"), entry, 1, 0);
    QCOMPARE(data.score, expected);
}

void TestEngagementUsage::reportId_data()
{
    // The columns are QVariant so that a row can pass an invalid value, which is different from an
    // empty text.
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QVariant>("appId");
    QTest::addColumn<QVariant>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("app and action")
        << QVariant(QStringLiteral("c1")) << QVariant(QStringLiteral("ocr"))
        << QVariant(QStringLiteral("scan")) << "ocr&scan";
    QTest::newRow("app only") << QVariant(QStringLiteral("c1")) << QVariant(QStringLiteral("ocr"))
                              << QVariant() << "ocr";
    QTest::newRow("app with empty action")
        << QVariant(QStringLiteral("c1")) << QVariant(QStringLiteral("ocr"))
        << QVariant(QStringLiteral("")) << "ocr";
    // An action counts only together with an app, so with an empty appId the result falls back to
    // the command's own id.
    QTest::newRow("action without app")
        << QVariant(QStringLiteral("c1")) << QVariant(QStringLiteral(""))
        << QVariant(QStringLiteral("scan")) << "c1";
    QTest::newRow("nothing") << QVariant() << QVariant() << QVariant() << "";
}

void TestEngagementUsage::reportId()
{
    QFETCH(QVariant, id);
    QFETCH(QVariant, appId);
    QFETCH(QVariant, action);
    QFETCH(QString, expected);
    KCommand command(nullptr, nullptr);
    command.setProperty("id", id);
    command.setProperty("appId", appId);
    command.setProperty("action", action);
    // The leading "::" is needed, because the test slot has the same name and would hide the
    // function under test.
    QCOMPARE(::reportId(&command), expected);
    // A null command is valid input and gives an empty id.
    QCOMPARE(::reportId(nullptr), QString());
}

void TestEngagementUsage::cmdTypeReportName_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    // The type is matched as text, so no object of these classes has to exist. A name outside the
    // table gives an empty string and not the type itself.
    QTest::newRow("panel") << "KAppPanelCommand"
                           << "app_big";
    QTest::newRow("solution") << "VEzuZedorudedVerticalSolutionCommand"
                              << "solution";
    QTest::newRow("two rows") << "KRbDualVLayoutListCommand"
                              << "class_half";
    QTest::newRow("unknown") << "KSomethingElse"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEngagementUsage::cmdTypeReportName()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QCOMPARE(vezuzedoruded::cmdTypeReportName(type), name);
}

void TestEngagementUsage::postReplacesCommonFields()
{
    auto *dcInfo = new KDcInfoC;
    dcInfo->setOutputFilePath(m_home.filePath(QStringLiteral("events.jsonl")));
    KCoreApplication::instance()->setDcInfo(dcInfo);
    // The spy keeps signal arguments as QVariant, so the hash type has to be registered before the
    // spy is created. The spy in turn must exist before the event is posted.
    qRegisterMetaType<QHash<QString, QString>>();
    QSignalSpy posted(dcInfo, &KDcInfoC::eventPosted);
    // The last three fields are set to wrong values on purpose: the post has to overwrite them
    // with its own, while "action" passes through.
    postRecommendTabEvent({ { QStringLiteral("action"), QStringLiteral("click") },
                            { QStringLiteral("from"), QStringLiteral("caller") },
                            { QStringLiteral("app"), QStringLiteral("mobile") },
                            { QStringLiteral("comp"), QStringLiteral("private") } });
    // Checked first, because the lines below read entry 0, which exists only after a post.
    QCOMPARE(posted.count(), 1);
    QCOMPARE(posted.at(0).at(0).toString(), QStringLiteral("recommendationtab_dbp"));
    const auto fields = posted.at(0).at(1).value<QHash<QString, QString>>();
    const QHash<QString, QString> expected { { QStringLiteral("action"), QStringLiteral("click") },
                                             { QStringLiteral("from"), QStringLiteral("vexa") },
                                             { QStringLiteral("app"), QStringLiteral("pc") },
                                             { QStringLiteral("comp"), QStringLiteral("public") } };
    QCOMPARE(fields, expected);
    // Withdrawn before the delete, so the application keeps no pointer to a destroyed object. The
    // next test also relies on none being installed.
    KCoreApplication::instance()->setDcInfo(nullptr);
    delete dcInfo;
}

void TestEngagementUsage::postWithoutTelemetryIsDropped()
{
    // Makes sure the precondition holds; with an object installed, the call below would test the
    // normal path again.
    QVERIFY(!KDcInfoC::instance());
    // There is no result to compare: the test passes if the call returns without a receiver for
    // the event.
    postRecommendTabEvent({ { QStringLiteral("action"), QStringLiteral("show") } });
}

int main(int argc, char *argv[])
{
    // postReplacesCommonFields installs its object through KCoreApplication::instance(), so the
    // application has to exist before the tests run.
    KCoreApplication app(argc, argv);
    TestEngagementUsage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engagementusage.moc"
