// Simulated weeks of use through the demo host program: each day a host session of its own on
// one home under faketime. The expected days follow by hand from the engagement rules: a
// command is a light-up candidate when it was never shown or last shown 7 or more days ago;
// the tab selects itself only while there is a candidate, at most "selectTimesPerDay" times in
// a cycle of "selectTimeCycle" days; a command lights up at most "lightUpTimes" times; a
// command shown more than 3 times and never clicked goes behind the others before the budget.
#include "demohostrun.h"
#include "kdemosimulationchart.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const char kStart[] = "2027-01-04";

QJsonObject entry(const QString &id, const QString &appId, const QString &text)
{
    return QJsonObject { { QStringLiteral("entry"),
                           QJsonObject {
                               { QStringLiteral("id"), id },
                               { QStringLiteral("type"), QStringLiteral("KAppPanelCommand") },
                               { QStringLiteral("appId"), appId },
                               { QStringLiteral("text"), text } } } };
}

// One group of panel buttons (2 slots each) under an item budget of itemMax slots.
QJsonObject record(const QJsonObject &config, const QJsonArray &entries, int itemMax = 10)
{
    QJsonObject fullConfig = config;
    fullConfig.insert(QStringLiteral("maxNum"), 10);
    fullConfig.insert(QStringLiteral("documentState"), QStringLiteral("open"));
    const QJsonObject item { { QStringLiteral("object"),
                               QJsonObject { { QStringLiteral("name"), QStringLiteral("function") },
                                             { QStringLiteral("maxNum"), itemMax } } },
                             { QStringLiteral("entries"), entries } };
    const QJsonObject group { { QStringLiteral("object"),
                                QJsonObject {
                                    { QStringLiteral("groupName"), QStringLiteral("function") } } },
                              { QStringLiteral("items"), QJsonArray { item } } };
    return QJsonObject { { QStringLiteral("config"), fullConfig },
                         { QStringLiteral("groups"), QJsonArray { group } } };
}

QJsonArray threeButtons()
{
    return QJsonArray {
        entry(QStringLiteral("a"), QStringLiteral("pdf2word"), QStringLiteral("PDF to Word")),
        entry(QStringLiteral("b"), QStringLiteral("docTranslate"), QStringLiteral("Translate")),
        entry(QStringLiteral("c"), QStringLiteral("ocrText"), QStringLiteral("Picture to Text"))
    };
}

QJsonObject step(const char *name, const QJsonObject &args = QJsonObject())
{
    QJsonObject result = args;
    result.insert(QStringLiteral("do"), QString::fromLatin1(name));
    return result;
}

const QJsonObject kOpen = step("openDocument", { { QStringLiteral("id"), QStringLiteral("d") } });
const QJsonObject kDetect
    = step("detectRecommendation", { { QStringLiteral("id"), QStringLiteral("d") } });

QJsonObject selectTab(const QJsonObject &when = QJsonObject())
{
    QJsonObject args = when;
    args.insert(QStringLiteral("id"), QStringLiteral("KRbAppRecommendCmd"));
    return step("selectTab", args);
}

QJsonObject simulation(int days, const QJsonObject &record, const QJsonArray &daySteps)
{
    QJsonObject result { { QStringLiteral("appsFile"),
                           QStringLiteral(ER_SOURCE_DIR "/examples/apps.json") },
                         { QStringLiteral("start"), QString::fromLatin1(kStart) },
                         { QStringLiteral("days"), days },
                         { QStringLiteral("day"), daySteps } };
    if (!record.isEmpty())
        result.insert(QStringLiteral("record"), record);
    return result;
}

// "day 4: front auto | lit c | placed b c | shown b c | clicked -"
QString line(const QJsonObject &day)
{
    auto ids = [&day](const char *key) {
        QStringList list;
        for (const QJsonValue id : day.value(QLatin1String(key)).toArray())
            list << id.toString();
        return list.isEmpty() ? QStringLiteral("-") : list.join(QLatin1Char(' '));
    };
    QStringList flags;
    if (day.value(QStringLiteral("tabShown")).toBool())
        flags << QStringLiteral("front");
    if (day.value(QStringLiteral("autoSelected")).toBool())
        flags << QStringLiteral("auto");
    return QStringLiteral("day %1: %2 | lit %3 | placed %4 | shown %5 | clicked %6")
        .arg(day.value(QStringLiteral("day")).toInt())
        .arg(flags.isEmpty() ? QStringLiteral("-") : flags.join(QLatin1Char(' ')), ids("lit"),
             ids("placed"), ids("shown"), ids("clicked"));
}
} // namespace

