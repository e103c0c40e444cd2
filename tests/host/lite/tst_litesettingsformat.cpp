/*
 * Holds the settings file to its written form: a value that cannot be decoded reads as absent yet
 * survives rewriting byte for byte, the output matches Qt 5's ini text, and processes sharing the
 * file notice each other's writes. Helpers at the top build variant streams by hand and turn them
 * into escaped text, which the tests put into a file or hand to KSettingsIniValue directly. A
 * separate peer program, started by runPeer on the same home, stands for the other process. Tests
 * that open KPluginsSettings first set a home of their own, since nothing is shared through the
 * test object.
 */
#include "filebytes.h"
#include "litesettingsrecord.h"

#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsinivalue.h>
#include <corvalite/kxloggerlite.h>

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// In a key the first part names the section; in the file the rest is joined by backslashes, so
// this is the line vexa\vexa_ExposureData\k1 under [vezuzedoruded].
const QString kBadKey = QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/k1");
const QString kGoodKey = QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/good");
const ExposureRecord kRecord { QStringLiteral("app&open"), 4, QDate(2026, 3, 4) };

QByteArray be32(quint32 value)
{
    QByteArray bytes;
    // QDataStream writes big-endian by default, so 127 becomes 00 00 00 7f. The temporary stream
    // lives until the end of the statement.
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

// Qt's ini format streams @Variant values in the Qt 4.0 layout, hence the default. In that layout
// the value follows the type number directly, without a null flag.
QByteArray streamOf(const QVariant &value, QDataStream::Version version = QDataStream::Qt_4_0)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << value;
    return bytes;
}

// Every byte as a hex escape: unambiguous, and what a hand-edited file may well hold.
QByteArray variantText(const QByteArray &stream, const char *prefix = "@Variant(")
{
    QByteArray text = prefix;
    // The cast keeps bytes above 0x7f from turning negative. Byte 7 becomes \x7 without padding,
    // which is enough because a backslash or the closing parenthesis follows, neither of them a
    // hex digit.
    for (const char c : stream)
        text += "\\x" + QByteArray::number(uchar(c), 16);
    return text + ')';
}

QByteArray recordStream(const QByteArray &typeName, const QByteArray &payload)
{
    // A custom type is streamed as 127, then its name as a C string whose length includes the
    // ending zero, then its own data. ExposureRecord has 14 letters, so the length is 15.
    return be32(127) + be32(quint32(typeName.size() + 1)) + typeName + '\0' + payload;
}

QVariant readWith(const QString &path, QSettings::Format format, const QString &key)
{
    QSettings settings(path, format);
    return settings.value(key);
}
} // namespace

class TestLiteSettingsFormat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void unreadableValueIsKeptAndReadsAbsent_data();
    void unreadableValueIsKeptAndReadsAbsent();
    void sameFileAsQtIniFormat_data();
    void sameFileAsQtIniFormat();
    void eachWriteMovesTheFileTimeForward();
    void heldFileFollowsAPeer_data();
    void heldFileFollowsAPeer();
    void streamedVariantOfAStoredText_data();
    void streamedVariantOfAStoredText();

private:
    QString runPeer(const QString &home, const QStringList &args);
    int logLinesNaming(const QString &key) const;
};

void TestLiteSettingsFormat::initTestCase()
{
    registerExposureRecord();
}

// Runs the peer to its end and returns what it printed. Failures come back as text too, so a
// caller comparing with an empty string, as after a write, gets the peer's error in the test
// output.
QString TestLiteSettingsFormat::runPeer(const QString &home, const QStringList &args)
{
    QProcess peer;
    peer.start(QStringLiteral(SETTINGSPEER_PATH), QStringList { home } + args);
    if (!peer.waitForFinished(30000) || peer.exitStatus() != QProcess::NormalExit
        || peer.exitCode() != 0)
        return QStringLiteral("peer failed: ") + QString::fromUtf8(peer.readAllStandardError());
    return QString::fromUtf8(peer.readAllStandardOutput());
}

