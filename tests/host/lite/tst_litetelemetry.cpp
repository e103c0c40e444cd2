// The telemetry sink: the line of an event as the QJsonObject form wrote it, the batches and
// when they reach the file, a file that cannot be written, and a host process killed or quitting.
#include "filebytes.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

using Fields = QHash<QString, QString>;

// The line as the sink formatted it when every event went through a QJsonObject.
QByteArray jsonObjectLine(const QString &name, const Fields &fields)
{
    // QJsonObject keeps its keys sorted, so the random order in which QHash is walked has no
    // effect on the line. The expected text is therefore the same from run to run.
    QJsonObject fieldObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        fieldObject.insert(it.key(), it.value());
    // A JSON document needs an array or object at its root, so the name is quoted inside a
    // one-element array. Cutting the first and last byte turns ["e"] into "e", with the escapes
    // already applied.
    QByteArray quotedName = QJsonDocument(QJsonArray { name }).toJson(QJsonDocument::Compact);
    quotedName = quotedName.mid(1, quotedName.size() - 2);
    return QByteArrayLiteral("{\"name\":") + quotedName + QByteArrayLiteral(",\"fields\":")
        + QJsonDocument(fieldObject).toJson(QJsonDocument::Compact) + '}';
}

// Splits the file at line feeds. A file that ends in one yields an empty last part, which is
// dropped: "a\nb\n" splits into a, b and an empty part, and two lines are returned. An empty file
// gives an empty list. A blank line in the middle is kept and so still shows up in a count.
QList<QByteArray> readLines(const QString &path)
{
    QList<QByteArray> lines = readFileBytes(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A tab show event as the tab proxy posts it: 25 fields.
Fields showEvent(int index)
{
    // Seven named fields here and key1 to key18 below make the 25. The index goes only into
    // "element", which is enough to tell the events of one batch apart.
    Fields fields { { QStringLiteral("action"), QStringLiteral("show") },
                    { QStringLiteral("func"), QStringLiteral("recommendationtab") },
                    { QStringLiteral("page"), QStringLiteral("tab") },
                    { QStringLiteral("element"), QStringLiteral("app%1").arg(index) },
                    { QStringLiteral("from"), QStringLiteral("vexa") },
                    { QStringLiteral("app"), QStringLiteral("pc") },
                    { QStringLiteral("comp"), QStringLiteral("public") } };
    for (int key = 1; key <= 18; ++key)
        fields.insert(QStringLiteral("key%1").arg(key), QStringLiteral("value %1").arg(key));
    return fields;
}

// Builds a text of 0 to 11 units, as the bound is exclusive. Units are drawn one by one, so
// surrogates land both in valid pairs and alone, and an empty text can come out as a name, key or
// value.
QString randomText(QRandomGenerator &random)
{
    // Mostly the units JSON escapes or encodes in several bytes, lone surrogates included.
    static const char16_t units[]
        = { u'a',   u'Z',   u'"',   u'\\',  u'/',   0x00,   0x01,  0x08,  0x09,
            0x0a,   0x0c,   0x0d,   0x1f,   0x7f,   0x80,   0xe9,  0x7ff, 0x800,
            0x4e2d, 0xfffd, 0xffff, 0xd83d, 0xde00, 0xdbff, 0xdc00 };
    QString text;
    const int length = random.bounded(12);
    for (int i = 0; i < length; ++i)
        text.append(QChar(units[random.bounded(int(std::size(units)))]));
    return text;
}

} // namespace

// The tests share the one KDcInfoC instance and the log file, so each relies on init() to reset
// the output path and remove what an earlier test wrote. Calling flush() writes at once; tests
// that leave it out let the event loop do the writing.
class TestLiteTelemetry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lineAsTheJsonObjectFormWroteIt_data();
    void lineAsTheJsonObjectFormWroteIt();
    void randomTextAsTheJsonObjectFormWroteIt();
    void eventsOfATurnReachTheFileOnTheNextTurn();
    void eventsFromAnotherThread();
    void newPathGetsOnlyLaterEvents();
    void removedFileIsMadeAgain();
    void unwritableFolderDropsEventsWithOneLogLine();
    void eventsBeforeTheLastBatchSurviveAKill();
    void quitWritesTheLastBatch();

private:
    QString path() const { return m_home.filePath(QStringLiteral("out/events.jsonl")); }
    void post(const QString &name, const Fields &fields = {})
    {
        KDcInfoC::instance()->postGeneralEvent(name, fields, 0, 0, 1, true);
    }

    QTemporaryDir m_home;
};

