/*
 * Spoils a settings file on disk and checks how much a reader still gets from it and what a later
 * write does to it. The first table holds functions from file bytes to damaged bytes, applied to a
 * fixture of twelve values that are recomputed from their index when compared. The second holds
 * functions that put something unusable where the file belongs, after which the home folder must
 * be unchanged. init gives each run a new home and a new log, so log counts start at zero.
 */
#include "filebytes.h"
#include "litesettingsrecord.h"

#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// One level, so that every key stands on its own line under one section header.
const QString kGroup = QStringLiteral("records");
const int kRecords = 12;
// Six is divisible by three, so the damaged entry is a record, standing between the texts r05 and
// r07.
const int kDamaged = 6;

QString keyOf(int i)
{
    return QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Records and plain values side by side, some of them quoted when written.
QVariant valueOf(int i)
{
    // The index is also the day of May, so it must stay within 1 to 31 here; 3, 6, 9 and 12 are
    // the records.
    if (i % 3 == 0)
        return QVariant::fromValue(
            ExposureRecord { QStringLiteral("cmd&%1").arg(i), i, QDate(2026, 5, i) });
    if (i % 3 == 1)
        return QStringLiteral("plain value %1").arg(i);
    // The comma and the semicolon are what make the ini writer put this value in quotes.
    return QStringLiteral("a, list; of %1").arg(i);
}

// The line of a key in the file: where it starts and where its line break is.
QPair<int, int> lineOf(const QByteArray &file, const QString &key)
{
    // The leading line break ties the match to a line start and + 1 steps over it. An absent key
    // gives -1 + 1 = 0, the start of the file, so callers must name a key that the fixture wrote.
    const int start = file.indexOf(QByteArray('\n' + key.toLatin1() + '=')) + 1;
    return { start, file.indexOf('\n', start) };
}

using Damage = std::function<QByteArray(QByteArray)>;
// Makes the unusable settings file (or folder) under the home given.
using Maker = std::function<bool(const QString &)>;

// Inserts bytes in the middle of a record's value, where no backslash escapes them.
Damage insertInValue(const QByteArray &bytes, int record = kDamaged)
{
    return [bytes, record](QByteArray file) {
        const QPair<int, int> line = lineOf(file, keyOf(record));
        // For r04=plain value 4, 17 bytes long, the middle is 8 bytes in, behind r04=plai. The key
        // is short enough for this to fall inside the value.
        int at = (line.first + line.second) / 2;
        while (file.at(at - 1) == '\\')
            ++at;
        return file.insert(at, bytes);
    };
}

int logLinesWith(const QString &text)
{
    return QString::fromUtf8(readFileBytes(KxLoggerLite::logFilePath())).count(text);
}
} // namespace

// QtTest columns hold variants, so both function types need meta-type declarations, which must
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Maker)

// One damaged byte (or line) in a settings file holding a dozen records costs at most the record
// on its line: every other record reads with its value, and goes on doing so after this
// process writes the file.
class TestLiteSettingsDamage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void damageCostsAtMostItsLine_data();
    void damageCostsAtMostItsLine();
    void openQuoteIsLoggedOncePerKey();
    void unusableFileLeavesDefaultsAndTheHomeAlone_data();
    void unusableFileLeavesDefaultsAndTheHomeAlone();

private:
    QString settingsPath() const { return KPluginsSettings::filePath(QSettings::UserScope); }
    void writeFixture();
    QStringList homeListing() const;

    // Logs are kept out of the home, where they would show up in homeListing.
    QTemporaryDir m_logs;
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestLiteSettingsDamage::initTestCase()
{
    registerExposureRecord();
    QVERIFY(m_logs.isValid());
}

void TestLiteSettingsDamage::init()
{
    // The new folder is created before the old one is deleted, so the two paths differ and nothing
    // QSettings keeps per path carries over.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    dirs::setOfficeHome(m_home->path());
    // A fresh log per function, since the findings are counted.
    KxLoggerLite::setLogFilePath(m_logs.filePath(QString::fromLatin1(QTest::currentTestFunction())
                                                 + QString::fromLatin1(QTest::currentDataTag())
                                                 + QStringLiteral(".log")));
}

void TestLiteSettingsDamage::writeFixture()
{
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kRecords; ++i)
        settings.setValue(keyOf(i), valueOf(i));
}

