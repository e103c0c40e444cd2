// The host log file: where it lies, and that every call is one line stamped with the local
// time to the millisecond, also when several threads write at once.
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// Used both to format the bounds and to parse stamps from the log. It must stay in step with the
// first group of the line pattern, including the three digits of milliseconds.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// "<time> [<module>] <text>", captured as time, module and text.
const QRegularExpression &linePattern()
{
    // The module group stops at the first closing bracket, so the text after it may contain
    // brackets itself. For "<time> [corvalite] a [b]" the captures are the time, "corvalite" and
    // "a [b]".
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}) \\[([^\\]]*)\\] (.*)$"));
    return pattern;
}

QStringList readLines(const QString &path)
{
    // A file that cannot be opened gives an empty list, so a missing log shows up as a wrong line
    // count in the caller. Skipping empty parts drops the piece after the final line break; blank
    // lines are not counted either.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The current local time as the log writes it, so that it compares with a read stamp.
QDateTime nowToTheMillisecond()
{
    // Going through text gives the bound the same conversion as a stamp read from the log, so both
    // resolve alike even in the hour that repeats when clocks go back.
    return QDateTime::fromString(QDateTime::currentDateTime().toString(kTimeFormat), kTimeFormat);
}
} // namespace

// The tests share the process-wide log path and rely on cleanup to leave no log behind, which is
// why they can compare exact line counts.
class TstLiteLogger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void logFileLiesInTheHomeUnlessSet();
    void lineStartsWithTheLocalTime();
    void everyCallIsOneLine_data();
    void everyCallIsOneLine();
    void linesOfSeveralThreadsStayWholeAndInTimeOrder();

private:
    QTemporaryDir m_home;
};

void TstLiteLogger::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
}

void TstLiteLogger::cleanup()
{
    // Runs after each test and each data row. The current file must go before the path is reset;
    // the other way round, a custom log would stay and the default one would be deleted instead.
    QFile::remove(KxLoggerLite::logFilePath());
    KxLoggerLite::setLogFilePath(QString());
}

void TstLiteLogger::logFileLiesInTheHomeUnlessSet()
{
    QCOMPARE(KxLoggerLite::logFilePath(), m_home.path() + QStringLiteral("/logs/host.log"));
    // Nothing here creates the "other" folder, so finding one line in the file also shows that the
    // logger makes missing folders.
    const QString elsewhere = m_home.filePath(QStringLiteral("other/run.log"));
    KxLoggerLite::setLogFilePath(elsewhere);
    KxLoggerLite::writeInfo(QStringLiteral("demohost"), QStringLiteral("moved."));
    QCOMPARE(readLines(elsewhere).size(), 1);
    KxLoggerLite::setLogFilePath(QString());
    QCOMPARE(KxLoggerLite::logFilePath(), m_home.path() + QStringLiteral("/logs/host.log"));
    // The path is already back at the default, so cleanup would not find this file.
    QFile::remove(elsewhere);
}

void TstLiteLogger::lineStartsWithTheLocalTime()
{
    // The write is bracketed by two readings of the clock. The bounds are inclusive because all
    // three times can fall in the same millisecond.
    const QDateTime before = nowToTheMillisecond();
    KxLoggerLite::writeInfo(QStringLiteral("corvalite"), QStringLiteral("stamped."));
    const QDateTime after = nowToTheMillisecond();

    const QStringList lines = readLines(KxLoggerLite::logFilePath());
    QCOMPARE(lines.size(), 1);
    const QRegularExpressionMatch match = linePattern().match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), kTimeFormat);
    QVERIFY2(stamp.isValid(), qPrintable(match.captured(1)));
    QCOMPARE(stamp.timeSpec(), Qt::LocalTime);
    // The stamp carries no zone and is read as local time. A stamp written in UTC on a machine two
    // hours ahead would lie two hours before the lower bound and fail.
    QVERIFY2(before <= stamp && stamp <= after, qPrintable(lines.first()));
    QCOMPARE(match.captured(2), QStringLiteral("corvalite"));
    QCOMPARE(match.captured(3), QStringLiteral("stamped."));
}

