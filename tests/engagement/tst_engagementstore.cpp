/*
 * Tests where and in what form the engagement store saves exposure, light-up and auto-select
 * records, what it makes of missing or foreign values, and how counts and selection cycles move
 * on. The store, a plain QSettings and the peer program take turns on one settings file, so a
 * value is checked from more than one side. initTestCase() sets home and log path and registers
 * the record types, which reading a record needs; init() resets application name, settings file
 * and log, so the tests do not depend on their order.
 */
#include "dayspan.h"
#include "engagement/krbapprecommendengagementstore.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestEngagementStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void exposureStoredUnderApplicationGroups();
    void recordStreamLayout();
    void exposureWrittenHereReadsInAnotherProcess();
    void exposureWrittenByAnotherProcessReadsHere();
    void recordsSurviveAnotherProcessWritingOtherKeys();
    void otherTypeReadsAsDefault_data();
    void otherTypeReadsAsDefault();
    void manyRecordsReadAtOnce();
    void clickBeforeAnyShow();
    void hiddenCommandShow();
    void twoApplicationsOneLightUpCounter();
    void judgeAutoSelect_data();
    void judgeAutoSelect();
    void limitReachedLogLine();
    void autoSelectAcrossDays_data();
    void autoSelectAcrossDays();

private:
    QString peerPath() const;
    QString runPeer(const QStringList &args, const QString &fakeTime = QString());
    QStringList logLines() const;

    QTemporaryDir m_home;
};

void TestEngagementStore::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    KxLoggerLite::setLogFilePath(m_home.filePath(QStringLiteral("host.log")));
    KRbAppRecommendEngagementStore::registerTypes();
}

void TestEngagementStore::init()
{
    // Two tests switch to celo, one of them without switching back, so the name has to be set
    // again for the next test.
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    QFile::remove(KPluginsSettings::filePath(QSettings::UserScope));
    QFile::remove(KxLoggerLite::logFilePath());
}

QString TestEngagementStore::peerPath() const
{
    return QStringLiteral(ER_BIN_DIR "/engagementpeer");
}

// Runs the peer on this test's home as the application vexa, whatever name this process has at the
// moment. With a fakeTime the program is started through faketime, which takes the time, then the
// program, then its arguments. A failure is returned as text starting with "peer failed: ", so the
// caller's comparison shows it.
QString TestEngagementStore::runPeer(const QStringList &args, const QString &fakeTime)
{
    QProcess peer;
    QStringList fullArgs = QStringList { m_home.path(), QStringLiteral("vexa") } + args;
    if (fakeTime.isEmpty()) {
        peer.start(peerPath(), fullArgs);
    } else {
        peer.start(QStringLiteral("faketime"), QStringList { fakeTime, peerPath() } + fullArgs);
    }
    if (!peer.waitForFinished(30000) || peer.exitCode() != 0)
        return QStringLiteral("peer failed: ") + QString::fromUtf8(peer.readAllStandardError());
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}

QStringList TestEngagementStore::logLines() const
{
    QFile file(KxLoggerLite::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines
        = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // without the date and time each line starts with
    for (QString &line : lines)
        line = line.section(QLatin1Char(' '), 2);
    return lines;
}

void TestEngagementStore::exposureStoredUnderApplicationGroups()
{
    KRbAppRecommendExposureData data { QStringLiteral("app1&open"), 4, true, QDate(2026, 3, 4) };
    KRbAppRecommendEngagementStore::saveExposureData(data.cmdId, data);
    KRbAppRecommendEngagementStore::saveLightUpCount(QStringLiteral("app1&open"), 2);
    KRbAppRecommendAutoSelectData select { QDate(2026, 3, 1), 1 };
    KRbAppRecommendEngagementStore::saveAutoSelectData(select);

    // Opened as a plain INI file, past the plug-in settings class, to pin the key paths
    // themselves. The exposure path contains the application name; the light-up and auto-select
    // paths do not and are thus shared between applications.
    QSettings raw(KPluginsSettings::filePath(QSettings::UserScope), QSettings::IniFormat);
    const QStringList keys = raw.allKeys();
    QVERIFY2(keys.contains(QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/app1&open")),
             qPrintable(keys.join(QLatin1Char(','))));
    QVERIFY(keys.contains(QStringLiteral("vezuzedoruded/LightUpData/app1&open")));
    QVERIFY(keys.contains(QStringLiteral("vezuzedoruded/AutoSelectData/AutoSelectData")));
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(data.cmdId), data);
    QCOMPARE(KRbAppRecommendEngagementStore::loadAutoSelectData(), select);

    QFile file(KPluginsSettings::filePath(QSettings::UserScope));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("@Variant("));
    QVERIFY(text.contains("KRbAppRecommendExposureData"));
    QVERIFY(text.contains("KRbAppRecommendAutoSelectData"));
}

