// A simulation file read without running it: which steps each day runs, what a day's
// scenario holds, and the bundled example.
#include "kdemoscenario.h"
#include "kdemosimulationfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// Writes simulation JSON into a temporary directory, loads it with KDemoSimulationFile and
// compares the days, dates and steps it reports with expected values. Most tests pass their text
// through write(), which returns the path that load() needs, while the last one loads an example
// from the source tree. A day's scenario is checked as a JSON object, and for the example it is
// also saved and loaded again through KDemoScenario. The tests share only m_dir, which init() must
// have filled before a test builds a path.
class TstDemoHostSimulationFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void stepsOfEachDay_data();
    void stepsOfEachDay();
    void probabilityDrawsFollowTheSeed();
    void scenarioOfADay();
    void bundledExampleChecksEveryDay();

private:
    QString write(const QByteArray &text);
    QScopedPointer<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again for each data row, so no row sees an
// earlier row's files; reset() deletes the previous QTemporaryDir, which removes its directory.
void TstDemoHostSimulationFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Each call overwrites the same sim.json, so a path is good only until the next call. The text is
// flushed when the local QFile is destroyed on return, before the caller loads it.
QString TstDemoHostSimulationFile::write(const QByteArray &text)
{
    const QString path = m_dir->filePath(QStringLiteral("sim.json"));
    QFile file(path);
    // QVERIFY returns without a value and so cannot be used in a function returning QString;
    // qFatal stops the run instead. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write fixture");
    return path;
}

void TstDemoHostSimulationFile::stepsOfEachDay_data()
{
    QTest::addColumn<QByteArray>("step");
    // the days of 0 to 9 on which the step runs
    QTest::addColumn<QList<int>>("days");
    QTest::newRow("every day") << QByteArray(R"({"do": "quit"})")
                               << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // The days are named out of order, but the expected list ascends because the test walks the
    // days from 0 upwards.
    QTest::newRow("days named") << QByteArray(R"({"do": "quit", "days": [7, 0, 3]})")
                                << QList<int> { 0, 3, 7 };
    QTest::newRow("every third day from day 0")
        << QByteArray(R"({"do": "quit", "every": 3})") << QList<int> { 0, 3, 6, 9 };
    QTest::newRow("never") << QByteArray(R"({"do": "quit", "probability": 0})") << QList<int> {};
    QTest::newRow("always") << QByteArray(R"({"do": "quit", "probability": 1})")
                            << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
}

void TstDemoHostSimulationFile::stepsOfEachDay()
{
    QFETCH(QByteArray, step);
    QFETCH(QList<int>, days);
    KDemoSimulationFile file;
    QString error;
    // The row's step is spliced in as the sole entry of "day". The file's own start differs from
    // the date passed in, so the date check below shows that the file's value wins.
    QVERIFY2(file.load(write(R"({"days": 10, "start": "2027-03-01", "day": [)" + step + "]}"),
                       QDate(2027, 1, 1), &error),
             qPrintable(error));
    QList<int> running;
    for (int day = 0; day < file.days(); ++day) {
        if (!file.stepsOf(day).isEmpty())
            running << day;
    }
    QCOMPARE(running, days);
    // Day 0 is the start date itself, so day 9 is 1 March plus nine days.
    QCOMPARE(file.date(9), QDate(2027, 3, 10));
}

void TstDemoHostSimulationFile::probabilityDrawsFollowTheSeed()
{
    // A new KDemoSimulationFile for each call means that equal lists come from the seed, not from
    // state kept in the object.
    auto draws = [this](int seed) {
        KDemoSimulationFile file;
        QString error;
        file.load(write(QStringLiteral(R"({"days": 200, "seed": %1,
                                           "day": [{"do": "quit", "probability": 0.3}]})")
                            .arg(seed)
                            .toUtf8()),
                  QDate(2027, 1, 1), &error);
        QList<int> days;
        for (int day = 0; day < file.days(); ++day) {
            if (!file.stepsOf(day).isEmpty())
                days << day;
        }
        return days;
    };
    // 200 days at 0.3 give about 60 on average; the bounds below accept 31 to 89, over four
    // standard deviations either way.
    const QList<int> first = draws(7);
    QCOMPARE(draws(7), first);
    QVERIFY(draws(8) != first);
    // roughly three days in ten, far from none and from all
    QVERIFY2(first.size() > 30 && first.size() < 90, qPrintable(QString::number(first.size())));
}

void TstDemoHostSimulationFile::scenarioOfADay()
{
    KDemoSimulationFile file;
    QString error;
    QVERIFY2(file.load(write(R"({"days": 2, "settings": {"g/k": "v"},
        "record": {"config": {"maxNum": 3}},
        "day": [{"do": "openDocument", "id": "d", "days": [1]},
                {"do": "openDocument", "id": "e", "record": {}}]})"),
                       QDate(2027, 1, 1), &error),
             qPrintable(error));
    // The file names neither start nor time, so the start is the date given to load() and the time
    // is 10:00.
    QCOMPARE(file.start(), QDate(2027, 1, 1));
    QCOMPARE(file.time(), QTime(10, 0));
    const QJsonObject first = file.scenarioOf(0);
    const QJsonObject second = file.scenarioOf(1);
    // settings are seeded on day 0 only
    QVERIFY(first.contains(QStringLiteral("settings")));
    QVERIFY(!second.contains(QStringLiteral("settings")));
    const QJsonArray steps = second.value(QStringLiteral("steps")).toArray();
    QCOMPARE(steps.size(), 2);
    // the simulation's record for the step that names none, the step's own otherwise, and
    // without the keys that choose the days
    QCOMPARE(
        steps.at(0).toObject(),
        (QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                       { QStringLiteral("id"), QStringLiteral("d") },
                       { QStringLiteral("record"),
                         QJsonObject { { QStringLiteral("config"),
                                         QJsonObject { { QStringLiteral("maxNum"), 3 } } } } } }));
    // An empty record still counts as the step's own: the simulation's maxNum of 3 is not merged
    // into it.
    QCOMPARE(steps.at(1).toObject().value(QStringLiteral("record")).toObject(), QJsonObject());
    // Step "d" names day 1 only, which leaves "e" alone on day 0.
    QCOMPARE(first.value(QStringLiteral("steps")).toArray().size(), 1);
}

void TstDemoHostSimulationFile::bundledExampleChecksEveryDay()
{
    KDemoSimulationFile file;
    QString error;
    // The current date is only the fallback start; the example sets its own, so the result does
    // not depend on when the test runs.
    QVERIFY2(file.load(QStringLiteral(ER_SOURCE_DIR "/examples/simulations/thesis-30-days.json"),
                       QDate::currentDate(), &error),
             qPrintable(error));
    QCOMPARE(file.days(), 30);
    QCOMPARE(file.start(), QDate(2027, 1, 4));
    for (int day = 0; day < file.days(); ++day) {
        const QString path = m_dir->filePath(QStringLiteral("day-%1.json").arg(day));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(file.scenarioOf(day)).toJson());
        // Closing flushes the buffered JSON; out is still in scope when the scenario is loaded
        // from the same path.
        out.close();
        KDemoScenario scenario;
        QVERIFY2(scenario.load(path, &error), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TstDemoHostSimulationFile)
#include "tst_demohostsimulationfile.moc"