// Folder and log path are set before the default services are installed, so that services started
// here find the temporary locations and not those of the user.
void TestLiteTelemetry::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    KxLoggerLite::setLogFilePath(m_home.filePath(QStringLiteral("host.log")));
    KCoreApplication::instance()->installDefaultServices();
}

// Some tests leave the sink pointed at another file, so the path is set back each time. Both files
// are removed because the tests compare whole file contents and count log lines from zero.
// Removing a file that does not exist merely returns false, which is ignored here.
void TestLiteTelemetry::init()
{
    KDcInfoC::instance()->setOutputFilePath(path());
    QFile::remove(path());
    QFile::remove(KxLoggerLite::logFilePath());
}

void TestLiteTelemetry::lineAsTheJsonObjectFormWroteIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Fields>("fields");
    QTest::newRow("no fields") << QStringLiteral("second") << Fields {};
    QTest::newRow("tab show event") << QStringLiteral("recommendationtab_dbp") << showEvent(7);
    // Order goes by the numeric value of the units, not by language or number: the empty key is
    // first, "B" (0x42) precedes "_a" (0x5f) and "b" (0x62), and "key10" precedes "key2" because
    // '1' is below '2'.
    QTest::newRow("keys in code unit order")
        << QStringLiteral("e")
        << Fields { { QStringLiteral("b"), {} },
                    { QStringLiteral("B"), {} },
                    { QStringLiteral("key10"), {} },
                    { QStringLiteral("key2"), {} },
                    { QStringLiteral("中文"), {} },
                    { QStringLiteral("\u00e9"), {} },
                    { QStringLiteral("_a"), {} },
                    { QString(), QStringLiteral("empty key") },
                    { QString(QChar(0xd83d)) + QChar(0xde00), {} } };
    QTest::newRow("escapes")
        << QStringLiteral("a\"b\\c/d")
        << Fields { { QStringLiteral("controls"),
                      QStringLiteral("\b\f\n\r\t") + QChar(0x01) + QChar(0x1f) + QChar(0x7f) },
                    { QStringLiteral("nul"), QString(QChar(0)) + QStringLiteral("x") } };
    // The values sit at the limits of the UTF-8 lengths: 0x7ff is the last code point of two bytes
    // and 0x800 the first of three. The pair 0xd83d 0xde00 is the single code point 0x1f600, which
    // takes four.
    QTest::newRow("several bytes")
        << QStringLiteral("中文")
        << Fields { { QStringLiteral("two"), QStringLiteral("\u00e9\u07ff") },
                    { QStringLiteral("three"), QStringLiteral("\u0800\ufffd") + QChar(0xffff) },
                    { QStringLiteral("four"), QString(QChar(0xd83d)) + QChar(0xde00) } };
    // Covers a low surrogate alone, a high one at the end of the text and a high one before a
    // plain letter. In "two highs" the first is alone while the second forms a pair with the low
    // one after it, so a formatter must not consume both highs together.
    QTest::newRow("lone surrogates")
        << QString(QChar(0xdc00))
        << Fields { { QStringLiteral("high at end"), QStringLiteral("x") + QChar(0xd83d) },
                    { QStringLiteral("high then text"), QString(QChar(0xdbff)) + u'a' },
                    { QStringLiteral("two highs"),
                      QString(QChar(0xd83d)) + QChar(0xd83d) + QChar(0xde00) } };
}

// Checks the formatter alone first, then the whole way through the sink. The flush makes the event
// readable without a turn of the event loop, and the file must hold exactly that line and one line
// feed.
void TestLiteTelemetry::lineAsTheJsonObjectFormWroteIt()
{
    QFETCH(QString, name);
    QFETCH(Fields, fields);
    QCOMPARE(KDcInfoC::formatEvent(name, fields), jsonObjectLine(name, fields));
    post(name, fields);
    KDcInfoC::instance()->flush();
    QCOMPARE(readFileBytes(path()), jsonObjectLine(name, fields) + '\n');
}

