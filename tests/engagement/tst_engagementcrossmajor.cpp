// The plug-in settings shared by host processes of both Qt majors: what the engagement peer of
// one build writes, the peer of the other reads, and both write the same bytes.
#include "otherqtbuild.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One build of the peer program with the Qt version it reports about itself. initTestCase() fills
// both before a test function uses them.
struct Peer
{
    QString program;
    QString qtVersion;

    QString name() const { return QStringLiteral("Qt ") + qtVersion; }
};

// What one writer leaves in the settings, each with the line the reading peer prints for it.
struct Record
{
    QStringList write;
    QStringList read;
    QString expected;
};

// Two record types and one plain string. Both test functions write the list in this order, so two
// homes go through the same steps.
QVector<Record> records()
{
    const QString setting = QStringLiteral("vezuzedoruded/feedbackWebHost");
    // In the INI format of QSettings a leading @ introduces a typed value, and the comma,
    // semicolon, quotes and non-ASCII characters need quoting or escaping, so this one string
    // exercises those rules in both builds. It has no space at either end, because run() trims the
    // output.
    const QString text = QString::fromUtf8("@https://反馈.example.test/a b;c,\"d\"");
    return {
        { { QStringLiteral("write-exposure"), QStringLiteral("pdf&convert"), QStringLiteral("12"),
            QStringLiteral("1"), QStringLiteral("2026-05-06") },
          { QStringLiteral("read-exposure"), QStringLiteral("pdf&convert") },
          QStringLiteral("pdf&convert|12|1|2026-05-06") },
        { { QStringLiteral("write-autoselect"), QStringLiteral("2026-02-10"), QStringLiteral("2") },
          { QStringLiteral("read-autoselect") },
          QStringLiteral("2026-02-10|2") },
        { { QStringLiteral("write-setting"), setting, text },
          { QStringLiteral("read-setting"), setting },
          text },
    };
}
} // namespace

class TestEngagementCrossMajor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void recordsReadByTheOtherMajor_data();
    void recordsReadByTheOtherMajor();
    void bothMajorsWriteTheSameBytes();

private:
    // The peer's one line of output; fails the test when it does not end with code 0.
    QString run(const Peer &peer, const QString &home, const QStringList &args);

    Peer m_here;
    Peer m_other;
};

// A peer that does not start, crashes, takes over 30 seconds or exits with another code yields a
// text starting with "peer ". No expected value has that form, so the failure shows up in the
// caller's check, with the error output in the message.
QString TestEngagementCrossMajor::run(const Peer &peer, const QString &home,
                                      const QStringList &args)
{
    QProcess process;
    process.start(peer.program, QStringList { home, QStringLiteral("vexa") } + args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        return QStringLiteral("peer %1 failed on %2: %3")
            .arg(peer.program, args.join(QLatin1Char(' ')),
                 QString::fromUtf8(process.readAllStandardError()));
    }
    // Trimming drops the line end, so a command that prints nothing gives an empty string, which
    // the write steps take as success.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void TestEngagementCrossMajor::initTestCase()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    m_here.program = QStringLiteral(ER_BIN_DIR "/engagementpeer");
    m_here.qtVersion = run(m_here, home.path(), { QStringLiteral("qt-version") });
    QCOMPARE(m_here.qtVersion, QString::fromLatin1(qVersion()));

    const QString otherDir = otherQtBuildDir();
    m_other.program = otherDir + QStringLiteral("/bin/engagementpeer");
    // With an empty directory the path above would be /bin/engagementpeer, so the emptiness check
    // comes first.
    if (otherDir.isEmpty() || !QFileInfo(m_other.program).isExecutable())
        QSKIP(qPrintable(otherQtBuildMissing(QStringLiteral("bin/engagementpeer"))));
    m_other.qtVersion = run(m_other, home.path(), { QStringLiteral("qt-version") });
    // run() reports a failure as text, which would otherwise be taken for a version number.
    QVERIFY2(!m_other.qtVersion.startsWith(QLatin1String("peer ")), qPrintable(m_other.qtVersion));
    // Compares the part before the first dot: 5.15 gives 5, so a second 5.x build is skipped.
    if (m_other.qtVersion.section(QLatin1Char('.'), 0, 0)
        == m_here.qtVersion.section(QLatin1Char('.'), 0, 0))
        QSKIP(qPrintable(QStringLiteral("%1 runs on Qt %2 as well; %3")
                             .arg(otherDir, m_other.qtVersion,
                                  otherQtBuildMissing(QStringLiteral("bin/engagementpeer")))));
}

void TestEngagementCrossMajor::recordsReadByTheOtherMajor_data()
{
    QTest::addColumn<bool>("otherWrites");
    QTest::newRow(qPrintable(m_here.name() + QStringLiteral(" writes, ") + m_other.name()
                             + QStringLiteral(" reads")))
        << false;
    QTest::newRow(qPrintable(m_other.name() + QStringLiteral(" writes, ") + m_here.name()
                             + QStringLiteral(" reads")))
        << true;
}

void TestEngagementCrossMajor::recordsReadByTheOtherMajor()
{
    QFETCH(bool, otherWrites);
    const Peer &writer = otherWrites ? m_other : m_here;
    const Peer &reader = otherWrites ? m_here : m_other;
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The whole list is written before the first record is read, so a later write that damaged an
    // earlier record would show.
    for (const Record &record : records())
        QCOMPARE(run(writer, home.path(), record.write), QString());
    for (const Record &record : records())
        QCOMPARE(run(reader, home.path(), record.read), record.expected);

    // The reader rewrites the whole file for a key of its own; the writer's records must come
    // back from it unchanged.
    QCOMPARE(
        run(reader, home.path(),
            { QStringLiteral("write-setting"), QStringLiteral("other/key"), QStringLiteral("x") }),
        QString());
    for (const Record &record : records())
        QCOMPARE(run(writer, home.path(), record.read), record.expected);
}

void TestEngagementCrossMajor::bothMajorsWriteTheSameBytes()
{
    // A home per build, so that both start without a settings file and neither file contains bytes
    // the other build wrote.
    QTemporaryDir here;
    QTemporaryDir other;
    QVERIFY(here.isValid() && other.isValid());
    for (const Record &record : records()) {
        QCOMPARE(run(m_here, here.path(), record.write), QString());
        QCOMPARE(run(m_other, other.path(), record.write), QString());
    }
    // A missing file gives a text that lacks the markers checked below, so two missing files do
    // not pass as equal.
    const auto contents = [](const QString &home) {
        QFile file(home + QStringLiteral("/settings/plugins.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    };
    const QByteArray written = contents(here.path());
    // Makes sure that the file holds a serialised record with its type name; two equal files
    // without one would prove little.
    QVERIFY2(written.contains("@Variant(") && written.contains("KRbAppRecommendExposureData"),
             written.constData());
    QCOMPARE(contents(other.path()), written);
}

QTEST_GUILESS_MAIN(TestEngagementCrossMajor)
#include "tst_engagementcrossmajor.moc"