class TstDemoHostSimulation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void daysFollowTheEngagementRules_data();
    void daysFollowTheEngagementRules();
    void outputsOfARun();
    void malformedFile_data();
    void malformedFile();
    void unwritableHomeStopsBeforeDayZero();
    void failingDayStopsTheRun();

private:
    QString write(const QString &name, const QJsonObject &object);
    DemoHostRun simulate(const QString &file, const QStringList &more = QStringList());

    QScopedPointer<QTemporaryDir> m_dir;
};

void TstDemoHostSimulation::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime is not installed (scripts/bootstrap installs it)");
}

void TstDemoHostSimulation::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TstDemoHostSimulation::write(const QString &name, const QJsonObject &object)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0)
        qFatal("cannot write fixture");
    return path;
}

DemoHostRun TstDemoHostSimulation::simulate(const QString &file, const QStringList &more)
{
    return runDemoHost(QStringList { QStringLiteral("--simulate"), file, QStringLiteral("--home"),
                                     m_dir->filePath(QStringLiteral("home")) }
                       + more);
}

void TstDemoHostSimulation::daysFollowTheEngagementRules_data()
{
    QTest::addColumn<QJsonObject>("simulation");
    QTest::addColumn<QStringList>("expected");

    // Limit 1 a cycle of 3 days, yet the tab selects itself only on days 0 and 7: in between
    // every command was shown less than 7 days ago, so there is no candidate. It lights "a"
    // both times, its limit being 2.
    QTest::newRow("auto-selection waits for candidates; the user never opens the tab")
        << simulation(9,
                      record({ { QStringLiteral("enableAutoSelectRibbon"), true },
                               { QStringLiteral("selectTimesPerDay"), 1 },
                               { QStringLiteral("selectTimeCycle"), 3 },
                               { QStringLiteral("needLightUpIcon"), true },
                               { QStringLiteral("lightUpTimes"), 2 } },
                             threeButtons()),
                      { kOpen, kDetect })
        << QStringList {
               QStringLiteral("day 0: front auto | lit a | placed a b c | shown a b c | clicked -"),
               QStringLiteral("day 1: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 2: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 3: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 4: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 5: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 6: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 7: front auto | lit a | placed a b c | shown a b c | clicked -"),
               QStringLiteral("day 8: - | lit - | placed a b c | shown - | clicked -"),
           };

    // A new command every day keeps a candidate in the tab, so the limit of 2 a cycle of 3
    // days decides: selected on days 0 and 1, refused on day 2, a new cycle on day 3, ...
    // Shown on days 0, 1, 3 and 4, "a" goes behind the day's new command from day 5 on.
    {
        const QJsonObject config { { QStringLiteral("enableAutoSelectRibbon"), true },
                                   { QStringLiteral("selectTimesPerDay"), 2 },
                                   { QStringLiteral("selectTimeCycle"), 3 } };
        const char *const newApps[]
            = { "mailMerge",       "resumeMaster", "paperCheck", "longPicture",
                "formatAssistant", "docCompare",   "pdfSplit" };
        QJsonArray daySteps;
        for (int day = 0; day < 7; ++day) {
            const QJsonArray entries {
                entry(QStringLiteral("a"), QStringLiteral("pdf2word"),
                      QStringLiteral("PDF to Word")),
                entry(QStringLiteral("n%1").arg(day), QString::fromLatin1(newApps[day]),
                      QStringLiteral("New %1").arg(day)),
            };
            daySteps.append(step("openDocument",
                                 { { QStringLiteral("id"), QStringLiteral("d") },
                                   { QStringLiteral("record"), record(config, entries) },
                                   { QStringLiteral("days"), QJsonArray { day } } }));
        }
        daySteps.append(kDetect);
        QTest::newRow("auto-selection limit and cycle; the user never opens the tab")
            << simulation(7, QJsonObject(), daySteps)
            << QStringList {
                   QStringLiteral(
                       "day 0: front auto | lit - | placed a n0 | shown a n0 | clicked -"),
                   QStringLiteral(
                       "day 1: front auto | lit - | placed a n1 | shown a n1 | clicked -"),
                   QStringLiteral("day 2: - | lit - | placed a n2 | shown - | clicked -"),
                   QStringLiteral(
                       "day 3: front auto | lit - | placed a n3 | shown a n3 | clicked -"),
                   QStringLiteral(
                       "day 4: front auto | lit - | placed a n4 | shown a n4 | clicked -"),
                   QStringLiteral("day 5: - | lit - | placed n5 a | shown - | clicked -"),
                   QStringLiteral(
                       "day 6: front auto | lit - | placed n6 a | shown n6 a | clicked -"),
               };
    }

    // The user opens the tab every day and clicks "b" on day 1. The item takes 4 slots, two
    // buttons. After their fourth showing (day 3) "a" goes behind; "b", clicked, stays in
    // front, so "c" comes in on day 4 and lights up (new). After day 7 "c" has been shown 4
    // times too: both over-shown ones keep their record order behind "b".
    QTest::newRow("over-exposure order and a click; the user opens the tab every day")
        << simulation(10,
                      record({ { QStringLiteral("needLightUpIcon"), true },
                               { QStringLiteral("lightUpTimes"), 1 } },
                             threeButtons(), 4),
                      { kOpen, kDetect, selectTab(),
                        step("trigger",
                             { { QStringLiteral("command"), QStringLiteral("b") },
                               { QStringLiteral("days"), QJsonArray { 1 } } }) })
        << QStringList {
               QStringLiteral("day 0: front | lit a | placed a b | shown a b | clicked -"),
               QStringLiteral("day 1: front | lit - | placed a b | shown a b | clicked b"),
               QStringLiteral("day 2: front | lit - | placed a b | shown a b | clicked -"),
               QStringLiteral("day 3: front | lit - | placed a b | shown a b | clicked -"),
               QStringLiteral("day 4: front | lit c | placed b c | shown b c | clicked -"),
               QStringLiteral("day 5: front | lit - | placed b c | shown b c | clicked -"),
               QStringLiteral("day 6: front | lit - | placed b c | shown b c | clicked -"),
               QStringLiteral("day 7: front | lit - | placed b c | shown b c | clicked -"),
               QStringLiteral("day 8: front | lit - | placed b a | shown b a | clicked -"),
               QStringLiteral("day 9: front | lit - | placed b a | shown b a | clicked -"),
           };

    // Opened on days 0 and 8 only: nothing is shown or lit in between; on day 8 every
    // command is a candidate again (8 days unseen), "a" has used its one light-up, so "b"
    // lights.
    QTest::newRow("light-up limit; the user opens the tab on days 0 and 8 only")
        << simulation(
               9,
               record({ { QStringLiteral("needLightUpIcon"), true },
                        { QStringLiteral("lightUpTimes"), 1 } },
                      threeButtons()),
               { kOpen, kDetect, selectTab({ { QStringLiteral("days"), QJsonArray { 0, 8 } } }) })
        << QStringList {
               QStringLiteral("day 0: front | lit a | placed a b c | shown a b c | clicked -"),
               QStringLiteral("day 1: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 2: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 3: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 4: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 5: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 6: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 7: - | lit - | placed a b c | shown - | clicked -"),
               QStringLiteral("day 8: front | lit b | placed a b c | shown a b c | clicked -"),
           };
}