int TestLiteSettingsFormat::logLinesNaming(const QString &key) const
{
    // The full stop ends the key: without it, k1 would also count lines about a key such as k10.
    return QString::fromUtf8(readFileBytes(KxLoggerLite::logFilePath()))
        .count(QStringLiteral("key:") + key + QLatin1Char('.'));
}

void TestLiteSettingsFormat::unreadableValueIsKeptAndReadsAbsent_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("logged");

    const QByteArray record = streamOf(QVariant::fromValue(kRecord));
    // \t is the escape for byte 9, so the type number is complete, but only the three bytes rd5
    // follow, too few for a four-byte item count.
    QTest::newRow("list type, stray bytes") << QByteArray("@Variant(\\0\\0\\0\\trd5)") << true;
    QTest::newRow("string list type, stray bytes")
        << QByteArray("@Variant(\\0\\0\\0\\vrd5)") << true;
    QTest::newRow("type 49, stray bytes") << QByteArray("@Variant(\\0\\0\\0\\x31rd5)") << true;
    QTest::newRow("polygon type, stray bytes") << QByteArray("@Variant(\\0\\0\\0\\x47rd5)") << true;
    QTest::newRow("type 146, stray bytes") << QByteArray("@Variant(\\0\\0\\0\\x92rd5)") << true;
    QTest::newRow("empty stream") << QByteArray("@Variant()") << true;
    // Cut three bytes short, so a reader that ignored the stream status would hand out a
    // half-filled record.
    QTest::newRow("record truncated") << variantText(record.left(record.size() - 3)) << true;
    QTest::newRow("record with stray bytes") << variantText(record + "xyz") << true;
    // The length is even, so a check for odd lengths would not stop it; it has to be compared with
    // the two bytes that really follow.
    QTest::newRow("record with absurd string length")
        << variantText(recordStream("ExposureRecord", be32(0x7FFFFFFE) + "ab")) << true;
    QTest::newRow("type name of absurd length")
        << variantText(be32(127) + be32(0x7FFFFFFF)) << true;
    QTest::newRow("byte array of absurd length")
        << variantText(be32(QMetaType::QByteArray) + be32(0xFFFFFFF0)) << true;
    QTest::newRow("list of absurd count")
        << variantText(be32(QMetaType::QVariantList) + be32(0x40000000) + be32(2) + be32(1))
        << true;
    QTest::newRow("map of absurd count")
        << variantText(be32(QMetaType::QVariantMap) + be32(0x20000000)) << true;
    // Strings are streamed as UTF-16 with the length in bytes, so 3 cannot be right although three
    // bytes are there.
    QTest::newRow("string of odd length")
        << variantText(be32(QMetaType::QString) + be32(3) + "abc") << true;
    QByteArray nested;
    // Each pass opens a list with one item, giving 40 levels in 320 bytes; the int 7 added below
    // sits at the bottom. The stream is otherwise well formed, so depth alone is the reason to
    // refuse it.
    for (int i = 0; i < 40; ++i)
        nested += be32(QMetaType::QVariantList) + be32(1);
    QTest::newRow("lists nested past the limit")
        << variantText(nested + be32(QMetaType::Int) + be32(7)) << true;
    // Date-times are streamed in the Qt 5.6 layout, which does have a null flag: the zero byte.
    QByteArray zoned = be32(QMetaType::QDateTime) + '\0';
    {
        QDataStream stream(&zoned, QIODevice::Append);
        stream.setVersion(QDataStream::Qt_5_6);
        stream << qint64(2461000) << quint32(1000) << qint8(Qt::TimeZone)
               << QStringLiteral("../../../etc/passwd");
    }
    QTest::newRow("date-time in a zone named like a path")
        << variantText(zoned, "@DateTime(") << true;
    QTest::newRow("text beyond Latin-1 in the stream")
        << QByteArray("@Variant(\\0\\0\\0\\x2\\x4e2d\\0\\0\\0)") << true;
    QTest::newRow("one bad item of a list") << QByteArray("1, @Variant(\\0\\0\\0\\x47rd5)") << true;
    // A type that is unknown here may be known to another process, so the value is kept without a
    // log line.
    QTest::newRow("record of a type not registered here")
        << variantText(recordStream("OtherRecord", be32(7))) << false;
}