void TestLiteTelemetry::randomTextAsTheJsonObjectFormWroteIt()
{
    // The fixed seed repeats the same texts in each run, so the round number in a failure message
    // is enough to find the case again.
    QRandomGenerator random(20270104);
    for (int round = 0; round < 2000; ++round) {
        Fields fields;
        const int count = random.bounded(6);
        for (int i = 0; i < count; ++i)
            fields.insert(randomText(random), randomText(random));
        const QString name = randomText(random);
        const QByteArray expected = jsonObjectLine(name, fields);
        const QByteArray line = KDcInfoC::formatEvent(name, fields);
        // Percent encoding keeps control bytes and broken text readable in the failure message.
        QVERIFY2(line == expected,
                 qPrintable(QStringLiteral("round %1: %2 against %3")
                                .arg(round)
                                .arg(QString::fromLatin1(line.toPercentEncoding()),
                                     QString::fromLatin1(expected.toPercentEncoding()))));
    }
}

// The loop never returns to the event loop, so the batch is still in memory when the file is
// checked. QTRY_COMPARE then runs the event loop until the 100 lines are there, in the order they
// were posted.
void TestLiteTelemetry::eventsOfATurnReachTheFileOnTheNextTurn()
{
    QByteArray expected;
    for (int i = 0; i < 100; ++i) {
        post(QStringLiteral("recommendationtab_dbp"), showEvent(i));
        expected += jsonObjectLine(QStringLiteral("recommendationtab_dbp"), showEvent(i)) + '\n';
    }
    // Nothing is written while the turn that posts goes on.
    QVERIFY(!QFile::exists(path()));
    QTRY_COMPARE(readFileBytes(path()), expected);

    post(QStringLiteral("later"));
    // The expected text grows instead of starting again: the second batch has to be appended to
    // the first.
    expected += "{\"name\":\"later\",\"fields\":{}}\n";
    QTRY_COMPARE(readFileBytes(path()), expected);
}

// The posting thread has ended before anything is checked, and the main thread was blocked in
// wait() meanwhile. The events must outlive their thread and keep the order in which it posted
// them.
void TestLiteTelemetry::eventsFromAnotherThread()
{
    QThread *thread = QThread::create([this] {
        for (int i = 0; i < 50; ++i)
            post(QStringLiteral("worker%1").arg(i));
    });
    thread->start();
    QVERIFY(thread->wait(30000));
    delete thread;
    QTRY_COMPARE(readLines(path()).size(), 50);
    const QList<QByteArray> lines = readLines(path());
    for (int i = 0; i < 50; ++i)
        QCOMPARE(lines.at(i),
                 QByteArray("{\"name\":\"worker") + QByteArray::number(i)
                     + QByteArray("\",\"fields\":{}}"));
}

// "first" is still unwritten when the path changes, yet it must go to the file that was set when
// it was posted. A sink that looked up the path only while writing would put both events into the
// new file.
void TestLiteTelemetry::newPathGetsOnlyLaterEvents()
{
    post(QStringLiteral("first"));
    const QString other = m_home.filePath(QStringLiteral("other/events.jsonl"));
    KDcInfoC::instance()->setOutputFilePath(other);
    post(QStringLiteral("second"));
    KDcInfoC::instance()->flush();
    QCOMPARE(readFileBytes(path()), QByteArray("{\"name\":\"first\",\"fields\":{}}\n"));
    QCOMPARE(readFileBytes(other), QByteArray("{\"name\":\"second\",\"fields\":{}}\n"));
    // init() removes only the usual file, so this one is cleared here.
    QFile::remove(other);
}

// The file is removed between two flushes. A sink that went on writing through a handle to the
// removed file would lose "second"; the new file must hold that event alone.
void TestLiteTelemetry::removedFileIsMadeAgain()
{
    post(QStringLiteral("first"));
    KDcInfoC::instance()->flush();
    QVERIFY(QFile::remove(path()));
    post(QStringLiteral("second"));
    KDcInfoC::instance()->flush();
    QCOMPARE(readFileBytes(path()), QByteArray("{\"name\":\"second\",\"fields\":{}}\n"));
}