void TstDemoHostSimulation::daysFollowTheEngagementRules()
{
    QFETCH(QJsonObject, simulation);
    QFETCH(QStringList, expected);
    const QString file = write(QStringLiteral("sim.json"), simulation);
    const DemoHostRun run = simulate(file);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QJsonArray days = readJsonFile(m_dir->filePath(QStringLiteral("simulation.json")))
                                .value(QStringLiteral("days"))
                                .toArray();
    QCOMPARE(days.size(), expected.size());
    // day by day, so that a failure names the first day that differs
    for (int day = 0; day < days.size(); ++day) {
        const QJsonObject facts = days.at(day).toObject();
        QCOMPARE(facts.value(QStringLiteral("date")).toString(),
                 QDate::fromString(QString::fromLatin1(kStart), Qt::ISODate)
                     .addDays(day)
                     .toString(Qt::ISODate));
        QCOMPARE(line(facts), expected.at(day));
    }
}

// The three outputs of one run: the summary, a CSV row per day and command, and the chart
// with its marks where the days put them.
void TstDemoHostSimulation::outputsOfARun()
{
    const QString file
        = write(QStringLiteral("sim.json"),
                simulation(9,
                           record({ { QStringLiteral("needLightUpIcon"), true },
                                    { QStringLiteral("lightUpTimes"), 1 } },
                                  threeButtons()),
                           { kOpen, kDetect,
                             selectTab({ { QStringLiteral("days"), QJsonArray { 0, 8 } } }) }));
    const QString out = m_dir->filePath(QStringLiteral("out"));
    const DemoHostRun run = simulate(file, { QStringLiteral("--output-dir"), out });
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // a run of several seconds says how far it is
    QVERIFY2(run.errors.contains(QStringLiteral("day 9 of 9 (2027-01-12)")),
             qPrintable(run.errors));

    const QJsonObject summary = readJsonFile(out + QStringLiteral("/simulation.json"))
                                    .value(QStringLiteral("summary"))
                                    .toObject();
    QCOMPARE(summary.value(QStringLiteral("days")).toInt(), 9);
    QCOMPARE(summary.value(QStringLiteral("tabShownDays")).toInt(), 2);
    QCOMPARE(summary.value(QStringLiteral("start")).toString(), QStringLiteral("2027-01-04"));
    QCOMPARE(summary.value(QStringLiteral("end")).toString(), QStringLiteral("2027-01-12"));
    const QJsonObject second = summary.value(QStringLiteral("commands")).toArray().at(1).toObject();
    QCOMPARE(second.value(QStringLiteral("id")).toString(), QStringLiteral("b"));
    QCOMPARE(second.value(QStringLiteral("text")).toString(), QStringLiteral("Translate"));
    QCOMPARE(second.value(QStringLiteral("litDays")).toInt(), 1);
    QCOMPARE(second.value(QStringLiteral("shownDays")).toInt(), 2);

    QFile csv(out + QStringLiteral("/simulation.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = csv.readAll().split('\n');
    QCOMPARE(rows.first(),
             QByteArray("day,date,command,text,tabShown,autoSelected,placed,shown,lit,clicked"));
    // a header, 9 days of 3 commands and the last line break
    QCOMPARE(rows.size(), 1 + 27 + 1);
    QVERIFY(rows.contains("8,2027-01-12,b,Translate,1,0,1,1,1,0"));
    QVERIFY(rows.contains("3,2027-01-07,c,Picture to Text,0,0,1,0,0,0"));

    const QImage chart(out + QStringLiteral("/simulation.png"));
    const KDemoSimulationChartLayout layout = KDemoSimulationChartLayout::forGrid(3, 9);
    QCOMPARE(chart.size(), QSize(720, 238));
    QCOMPARE(chart.size(), layout.size);
    // "b" (row 1) on day 8: lit (the ring) and shown (the inner square); on day 3 placed only
    const QRect litCell = layout.cellRect(1, 8);
    QCOMPARE(chart.pixelColor(litCell.topLeft() + QPoint(2, 2)), KDemoSimulationChart::kLit);
    QCOMPARE(chart.pixelColor(litCell.center()), KDemoSimulationChart::kShown);
    const QRect quietCell = layout.cellRect(1, 3);
    QCOMPARE(chart.pixelColor(quietCell.topLeft() + QPoint(2, 2)), KDemoSimulationChart::kPlaced);
    QCOMPARE(chart.pixelColor(quietCell.center()), KDemoSimulationChart::kPlaced);
    QCOMPARE(chart.pixelColor(layout.tabShownRect(8).center()), KDemoSimulationChart::kTabShown);
    QCOMPARE(chart.pixelColor(layout.tabShownRect(3).center()), KDemoSimulationChart::kBackground);
}

void TstDemoHostSimulation::malformedFile_data()
{
    QTest::addColumn<QJsonObject>("simulation");
    QTest::addColumn<QString>("message");

    const QJsonObject good
        = simulation(3, record(QJsonObject(), threeButtons()), { kOpen, kDetect });
    auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject changed = good;
        changed.insert(QLatin1String(key), value);
        return changed;
    };
    auto withStep = [&good](const QJsonObject &extra) {
        QJsonObject changed = good;
        QJsonObject second = kDetect;
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
            second.insert(it.key(), it.value());
        changed.insert(QStringLiteral("day"), QJsonArray { kOpen, second });
        return changed;
    };
    const QString daysRule = QStringLiteral("\"days\" must be a whole number from 1 to 366");
    QTest::newRow("no days") << with("days", 0) << daysRule;
    QTest::newRow("more days than a leap year") << with("days", 367) << daysRule;
    QTest::newRow("half a day") << with("days", 2.5) << daysRule;
    QTest::newRow("days as text") << with("days", QStringLiteral("3"))
                                  << QStringLiteral("\"days\" must be a number");
    QTest::newRow("start no date")
        << with("start", QStringLiteral("2027-02-30"))
        << QStringLiteral("\"start\" must be a date written YYYY-MM-DD, not \"2027-02-30\"");
    QTest::newRow("start in another form")
        << with("start", QStringLiteral("04.01.2027"))
        << QStringLiteral("\"start\" must be a date written YYYY-MM-DD, not \"04.01.2027\"");
    QTest::newRow("time past midnight")
        << with("time", QStringLiteral("24:10"))
        << QStringLiteral("\"time\" must be a time of day written HH:MM, not \"24:10\"");
    QTest::newRow("days and every on one step")
        << withStep(
               { { QStringLiteral("days"), QJsonArray { 0 } }, { QStringLiteral("every"), 2 } })
        << QStringLiteral("\"day\" step 2: \"days\" and \"every\" do not go together");
    QTest::newRow("probability above 1")
        << withStep({ { QStringLiteral("probability"), 1.5 } })
        << QStringLiteral("\"day\" step 2: \"probability\" must be a number from 0 to 1");
    QTest::newRow("probability below 0")
        << withStep({ { QStringLiteral("probability"), -0.1 } })
        << QStringLiteral("\"day\" step 2: \"probability\" must be a number from 0 to 1");
    QTest::newRow("a day past the end")
        << withStep({ { QStringLiteral("days"), QJsonArray { 3 } } })
        << QStringLiteral("\"day\" step 2: \"days\" must hold whole numbers from 0 to 2");
    QTest::newRow("every 0 days")
        << withStep({ { QStringLiteral("every"), 0 } })
        << QStringLiteral("\"day\" step 2: \"every\" must be a whole number from 1 to 366");
    QTest::newRow("unknown key") << with("dayz", 3) << QStringLiteral("\"dayz\"");
    {
        QJsonObject noRecord = good;
        noRecord.remove(QStringLiteral("record"));
        QTest::newRow("a document without record")
            << noRecord
            << QStringLiteral("day 0 (2027-01-04): step 1 (openDocument): give exactly one of "
                              "\"record\" and \"recordFile\"");
    }
    QTest::newRow("unknown step") << with("day", QJsonArray { step("fly") })
                                  << QStringLiteral(": \"day\" step 1: unknown step \"fly\"");
    // the document is opened on day 1 only, so day 0 detects a document that is not there
    QTest::newRow("a step that needs a step the day leaves out")
        << with("day",
                QJsonArray { step("openDocument",
                                  { { QStringLiteral("id"), QStringLiteral("d") },
                                    { QStringLiteral("days"), QJsonArray { 1 } } }),
                             kDetect })
        << QStringLiteral(
               "day 0 (2027-01-04): step 2 (detectRecommendation): no document \"d\" was "
               "opened before");
}

void TstDemoHostSimulation::malformedFile()
{
    QFETCH(QJsonObject, simulation);
    QFETCH(QString, message);
    const QString file = write(QStringLiteral("bad.json"), simulation);
    const DemoHostRun run = simulate(file);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(file), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // nothing ran: no day's home and no output
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("home"))));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("simulation.json"))));
}