void TestLiteSettingsFormat::unreadableValueIsKeptAndReadsAbsent()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, logged);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    dirs::setOfficeHome(home.path());
    KxLoggerLite::setLogFilePath(home.filePath(QStringLiteral("host.log")));
    const QString path = KPluginsSettings::filePath(QSettings::UserScope);
    const QByteArray storedGoodLine = "vexa\\vexa_ExposureData\\good="
        + variantText(streamOf(QVariant::fromValue(kRecord))) + '\n';
    const QByteArray badLine = "vexa\\vexa_ExposureData\\k1=" + value + '\n';
    QVERIFY(writeFileBytes(path,
                           "[General]\nplain=1\n\n[vezuzedoruded]\n" + storedGoodLine + badLine
                               + "vexa\\vexa_ExposureData\\later=7\n"));

    // Another host process starts on this file and reads every key.
    const QString listing = runPeer(home.path(), { QStringLiteral("read") });
    QVERIFY2(listing.contains(kBadKey + QStringLiteral(" absent\n")), qPrintable(listing));
    QVERIFY2(
        listing.contains(QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/later QString\n")),
        qPrintable(listing));

    {
        KPluginsSettings settings(QSettings::UserScope);
        QVERIFY(!settings.value(kBadKey).isValid());
        QCOMPARE(settings.value(kBadKey, 3).toInt(), 3);
        QCOMPARE(settings.value(kGoodKey).value<ExposureRecord>(), kRecord);
        QCOMPARE(settings.value(QStringLiteral("plain")).toInt(), 1);
        QCOMPARE(
            settings.value(QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/later")).toInt(),
            7);
        // Forces the file to be rewritten when the block ends, which is the moment an undecodable
        // value could get lost.
        settings.setValue(QStringLiteral("kappcenter/other"), 5);
    }
    QByteArray text = readFileBytes(path);
    QVERIFY2(text.contains(badLine), text.constData());
    QVERIFY(text.contains("other=5"));
    // The record this process reads is written again in its own words.
    const int goodStart = text.indexOf("vexa\\vexa_ExposureData\\good=");
    QVERIFY(goodStart >= 0);
    // The line is taken after the first rewrite, since its text may have changed from the fully
    // escaped form put in above.
    const QByteArray goodLine = text.mid(goodStart, text.indexOf('\n', goodStart) + 1 - goodStart);

    // A process that knows no record type writes as well: both records stay as they are.
    QCOMPARE(runPeer(home.path(),
                     { QStringLiteral("write"), QStringLiteral("kappcenter/peer"),
                       QStringLiteral("x") }),
             QString());
    text = readFileBytes(path);
    QVERIFY2(text.contains(badLine), text.constData());
    QVERIFY2(text.contains(goodLine), text.constData());
    KPluginsSettings again(QSettings::UserScope);
    QCOMPARE(again.value(QStringLiteral("kappcenter/peer")).toString(), QStringLiteral("x"));
    QCOMPARE(again.value(kGoodKey).value<ExposureRecord>(), kRecord);
    QVERIFY(!again.value(kBadKey).isValid());
    // This process asked for the bad key three times and read the file more than once, yet the log
    // may name it once at most.
    QCOMPARE(logLinesNaming(kBadKey), logged ? 1 : 0);
}

void TestLiteSettingsFormat::sameFileAsQtIniFormat_data()
{
    QTest::addColumn<QVariant>("value");
    // Qt 5's text of a value that Qt 6's own INI format writes otherwise; the plug-in settings
    // keep Qt 5's on both majors, since processes of both share the file.
    QTest::addColumn<QByteArray>("qt5Text");
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += char(i);
    QTest::newRow("int") << QVariant(42) << QByteArray();
    QTest::newRow("negative long long") << QVariant(-(qlonglong(1) << 40)) << QByteArray();
    QTest::newRow("bool") << QVariant(true) << QByteArray();
    QTest::newRow("double") << QVariant(2.5) << QByteArray();
    QTest::newRow("float") << QVariant(1.5f) << QByteArray("@Variant(\\0\\0\\0\\x87?\\xc0\\0\\0)");
    QTest::newRow("char") << QVariant(QChar(0x4E2D)) << QByteArray();
    QTest::newRow("plain text") << QVariant(QStringLiteral("hello")) << QByteArray();
    QTest::newRow("empty text") << QVariant(QString()) << QByteArray();
    QTest::newRow("text needing quotes") << QVariant(QStringLiteral("a;b,c=d")) << QByteArray();
    QTest::newRow("escapes") << QVariant(QStringLiteral("tab\tline\nquote\"back\\slash"))
                             << QByteArray();
    // The length 5 is explicit because the text contains a zero character, and the literal is
    // split so that the digit 1 does not join the \0 escape. A digit written plainly behind a hex
    // escape would be read as part of it, which is what this row tries out.
    QTest::newRow("zero and hex digits") << QVariant(QString::fromLatin1("\x01\0"
                                                                         "1fA",
                                                                         5))
                                         << QByteArray();
    QTest::newRow("spaces at both ends") << QVariant(QStringLiteral(" padded ")) << QByteArray();
    // Qt 6 writes such characters as UTF-8; the plug-in file keeps hex escapes, as in \x4e2d.
    QTest::newRow("beyond Latin-1")
        << QVariant(QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9"))
        << QByteArray("\\x4e2d\\x6587 \\xe9");
    // A plain @ at the start would look like the start of a typed value such as @Variant(.
    QTest::newRow("leading at sign") << QVariant(QStringLiteral("@home")) << QByteArray();
    QTest::newRow("string list") << QVariant(
        QStringList { QStringLiteral("a"), QStringLiteral("b, c"), QStringLiteral("@x") })
                                 << QByteArray();
    QTest::newRow("empty string list") << QVariant(QStringList()) << QByteArray();
    QTest::newRow("one-item string list")
        << QVariant(QStringList { QStringLiteral("only") }) << QByteArray();
    QTest::newRow("byte array") << QVariant(allBytes) << QByteArray();
    QTest::newRow("date") << QVariant(QDate(2026, 3, 4)) << QByteArray();
    QTest::newRow("time") << QVariant(QTime(8, 30, 1, 5)) << QByteArray();
    QTest::newRow("date-time in UTC")
        << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC)) << QByteArray();
    QTest::newRow("local date-time")
        << QVariant(QDateTime(QDate(2024, 5, 1), QTime(8, 0))) << QByteArray();
    QTest::newRow("rect") << QVariant(QRect(1, -2, 3, 4)) << QByteArray();
    QTest::newRow("size") << QVariant(QSize(5, 6)) << QByteArray();
    QTest::newRow("point") << QVariant(QPoint(-7, 8)) << QByteArray();
    QTest::newRow("variant list") << QVariant(
        QVariantList { 1, QStringLiteral("two"), QDate(2026, 1, 2) })
                                  << QByteArray();
    QTest::newRow("variant map") << QVariant(
        QVariantMap { { QStringLiteral("a"), 1 },
                      { QStringLiteral("b"), QVariantList { QStringLiteral("x"), 2.0 } } })
                                 << QByteArray();
    QTest::newRow("record") << QVariant::fromValue(kRecord) << QByteArray();
    QTest::newRow("list of records")
        << QVariant(QVariantList { QVariant::fromValue(kRecord), QVariant::fromValue(kRecord) })
        << QByteArray();
}