void TstLiteLogger::everyCallIsOneLine_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("module");
    // "text" is what the caller passes and "written" is what must stand in the file after
    // escaping.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    const QString addin = QStringLiteral("VEzuZedoruded");
    const QString filtered
        = QStringLiteral("KRbAppRecommendTabProxy::createCommand, cmd is filtered, cmdId:x.");
    QTest::newRow("plain text") << false << addin << filtered << filtered;
    QTest::newRow("wide strings of the add-in") << true << addin << filtered << filtered;
    QTest::newRow("line break") << false << addin << QStringLiteral("two\nlines")
                                << QStringLiteral("two\\nlines");
    QTest::newRow("carriage return")
        << false << addin << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
    // The backslash itself is doubled, so C:\new is written as C:\\new. Left as it is, its \n
    // would look the same as an escaped line break.
    QTest::newRow("backslash before n stays apart from a line break")
        << false << addin << QStringLiteral("C:\\new") << QStringLiteral("C:\\\\new");
    QTest::newRow("text beyond Latin-1")
        << true << QStringLiteral("demohost") << QStringLiteral("文档 d1.")
        << QStringLiteral("文档 d1.");
}

void TstLiteLogger::everyCallIsOneLine()
{
    QFETCH(bool, wide);
    QFETCH(QString, module);
    QFETCH(QString, text);
    QFETCH(QString, written);
    // The argument types pick the overload: wide standard strings or QString. Both must produce
    // the same line.
    if (wide)
        KxLoggerLite::writeInfo(module.toStdWString(), text.toStdWString());
    else
        KxLoggerLite::writeInfo(module, text);
    const QStringList lines = readLines(KxLoggerLite::logFilePath());
    QCOMPARE(lines.size(), 1);
    const QRegularExpressionMatch match = linePattern().match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    QCOMPARE(match.captured(2), module);
    QCOMPARE(match.captured(3), written);
}

void TstLiteLogger::linesOfSeveralThreadsStayWholeAndInTimeOrder()
{
    const int threadCount = 4;
    const int linesPerThread = 200;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread number is captured by value, since the loop variable changes and ends while
        // the threads run. QThread::create hands over ownership, which the unique_ptr takes.
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < linesPerThread; ++i)
                KxLoggerLite::writeInfo(QStringLiteral("corvalite"),
                                        QStringLiteral("thread %1, line %2.").arg(t).arg(i));
        }));
        threads.back()->start();
    }
    // All writers must have finished before the file is read, or the count of 4 * 200 = 800 lines
    // could come up short.
    for (const auto &thread : threads)
        QVERIFY(thread->wait());

    const QStringList lines = readLines(KxLoggerLite::logFilePath());
    QCOMPARE(lines.size(), threadCount * linesPerThread);
    QDateTime previous;
    QVector<int> nextLine(threadCount, 0);
    // One digit is enough for the thread number while threadCount is at most 10; a larger count
    // needs a wider group here.
    static const QRegularExpression text(QStringLiteral("^thread (\\d), line (\\d+)\\.$"));
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = linePattern().match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const QDateTime stamp = QDateTime::fromString(match.captured(1), kTimeFormat);
        // The first line has no predecessor, and equal stamps are allowed. A logger that took the
        // time before waiting for its turn to write could put an older stamp after a newer one and
        // fail here.
        QVERIFY2(!previous.isValid() || previous <= stamp, qPrintable(line));
        previous = stamp;
        const QRegularExpressionMatch parts = text.match(match.captured(3));
        QVERIFY2(parts.hasMatch(), qPrintable(line));
        const int thread = parts.captured(1).toInt();
        // Threads may interleave freely, but the lines of one thread must read 0, 1, 2 and so on.
        // This catches lost, doubled and reordered lines that the total alone could miss.
        QCOMPARE(parts.captured(2).toInt(), nextLine[thread]++);
    }
}

QTEST_GUILESS_MAIN(TstLiteLogger)
#include "tst_litelogger.moc"