void TestLiteTelemetry::unwritableFolderDropsEventsWithOneLogLine()
{
    // A regular file where the folder should be: no permission bits to lean on, which a test
    // run as root would ignore.
    const QString blocker = m_home.filePath(QStringLiteral("blocked"));
    QFile block(blocker);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    const QString unwritable = blocker + QStringLiteral("/events.jsonl");
    KDcInfoC::instance()->setOutputFilePath(unwritable);
    // Each turn flushes, so there are five separate failed writes, and still a single log line is
    // expected.
    for (int turn = 0; turn < 5; ++turn) {
        post(QStringLiteral("dropped"));
        KDcInfoC::instance()->flush();
    }
    QByteArray log = readFileBytes(KxLoggerLite::logFilePath());
    QCOMPARE(log.count("cannot write"), 1);
    QVERIFY2(log.contains(unwritable.toUtf8()), log.constData());

    // Once the folder can be written again, later events arrive and a new failure is told.
    QVERIFY(QFile::remove(blocker));
    // Nothing in the test creates the folder that takes the blocker's place, so the sink has to
    // make it before it can write "kept".
    post(QStringLiteral("kept"));
    KDcInfoC::instance()->flush();
    QCOMPARE(readFileBytes(unwritable), QByteArray("{\"name\":\"kept\",\"fields\":{}}\n"));
    QVERIFY(QDir(blocker).removeRecursively());
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    post(QStringLiteral("dropped again"));
    KDcInfoC::instance()->flush();
    log = readFileBytes(KxLoggerLite::logFilePath());
    // The log was not cleared in between, so the count is 1 from the first series plus 1 now. The
    // successful write between them is what allows a second message.
    QCOMPARE(log.count("cannot write"), 2);
    QVERIFY(QFile::remove(blocker));
}

void TestLiteTelemetry::eventsBeforeTheLastBatchSurviveAKill()
{
    QProcess poster;
    poster.start(QStringLiteral(TELEMETRYPOSTER_PATH), { QStringLiteral("batches"), path() });
    QVERIFY2(poster.waitForStarted(30000), qPrintable(poster.errorString()));
    int lastPosted = -1;
    QByteArray output;
    // A read can end in the middle of a line, so the output is collected and split anew each time.
    // A cut "posted 12" may read as 1 for a moment, which does no harm because only the maximum is
    // kept. The loop ends at 20 or when no output comes within 30 seconds.
    while (lastPosted < 20 && poster.waitForReadyRead(30000)) {
        output += poster.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("posted "))
                lastPosted = qMax(lastPosted, line.mid(7).toInt());
        }
    }
    QVERIFY2(lastPosted >= 20, output.constData());
    poster.kill();
    QVERIFY(poster.waitForFinished(30000));
    QCOMPARE(poster.exitStatus(), QProcess::CrashExit);

    QSet<QByteArray> names;
    // Each line must parse as an object, so a half-written line fails the test as well as a
    // missing event.
    for (const QByteArray &line : readLines(path())) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        QVERIFY2(!event.isEmpty(), line.constData());
        names.insert(event.value(QStringLiteral("name")).toString().toUtf8());
    }
    // Batch lastPosted may still have been waiting for its turn.
    for (int batch = 0; batch < lastPosted; ++batch) {
        // With lastPosted at 20, batches 0 to 19 are checked, which is 100 names from b0e0 to
        // b19e4.
        for (int i = 0; i < 5; ++i) {
            const QByteArray name = "b" + QByteArray::number(batch) + "e" + QByteArray::number(i);
            QVERIFY2(names.contains(name), name.constData());
        }
    }
}

// The counterpart of the kill: a normal exit has to leave the five events of its one batch in the
// file, complete and in order. The process has ended before the file is read, so no retry is
// needed.
void TestLiteTelemetry::quitWritesTheLastBatch()
{
    QProcess poster;
    poster.start(QStringLiteral(TELEMETRYPOSTER_PATH), { QStringLiteral("quit"), path() });
    QVERIFY(poster.waitForFinished(30000));
    QCOMPARE(poster.exitStatus(), QProcess::NormalExit);
    QCOMPARE(poster.exitCode(), 0);
    QByteArray expected;
    for (int i = 0; i < 5; ++i)
        expected += jsonObjectLine(QStringLiteral("b0e%1").arg(i),
                                   { { QStringLiteral("batch"), QStringLiteral("0") } })
            + '\n';
    QCOMPARE(readFileBytes(path()), expected);
}

// The application object must exist before the tests run, as they use its instance and event loop.
// Services are left to initTestCase(), which sets the paths first.
int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLiteTelemetry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litetelemetry.moc"