void TestLiteSettingsFormat::sameFileAsQtIniFormat()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, qt5Text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One key without a group lands in [General], the other in a section with a backslash key, so
    // both forms of line are compared.
    const QString group = QStringLiteral("vezuzedoruded/vexa/cmd");
    const QString qtPath = dir.filePath(QStringLiteral("qt.ini"));
    {
        QSettings qt(qtPath, QSettings::IniFormat);
        qt.setValue(QStringLiteral("top"), value);
        qt.setValue(group, value);
    }
    dirs::setOfficeHome(dir.filePath(QStringLiteral("own")));
    const QString ownPath = KPluginsSettings::filePath(QSettings::UserScope);
    {
        KPluginsSettings own(QSettings::UserScope);
        own.setValue(QStringLiteral("top"), value);
        own.setValue(group, value);
    }
    const QByteArray qtBytes = readFileBytes(qtPath);
    // On Qt 6 a row with qt5Text has no output of Qt's to compare with, so the expected file is
    // put together from that text. On Qt 5 the same row also checks Qt's own output against it.
    const bool qtWritesOtherwise = QT_VERSION_MAJOR >= 6 && !qt5Text.isEmpty();
    const QByteArray expected = qt5Text.isEmpty()
        ? qtBytes
        : "[General]\ntop=" + qt5Text + "\n\n[vezuzedoruded]\nvexa\\cmd=" + qt5Text + "\n";
    if (!qtWritesOtherwise)
        QCOMPARE(qtBytes, expected);
    QCOMPARE(readFileBytes(ownPath), expected);

    // Each format reads the other's file as Qt reads its own, from fresh paths: QSettings
    // keeps what it wrote or parsed per path, whatever the format.
    const auto copy = [&dir](const QString &from, const char *name) {
        const QString to = dir.filePath(QLatin1String(name));
        return QFile::copy(from, to) ? to : QString();
    };
    // What Qt reads back is the yardstick, not the value put in: a list with one string, for
    // instance, comes back as a plain string.
    const QVariant qtOfQt = qtWritesOtherwise
        ? value
        : readWith(copy(qtPath, "qt-qt.ini"), QSettings::IniFormat, group);
    if (!qtWritesOtherwise)
        QCOMPARE(readWith(copy(qtPath, "qt-own.ini"), KSettingsIniFormat::format(), group), qtOfQt);
    QCOMPARE(readWith(copy(ownPath, "own-qt.ini"), QSettings::IniFormat, group), qtOfQt);
    QCOMPARE(
        readWith(copy(ownPath, "own-own.ini"), KSettingsIniFormat::format(), QStringLiteral("top")),
        qtOfQt);
}

