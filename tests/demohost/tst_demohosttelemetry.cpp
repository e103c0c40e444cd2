// The demo host writes the telemetry posted so far when it sends the add-in a message after
// which the module may end, and before it unloads the module: nothing waits for the event loop.
#include "kdemoaddinloader.h"

#include <corva/kxapplication.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>

#include <QTemporaryDir>
#include <QtTest>

class TstDemoHostTelemetry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writtenWhenTheModuleMayEnd_data();
    void writtenWhenTheModuleMayEnd();

private:
    QTemporaryDir m_home;
};

void TstDemoHostTelemetry::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    KxApplication::instance()->installDefaultServices();
}

void TstDemoHostTelemetry::writtenWhenTheModuleMayEnd_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("state transfer query") << QStringLiteral("VexaHost:QueryStateTransfer");
    QTest::newRow("state transfer") << QStringLiteral("VexaHost:DoStateTransfer");
    QTest::newRow("process exit") << QStringLiteral("VexaHost:QueryProcessExit");
    QTest::newRow("unload") << QString();
}

void TstDemoHostTelemetry::writtenWhenTheModuleMayEnd()
{
    QFETCH(QString, message);
    const QString path
        = m_home.filePath(QStringLiteral("%1.jsonl").arg(QLatin1String(QTest::currentDataTag())));
    KDcInfoC *dcInfo = KDcInfoC::instance();
    dcInfo->setOutputFilePath(path);
    KDemoAddinLoader loader;
    QString error;
    QVERIFY2(loader.load(QStringLiteral(ER_ADDIN_DIR), &error), qPrintable(error));
    dcInfo->postGeneralEvent(QStringLiteral("before"),
                             { { QStringLiteral("k"), QStringLiteral("v") } });
    QVERIFY(!QFile::exists(path));
    if (message.isEmpty())
        QVERIFY(loader.unload());
    else
        QCOMPARE(loader.send(message), 99);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{\"name\":\"before\",\"fields\":{\"k\":\"v\"}}\n"));
    if (loader.isLoaded())
        QVERIFY(loader.unload());
}

// The add-in looks for the suite's application object, so the test runs inside one.
int main(int argc, char **argv)
{
    KxApplication app(argc, argv);
    TstDemoHostTelemetry test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demohosttelemetry.moc"