QStringList TestLiteSettingsDamage::homeListing() const
{
    QStringList entries;
    // Hidden entries and subfolders count too, so a leftover lock or temporary file would be
    // noticed.
    QDirIterator it(m_home->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

void TestLiteSettingsDamage::damageCostsAtMostItsLine_data()
{
    QTest::addColumn<Damage>("damage");
    // Damage outside any value: then even the record next to it must read.
    QTest::addColumn<bool>("allRead");

    QTest::newRow("stray quote") << insertInValue("\"") << false;
    QTest::newRow("stray backslash") << insertInValue("\\") << false;
    // Placed right before the line break, where an ini reader may take it as a continuation and
    // swallow r07.
    QTest::newRow("backslash at a line end") << Damage([](QByteArray file) {
        return file.insert(lineOf(file, keyOf(kDamaged)).second, '\\');
    }) << false;
    // The line now looks like a section header; read as one, it would move r07 to r12 out of the
    // group.
    QTest::newRow("bracket at a line start") << Damage([](QByteArray file) {
        return file.insert(lineOf(file, keyOf(kDamaged)).first, '[');
    }) << false;
    // second + 1 is the start of the next line, so the junk gets a line of its own, ending in an
    // open quote, and no record is touched.
    QTest::newRow("line of 1 MB") << Damage([](QByteArray file) {
        return file.insert(lineOf(file, keyOf(kDamaged)).second + 1,
                           "junk=" + QByteArray(1024 * 1024, 'x') + "\"\n");
    }) << true;
    // The length is given because a plain literal would end at the zero byte.
    QTest::newRow("NUL byte") << insertInValue(QByteArray(1, '\0')) << false;
    QTest::newRow("byte order mark")
        << Damage([](QByteArray file) { return file.prepend("\xEF\xBB\xBF"); }) << true;
    QTest::newRow("CR-only line ends")
        << Damage([](QByteArray file) { return file.replace('\n', '\r'); }) << true;
    QTest::newRow("duplicated key") << Damage([](QByteArray file) {
        return file.append(keyOf(kDamaged).toLatin1() + "=another\n");
    }) << false;
}

void TestLiteSettingsDamage::damageCostsAtMostItsLine()
{
    QFETCH(Damage, damage);
    QFETCH(bool, allRead);
    writeFixture();
    const QByteArray damaged = damage(readFileBytes(settingsPath()));
    QVERIFY(writeFileBytes(settingsPath(), damaged));

    // A failing QVERIFY2 returns from the lambda only; QtTest still records it and the test goes
    // on.
    const auto checkRecords = [&](const char *when) {
        KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup(kGroup);
        for (int i = 1; i <= kRecords; ++i) {
            if (i == kDamaged && !allRead)
                continue;
            QVERIFY2(settings.value(keyOf(i)) == valueOf(i),
                     qPrintable(QStringLiteral("%1 %2: %3")
                                    .arg(QLatin1String(when), keyOf(i),
                                         settings.value(keyOf(i)).toString())));
        }
    };
    checkRecords("read");
    {
        // Writing an unrelated key rewrites the file from what was parsed, so a record lost in
        // parsing would be gone for good.
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(QStringLiteral("kappcenter/other"), 1);
    }
    checkRecords("after a write");
}

void TestLiteSettingsDamage::openQuoteIsLoggedOncePerKey()
{
    writeFixture();
    // Entry 4 is text written without quotes, so the inserted one opens and nothing on the line
    // closes it.
    const int plain = 4;
    QVERIFY(
        writeFileBytes(settingsPath(), insertInValue("\"", plain)(readFileBytes(settingsPath()))));
    for (int round = 0; round < 3; ++round) {
        // Each write makes every process read the file again.
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(QStringLiteral("kappcenter/round"), round);
    }
    // Three rounds of writing must still leave a single finding, which names the key as
    // records/r04.
    QCOMPARE(logLinesWith(QStringLiteral("a quote is not closed on its line")), 1);
    QCOMPARE(logLinesWith(QStringLiteral("key:") + kGroup + QLatin1Char('/') + keyOf(plain)), 1);
}

void TestLiteSettingsDamage::unusableFileLeavesDefaultsAndTheHomeAlone_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("logged");

    QTest::newRow("UTF-16 text") << Maker([](const QString &home) {
        const QString text = QStringLiteral("[kappcenter]\nappRecommendEnabled=false\n");
        QByteArray bytes("\xFF\xFE");
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return QDir().mkpath(home + QStringLiteral("/settings"))
            && writeFileBytes(home + QStringLiteral("/settings/plugins.ini"), bytes);
    }) << QStringLiteral("is not UTF-8 text");
    QTest::newRow("a folder") << Maker([](const QString &home) {
        return QDir().mkpath(home + QStringLiteral("/settings/plugins.ini"));
    }) << QStringLiteral("cannot be read or written");
    QTest::newRow("settings folder is a file") << Maker([](const QString &home) {
        return writeFileBytes(home + QStringLiteral("/settings"), "not a folder");
    }) << QStringLiteral("cannot be read or written");
}

void TestLiteSettingsDamage::unusableFileLeavesDefaultsAndTheHomeAlone()
{
    QFETCH(Maker, make);
    QFETCH(QString, logged);
    QVERIFY(make(m_home->path()));
    const QStringList before = homeListing();
    const QByteArray bytesBefore = readFileBytes(settingsPath());
    for (int round = 0; round < 2; ++round) {
        KPluginsSettings settings(QSettings::UserScope);
        // Later rounds see what this process set and could not save.
        if (round == 0)
            QCOMPARE(settings.value(QStringLiteral("kappcenter/appRecommendEnabled")), QVariant());
        settings.setValue(QStringLiteral("kappcenter/appRecommendEnabled"), true);
        settings.sync();
    }
    QCOMPARE(homeListing(), before);
    QCOMPARE(readFileBytes(settingsPath()), bytesBefore);
    // Two rounds fail in the same way, and the log must mention it once.
    QCOMPARE(logLinesWith(logged), 1);
}

QTEST_GUILESS_MAIN(TestLiteSettingsDamage)

#include "tst_litesettingsdamage.moc"