void TestEngagementStore::recordStreamLayout()
{
    // The settings layer writes variants with the oldest stream version; the record's own bytes
    // must be exactly its fields in order.
    const KRbAppRecommendExposureData exposure { QStringLiteral("id7"), 9, true,
                                                 QDate(2025, 12, 31) };
    const KRbAppRecommendAutoSelectData select { QDate(2026, 1, 2), 3 };
    // Two versions, because Qt writes some types differently: a QDate takes 4 bytes before Qt 5
    // and 8 since. The exposure record is then 10 + 4 + 1 + 4 = 19 bytes in the old form (id7 as a
    // 4-byte length and 6 bytes of UTF-16) and 23 in the new one.
    for (int version : { int(QDataStream::Qt_4_0), int(QDataStream::Qt_5_15) }) {
        // Collects what the callback writes on a stream of this round's version, which must be set
        // before the first write.
        const auto bytes = [version](const auto &write) {
            QByteArray data;
            QDataStream stream(&data, QIODevice::WriteOnly);
            stream.setVersion(version);
            write(stream);
            return data;
        };
        // The expected bytes come from writing the bare fields, so an extra version number, a
        // swapped field or a wider count in the record's operator would show.
        const QByteArray expectedExposure = bytes([](QDataStream &stream) {
            stream << QStringLiteral("id7") << qint32(9) << true << QDate(2025, 12, 31);
        });
        const QByteArray expectedSelect
            = bytes([](QDataStream &stream) { stream << QDate(2026, 1, 2) << qint32(3); });
        QCOMPARE(bytes([&](QDataStream &stream) { stream << exposure; }), expectedExposure);
        QCOMPARE(bytes([&](QDataStream &stream) { stream << select; }), expectedSelect);

        // As a variant the record follows its type name, as the settings file stores it.
        const QByteArray viaVariant
            = bytes([&](QDataStream &stream) { stream << QVariant::fromValue(exposure); });
        QVERIFY(viaVariant.contains("KRbAppRecommendExposureData"));
        // The type header in front differs from stream version to stream version, so the record is
        // looked for at the end.
        QVERIFY(viaVariant.endsWith(expectedExposure));
        QDataStream back(viaVariant);
        back.setVersion(version);
        QVariant read;
        back >> read;
        QCOMPARE(read.value<KRbAppRecommendExposureData>(), exposure);
    }
}

void TestEngagementStore::exposureWrittenHereReadsInAnotherProcess()
{
    const KRbAppRecommendExposureData data { QStringLiteral("app.ocr"), 5, false,
                                             QDate(2026, 2, 14) };
    KRbAppRecommendEngagementStore::saveExposureData(data.cmdId, data);
    KRbAppRecommendEngagementStore::saveAutoSelectData({ QDate(2026, 2, 10), 2 });
    QCOMPARE(runPeer({ QStringLiteral("read-exposure"), QStringLiteral("app.ocr") }),
             QStringLiteral("app.ocr|5|0|2026-02-14"));
    QCOMPARE(runPeer({ QStringLiteral("read-autoselect") }), QStringLiteral("2026-02-10|2"));
}

void TestEngagementStore::exposureWrittenByAnotherProcessReadsHere()
{
    QCOMPARE(runPeer({ QStringLiteral("write-exposure"), QStringLiteral("pdf&convert"),
                       QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("2026-05-06") }),
             QString());
    const KRbAppRecommendExposureData expected { QStringLiteral("pdf&convert"), 12, true,
                                                 QDate(2026, 5, 6) };
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("pdf&convert")),
             expected);
}