void TstDemoHostSimulation::unwritableHomeStopsBeforeDayZero()
{
    const QString file
        = write(QStringLiteral("sim.json"),
                simulation(2, record(QJsonObject(), threeButtons()), { kOpen, kDetect }));
    // a home below a plain file cannot be made, whoever runs the test
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    QFile plain(blocker);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const DemoHostRun run
        = runDemoHost({ QStringLiteral("--simulate"), file, QStringLiteral("--home"),
                        blocker + QStringLiteral("/home") });
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(QStringLiteral("no day was simulated")), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(QStringLiteral("day 1 of")), qPrintable(run.errors));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("simulation.json"))));
}

void TstDemoHostSimulation::failingDayStopsTheRun()
{
    const QString file
        = write(QStringLiteral("sim.json"),
                simulation(4, record(QJsonObject(), threeButtons()),
                           { kOpen, kDetect,
                             step("trigger",
                                  { { QStringLiteral("command"), QStringLiteral("gone") },
                                    { QStringLiteral("days"), QJsonArray { 2 } } }) }));
    const DemoHostRun run = simulate(file);
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.errors.contains(file + QStringLiteral(": day 2 (2027-01-06): step 3 (trigger): ")),
             qPrintable(run.errors));
    QVERIFY2(run.errors.contains(QStringLiteral("\"gone\"")), qPrintable(run.errors));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("simulation.json"))));
}

QTEST_GUILESS_MAIN(TstDemoHostSimulation)
#include "tst_demohostsimulation.moc"
