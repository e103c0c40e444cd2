// The demo host and an add-in folder of another Qt major: refused by its recorded version or by
// its module's dependencies, before the module is loaded, with exit code 4.
#include "demohostrun.h"
#include "kdemoaddinqtcheck.h"
#include "otherqtbuild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kModuleName = QStringLiteral("vezuzedoruded.so");
const int kOtherQtMajorExit = 4;

int thisMajor()
{
    return QString::fromLatin1(qVersion()).section(QLatin1Char('.'), 0, 0).toInt();
}
} // namespace

class TstDemoHostQtMajor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void moduleDependenciesName_data();
    void moduleDependenciesName();
    void builtFolderRecordsItsVersion();
    void otherMajorIsRefused_data();
    void otherMajorIsRefused();

private:
    QString copyModule(const QString &from, const QString &folder);

    // The add-in folders of the data rows, which outlive each test's own folder.
    QTemporaryDir m_folders;
    QScopedPointer<QTemporaryDir> m_dir;
};

void TstDemoHostQtMajor::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TstDemoHostQtMajor::copyModule(const QString &from, const QString &folder)
{
    QDir().mkpath(m_folders.filePath(folder));
    const QString copy = m_folders.filePath(folder + QLatin1Char('/') + kModuleName);
    return QFile::copy(from + QLatin1Char('/') + kModuleName, copy) ? copy : QString();
}

void TstDemoHostQtMajor::moduleDependenciesName_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("builtModule");
    QTest::addColumn<QList<int>>("majors");
    QFile module(QStringLiteral(ER_ADDIN_DIR "/") + kModuleName);
    QVERIFY(module.open(QIODevice::ReadOnly));
    const QByteArray built = module.readAll();
    QTest::newRow("the built module") << QByteArray() << true << QList<int> { thisMajor() };
    QTest::newRow("no module at all") << QByteArray("not a module") << false << QList<int>();
    QTest::newRow("ELF header only") << built.left(64) << false << QList<int>();
    QTest::newRow("cut before its section table")
        << built.left(built.size() / 2) << false << QList<int>();
    QByteArray wildTable = built.left(64);
    // Section table offset far beyond the file.
    for (int i = 0x28; i < 0x30; ++i)
        wildTable[i] = char(0x7f);
    QTest::newRow("section table beyond the file") << wildTable << false << QList<int>();
}

void TstDemoHostQtMajor::moduleDependenciesName()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, builtModule);
    QFETCH(QList<int>, majors);
    QString path = QStringLiteral(ER_ADDIN_DIR "/") + kModuleName;
    if (!builtModule) {
        path = m_dir->filePath(kModuleName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(KDemoAddinQtCheck::neededQtMajors(path), majors);
}

void TstDemoHostQtMajor::builtFolderRecordsItsVersion()
{
    QCOMPARE(KDemoAddinQtCheck::recordedVersion(QStringLiteral(ER_ADDIN_DIR)),
             QString::fromLatin1(qVersion()));
    QString error;
    QVERIFY2(KDemoAddinQtCheck::matchesHost(QStringLiteral(ER_ADDIN_DIR), &error),
             qPrintable(error));
}

void TstDemoHostQtMajor::otherMajorIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("builtAgainst");

    // A copy of this build's module with the record of the other major beside it: the record
    // alone must stop the host, or it would load a module that works.
    const QString otherVersion
        = thisMajor() == 5 ? QStringLiteral("6.4.2") : QStringLiteral("5.15.8");
    QVERIFY(!copyModule(QStringLiteral(ER_ADDIN_DIR), QStringLiteral("recorded")).isEmpty());
    QFile record(m_folders.filePath(QStringLiteral("recorded/qtversion")));
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write(otherVersion.toLatin1() + '\n');
    record.close();
    QTest::newRow("folder recording the other major")
        << m_folders.filePath(QStringLiteral("recorded")) << otherVersion;

    const QString other = otherQtBuildDir();
    const QString otherAddin = other + QStringLiteral("/addins/vezuzedoruded");
    if (other.isEmpty() || !QFileInfo::exists(otherAddin + QLatin1Char('/') + kModuleName))
        return;
    const QString otherRecorded = KDemoAddinQtCheck::recordedVersion(otherAddin);
    if (otherRecorded.isEmpty()
        || otherRecorded.section(QLatin1Char('.'), 0, 0).toInt() == thisMajor())
        return;
    QTest::newRow("the other build's add-in folder") << otherAddin << otherRecorded;
    // Its module alone: no record, so its dependencies on the other Qt tell.
    QVERIFY(!copyModule(otherAddin, QStringLiteral("bare")).isEmpty());
    QTest::newRow("the other build's module without a record")
        << m_folders.filePath(QStringLiteral("bare"))
        << otherRecorded.section(QLatin1Char('.'), 0, 0);
}

void TstDemoHostQtMajor::otherMajorIsRefused()
{
    QFETCH(QString, folder);
    QFETCH(QString, builtAgainst);
    const QString home = m_dir->filePath(QStringLiteral("home"));
    const QString scenario = m_dir->filePath(QStringLiteral("scenario.json"));
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"steps": [{"do": "openWindow"}]})");
    file.close();

    const DemoHostRun result
        = runDemoHost({ QStringLiteral("--offscreen"), QStringLiteral("--home"), home,
                        QStringLiteral("--addin"), folder, QStringLiteral("--scenario"), scenario,
                        QStringLiteral("--log"), m_dir->filePath(QStringLiteral("host.log")) });
    QCOMPARE(result.exitCode, kOtherQtMajorExit);
    const QString expected
        = QStringLiteral("demohost: %1: the add-in was built against Qt %2, but this host runs "
                         "on Qt %3; an add-in of another Qt major is not loaded")
              .arg(folder, builtAgainst, QString::fromLatin1(qVersion()));
    QVERIFY2(result.errors.contains(expected), qPrintable(result.errors));
    // Stopped before the module was loaded and before the host set up its home.
    QVERIFY(!QFileInfo::exists(home));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("host.log"))));
}

QTEST_GUILESS_MAIN(TstDemoHostQtMajor)
#include "tst_demohostqtmajor.moc"