void TestLiteSettingsFormat::eachWriteMovesTheFileTimeForward()
{
    // Other processes read the file again only when its size or time changed. A write of the
    // same size within one timestamp tick, or after the clock was set back (here: a file time
    // ahead of the clock), must still give the file a time it never had.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    dirs::setOfficeHome(home.path());
    const QString path = KPluginsSettings::filePath(QSettings::UserScope);
    KPluginsSettings settings(QSettings::UserScope);
    settings.setValue(QStringLiteral("g/k"), QStringLiteral("v0"));
    settings.sync();
    // One hour ahead of the clock, so a write that simply took the current time would move the
    // file time backwards.
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    for (int round = 1; round <= 3; ++round) {
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(ahead, QFileDevice::FileModificationTime));
        }
        const qint64 before = QFileInfo(path).lastModified().toMSecsSinceEpoch();
        // v1 to v3 are as long as v0, so the file size stays the same and only the time can give
        // the change away.
        settings.setValue(QStringLiteral("g/k"), QStringLiteral("v%1").arg(round));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        // A new QFileInfo is used because an existing one may keep the time it read earlier.
        QVERIFY(QFileInfo(path).lastModified().toMSecsSinceEpoch() > before);
    }
}

void TestLiteSettingsFormat::heldFileFollowsAPeer_data()
{
    QTest::addColumn<int>("keys");
    QTest::newRow("a dozen keys") << 12;
    // More than QSettings' own cache takes: this process keeps such a file parsed itself.
    QTest::newRow("more than a thousand keys") << 1200;
}