void TestEngagementStore::recordsSurviveAnotherProcessWritingOtherKeys()
{
    // The peer writes an unrelated key right after the proxy-time type registration, before it
    // has read any record: its QSettings rewrites the whole file, records included.
    const KRbAppRecommendExposureData data { QStringLiteral("app.merge"), 4, true,
                                             QDate(2026, 3, 1) };
    KRbAppRecommendEngagementStore::saveExposureData(data.cmdId, data);
    KRbAppRecommendEngagementStore::saveAutoSelectData({ QDate(2026, 3, 2), 1 });
    QCOMPARE(runPeer({ QStringLiteral("write-setting"), QStringLiteral("kappcenter/other"),
                       QStringLiteral("1") }),
             QString());
    // If the peer had rewritten the file without being able to carry the records over, they would
    // come back here as defaults.
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(data.cmdId), data);
    const KRbAppRecommendAutoSelectData autoSelect
        = KRbAppRecommendEngagementStore::loadAutoSelectData();
    QCOMPARE(autoSelect.cycleDate, QDate(2026, 3, 2));
    QCOMPARE(autoSelect.selectCount, 1);
}

void TestEngagementStore::otherTypeReadsAsDefault_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text") << QVariant(QStringLiteral("2026-01-01"));
    QTest::newRow("number") << QVariant(42);
    QTest::newRow("date") << QVariant(QDate(2026, 1, 1));
    QTest::newRow("list") << QVariant(QStringList { QStringLiteral("a"), QStringLiteral("b") });
    // Wrong for the auto-select key but right for the exposure key, to which the test writes the
    // same value.
    QTest::newRow("the other record type") << QVariant::fromValue(
        KRbAppRecommendExposureData { QStringLiteral("x"), 3, true, QDate(2026, 1, 1) });
}

void TestEngagementStore::otherTypeReadsAsDefault()
{
    QFETCH(QVariant, stored);
    {
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(QStringLiteral("vezuzedoruded/AutoSelectData/AutoSelectData"), stored);
        settings.setValue(QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/cmd"), stored);
    }
    const KRbAppRecommendAutoSelectData select
        = KRbAppRecommendEngagementStore::loadAutoSelectData();
    // A foreign value must give the default, a null date and count 0, and not a converted one: the
    // text and the date row both hold a usable date.
    QVERIFY(select.cycleDate.isNull());
    QCOMPARE(select.selectCount, 0);
    // For the row with an exposure record the second key holds a proper one, so a default is not
    // what it should read as.
    if (stored.userType() != qMetaTypeId<KRbAppRecommendExposureData>())
        QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("cmd")),
                 KRbAppRecommendExposureData());
}

void TestEngagementStore::manyRecordsReadAtOnce()
{
    const KRbAppRecommendExposureData first { QStringLiteral("a&open"), 4, true,
                                              QDate(2026, 3, 4) };
    const KRbAppRecommendExposureData second { QStringLiteral("b"), 1, false, QDate(2026, 5, 6) };
    KRbAppRecommendEngagementStore::saveExposureData(first.cmdId, first);
    KRbAppRecommendEngagementStore::saveExposureData(second.cmdId, second);

    const QStringList ids { second.cmdId, QStringLiteral("never.shown"), QString(), first.cmdId,
                            second.cmdId };
    const QHash<QString, KRbAppRecommendExposureData> records
        = KRbAppRecommendEngagementStore::loadExposureData(ids);
    // Five ids with b listed twice make four entries. The size has to be checked, because value()
    // on the hash returns a default record for an absent key as well, and the lookups of the
    // unknown and the empty id would pass without entries.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.value(first.cmdId), first);
    QCOMPARE(records.value(second.cmdId), second);
    QCOMPARE(records.value(QStringLiteral("never.shown")), KRbAppRecommendExposureData());
    QCOMPARE(records.value(QString()), KRbAppRecommendExposureData());
    for (const QString &id : ids)
        QCOMPARE(records.value(id), KRbAppRecommendEngagementStore::loadExposureData(id));

    // Records are kept per application: another one reads none of them.
    QCoreApplication::setApplicationName(QStringLiteral("celo"));
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(ids).value(first.cmdId),
             KRbAppRecommendExposureData());
}

void TestEngagementStore::clickBeforeAnyShow()
{
    const QString id = QStringLiteral("app.click");
    const DaySpan today;
    KRbAppRecommendEngagementStore::recordExposureClick(id);
    const KRbAppRecommendExposureData afterClick
        = KRbAppRecommendEngagementStore::loadExposureData(id);
    // A click on a command without a record counts as its first show: count 1, the flag set, dated
    // today.
    const KRbAppRecommendExposureData clicked { id, 1, true, today.match(afterClick.showDate) };
    QCOMPARE(afterClick, clicked);

    KRbAppRecommendEngagementStore::recordExposureShow(id, true);
    const KRbAppRecommendExposureData afterShow
        = KRbAppRecommendEngagementStore::loadExposureData(id);
    const KRbAppRecommendExposureData shown { id, 2, true, today.match(afterShow.showDate) };
    QCOMPARE(afterShow, shown);

    // A second click keeps count and date.
    KRbAppRecommendEngagementStore::saveExposureData(id, { id, 5, false, QDate(2026, 1, 1) });
    // The flag alone may change here; the record was saved with the flag off and an old date.
    KRbAppRecommendEngagementStore::recordExposureClick(id);
    const KRbAppRecommendExposureData again { id, 5, true, QDate(2026, 1, 1) };
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(id), again);
}

void TestEngagementStore::hiddenCommandShow()
{
    const KRbAppRecommendExposureData old { QStringLiteral("seen"), 2, false, QDate(2026, 1, 1) };
    KRbAppRecommendEngagementStore::saveExposureData(old.cmdId, old);
    KRbAppRecommendEngagementStore::recordExposureShow(old.cmdId, false);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(old.cmdId), old);

    const DaySpan today;
    // Unlike the existing record above, a missing one is created even by a hidden show, with count
    // 1 and the flag off.
    KRbAppRecommendEngagementStore::recordExposureShow(QStringLiteral("fresh"), false);
    const KRbAppRecommendExposureData read
        = KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("fresh"));
    const KRbAppRecommendExposureData fresh { QStringLiteral("fresh"), 1, false,
                                              today.match(read.showDate) };
    QCOMPARE(read, fresh);
}

// Exposure counts are separate per application while the light-up count is common: vexa ends with
// 1 show, celo with 2, and the counter that vexa set to 1 and celo raised to 2 reads 2 from vexa
// again.
void TestEngagementStore::twoApplicationsOneLightUpCounter()
{
    const QString id = QStringLiteral("shared.app");
    KRbAppRecommendEngagementStore::recordExposureShow(id, true);
    KRbAppRecommendEngagementStore::saveLightUpCount(id, 1);

    QCoreApplication::setApplicationName(QStringLiteral("celo"));
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(id), KRbAppRecommendExposureData());
    KRbAppRecommendEngagementStore::recordExposureShow(id, true);
    KRbAppRecommendEngagementStore::recordExposureShow(id, true);
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(id).showCount, 2);
    QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(id), 1);
    KRbAppRecommendEngagementStore::saveLightUpCount(id, 2);

    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(id).showCount, 1);
    QCOMPARE(KRbAppRecommendEngagementStore::lightUpCount(id), 2);
    QCOMPARE(runPeer({ QStringLiteral("read-lightup"), id }), QStringLiteral("2"));
}

// The limit is the number of selections per cycle, the cycle its length in days. Offsets are days
// from today, so -6 is a cycle begun six days ago, and the two expected columns describe the
// record after the judgement.
void TestEngagementStore::judgeAutoSelect_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("cycleDayOffset"); // from today; 1000 = no date
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("expectedDayOffset");
    QTest::addColumn<int>("expectedCount");

    QTest::newRow("no record starts a cycle") << 2 << 1 << 1000 << 0 << true << 0 << 1;
    QTest::newRow("second selection of the day") << 2 << 1 << 0 << 1 << true << 0 << 2;
    QTest::newRow("third of the day is refused") << 2 << 1 << 0 << 2 << false << 0 << 2;
    // One day has passed and the cycle is one day long, so a new cycle starts today and the
    // used-up count of 2 turns into 1.
    QTest::newRow("next day starts a new cycle") << 2 << 1 << -1 << 2 << true << 0 << 1;
    QTest::newRow("weekly cycle, day 1 refused") << 1 << 7 << -1 << 1 << false << -1 << 1;
    // Six days are fewer than seven, so the count of 1 still meets the limit of 1; on day 7 the
    // cycle is over.
    QTest::newRow("weekly cycle, day 6 refused") << 1 << 7 << -6 << 1 << false << -6 << 1;
    QTest::newRow("weekly cycle, day 7 selects") << 1 << 7 << -7 << 1 << true << 0 << 1;
    // A date three days ahead gives a negative age, which is below the cycle length. The cycle
    // goes on with its date kept, and the count rises to the limit.
    QTest::newRow("future cycle date keeps running") << 2 << 7 << 3 << 1 << true << 3 << 2;
    QTest::newRow("future cycle used up") << 2 << 7 << 3 << 2 << false << 3 << 2;
    // A cycle or limit of 0, or a negative cycle, refuses and leaves the record untouched, even
    // where no cycle has begun.
    QTest::newRow("cycle 0 disables") << 2 << 0 << 1000 << 0 << false << 1000 << 0;
    QTest::newRow("negative cycle disables") << 2 << -1 << -5 << 0 << false << -5 << 0;
    QTest::newRow("limit 0 disables") << 0 << 1 << 1000 << 0 << false << 1000 << 0;
}