// A file this process holds parsed between opens still follows a peer's write, even one of the
// same size, and a later write here keeps it.
void TestLiteSettingsFormat::heldFileFollowsAPeer()
{
    QFETCH(int, keys);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    dirs::setOfficeHome(home.path());
    {
        KPluginsSettings settings(QSettings::UserScope);
        // Values are single digits, so the peer can put 7 in place of 1 without changing the
        // file's size.
        for (int i = 0; i < keys; ++i)
            settings.setValue(QStringLiteral("g/k%1").arg(i), i % 10);
    }
    {
        // Opening the file once more leaves it parsed in memory before the peer writes, which is
        // the case under test.
        KPluginsSettings settings(QSettings::UserScope);
        QCOMPARE(settings.value(QStringLiteral("g/k1")).toInt(), 1);
    }
    QCOMPARE(runPeer(home.path(),
                     { QStringLiteral("write"), QStringLiteral("g/k1"), QStringLiteral("7") }),
             QString());
    {
        KPluginsSettings settings(QSettings::UserScope);
        QCOMPARE(settings.value(QStringLiteral("g/k1")).toInt(), 7);
        QCOMPARE(settings.value(QStringLiteral("g/k%1").arg(keys - 1)).toInt(), (keys - 1) % 10);
        // Comes after the peer's write and must be added to it, not replace it with the older
        // contents held here.
        settings.setValue(QStringLiteral("g/own"), QStringLiteral("kept"));
    }
    const QString read = runPeer(home.path(), { QStringLiteral("read") });
    // The peer prints one line per key, so 13 or 1201 lines, with g/own as the extra one.
    QCOMPARE(read.count(QLatin1Char('\n')), keys + 1);
    QVERIFY(read.contains(QStringLiteral("g/own ")));
    KPluginsSettings settings(QSettings::UserScope);
    QCOMPARE(settings.value(QStringLiteral("g/k1")).toInt(), 7);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestLiteSettingsFormat test;
    return QTest::qExec(&test, argc, argv);
}

// What a reader without the record type (the demo host's simulation) takes from a stored text.
void TestLiteSettingsFormat::streamedVariantOfAStoredText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stream");

    const QByteArray stream = recordStream("ExposureRecord", "\x01\x02\x00;,\"x");
    QTest::newRow("every byte escaped") << variantText(stream) << stream;
    // Ten bytes, two groups of four plus the comma and the semicolon; the length is explicit
    // because of the zeros.
    QTest::newRow("quoted with escapes as Qt writes")
        << QByteArray("\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3,;)\"")
        << QByteArray("\0\0\0\x7f\0\0\0\x03,;", 10);
    // g is no hex digit, so \x41 ends there and gives the letter A.
    QTest::newRow("a hex escape ends at the first non-digit")
        << QByteArray("@Variant(\\x41g)") << QByteArray("Ag");
    // From here on the text is not a single complete @Variant, or holds a character too large for
    // a byte, as 0x100 is; the result is then empty.
    QTest::newRow("plain text") << QByteArray("hello") << QByteArray();
    QTest::newRow("a byte array, not a variant") << QByteArray("@ByteArray(abc)") << QByteArray();
    QTest::newRow("unclosed") << QByteArray("@Variant(abc") << QByteArray();
    QTest::newRow("a list") << QByteArray("@Variant(a), b") << QByteArray();
    QTest::newRow("beyond Latin-1") << QByteArray("@Variant(\\x100)") << QByteArray();
}

void TestLiteSettingsFormat::streamedVariantOfAStoredText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stream);
    QCOMPARE(KSettingsIniValue::streamedVariant(text), stream);
}

#include "tst_litesettingsformat.moc"