void TestEngagementStore::judgeAutoSelect()
{
    QFETCH(int, limit);
    QFETCH(int, cycle);
    QFETCH(int, cycleDayOffset);
    QFETCH(int, count);
    QFETCH(bool, selected);
    QFETCH(int, expectedDayOffset);
    QFETCH(int, expectedCount);
    QDate today;
    // Takes today by reference because the loop below sets it anew; 1000 stands for a null date.
    const auto day = [&today](int offset) {
        return offset == 1000 ? QDate() : today.addDays(offset);
    };

    KRbAppRecommendAutoSelectData data;
    bool judged = false;
    // The judgement reads the clock itself: when the day turned while it ran, it runs again.
    do {
        today = QDate::currentDate();
        // Set afresh in each pass, because the judgement changes data in place and a repeat must
        // start from the row's values.
        data = { day(cycleDayOffset), count };
        judged = KRbAppRecommendEngagementStore::judgeAutoSelectData(limit, cycle, data);
    } while (QDate::currentDate() != today);
    QCOMPARE(judged, selected);
    QCOMPARE(data.cycleDate, day(expectedDayOffset));
    QCOMPARE(data.selectCount, expectedCount);
}

void TestEngagementStore::limitReachedLogLine()
{
    // Two selections today at a limit of 2: the judgement refuses and logs both the limit and the
    // cycle.
    KRbAppRecommendAutoSelectData data { QDate::currentDate(), 2 };
    QVERIFY(!KRbAppRecommendEngagementStore::judgeAutoSelectData(2, 1, data));
    QVERIFY(logLines().contains(
        QStringLiteral("[VEzuZedoruded] KRbAppRecommendTabProxy::judgeAutoSelectData, "
                       "hasAutoSelectTimes reach the limit, limit times:2, time cycle:1.")));
}

void TestEngagementStore::autoSelectAcrossDays_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("cycle");
    // Each step: "<day offset>:<printed answer>", run by another process with its clock moved.
    QTest::addColumn<QStringList>("steps");
    // On one day the answers are yes, yes, no as the count goes to 1, to 2 and stays at 2; the
    // next day opens a cycle with count 1.
    QTest::newRow("limit 2 cycle 1")
        << 2 << 1
        << QStringList { QStringLiteral("0:1|2026-03-10|1"), QStringLiteral("0:1|2026-03-10|2"),
                         QStringLiteral("0:0|2026-03-10|2"), QStringLiteral("1:1|2026-03-11|1") };
    // Days 1 and 6 fall inside the seven-day cycle of 10 March. Day 7 opens the next on 17 March,
    // which then refuses day 8.
    QTest::newRow("limit 1 cycle 7")
        << 1 << 7
        << QStringList { QStringLiteral("0:1|2026-03-10|1"), QStringLiteral("1:0|2026-03-10|1"),
                         QStringLiteral("6:0|2026-03-10|1"), QStringLiteral("7:1|2026-03-17|1"),
                         QStringLiteral("8:0|2026-03-17|1") };
}

void TestEngagementStore::autoSelectAcrossDays()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/faketime")))
        QSKIP("faketime is not installed");
    QFETCH(int, limit);
    QFETCH(int, cycle);
    QFETCH(QStringList, steps);
    const QDate start(2026, 3, 10);
    // Each step is a new process, so the cycle is carried from one to the next by the settings
    // file alone, and the steps must run in the order given.
    for (const QString &step : steps) {
        // In "7:1|2026-03-17|1" the offset is 7, and the rest is compared as printed: answer,
        // cycle date, count.
        const int offset = step.section(QLatin1Char(':'), 0, 0).toInt();
        const QString expected = step.section(QLatin1Char(':'), 1);
        // Noon leaves half a day on either side, so the run cannot slip into another date.
        const QString clock
            = start.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 12:00:00");
        QCOMPARE(
            runPeer({ QStringLiteral("judge"), QString::number(limit), QString::number(cycle) },
                    clock),
            expected);
    }
}

int main(int argc, char *argv[])
{
    KCoreApplication app(argc, argv);
    TestEngagementStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engagementstore.moc"
