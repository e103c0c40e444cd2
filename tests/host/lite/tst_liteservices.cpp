#include <corvalite/jsonhelper.h>
#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdcinfocdetail.h>
#include <corvalite/kdirs.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/kinfo.h>
#include <corvalite/kxloggerlite.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A fixture that cannot be opened gives empty bytes, so the caller then fails on its count of
// records and not here.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(ER_SOURCE_DIR "/tests/host/lite/fixtures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // Text ending in a newline splits into one empty item too many: "a\nb\n" gives a, b and an
    // empty one. An empty file also yields a single empty item, so dropping it leaves an empty
    // list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The host log's lines without the time they start with (tst_litelogger checks it).
QList<QByteArray> readLogLines(const QString &path)
{
    QList<QByteArray> lines = readLines(path);
    // Cuts up to the space before the first bracket, so "TIME [corvalite] x" becomes "[corvalite]
    // x". Without that pattern indexOf gives -1, the cut starts at 0 and the line stays whole.
    for (QByteArray &line : lines)
        line = line.mid(line.indexOf(" [") + 1);
    return lines;
}
} // namespace

class TestLiteServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home is redirected before the services are installed; the default telemetry path
        // checked further down lies below this folder.
        dirs::setOfficeHome(m_home.path());
        KCoreApplication::instance()->installDefaultServices();
        // With opening turned off, openUrl still logs and signals a request but starts no browser
        // on the test machine.
        KCoreApplication::instance()->setUrlOpeningEnabled(false);
    }

    // Runs after each test function; openUrlRecordsAndRefusesOtherSchemes counts on a log that
    // starts empty.
    void cleanup() { QFile::remove(KxLoggerLite::logFilePath()); }

    void servicesMayBeMissing()
    {
        KCoreApplication *app = KCoreApplication::instance();
        // The pointer is kept so that the same service can be put back, which relies on
        // setDcInfo(nullptr) not deleting it. Later tests use this service again.
        KDcInfoC *dcInfo = app->getDcInfo();
        QCOMPARE(KDcInfoC::instance(), dcInfo);
        app->setDcInfo(nullptr);
        QVERIFY(!KDcInfoC::instance());
        app->setDcInfo(dcInfo);
        // Deleting the wrapper from outside must leave the application with a null pointer and not
        // a dangling one. installDefaultServices then fills the gap.
        delete static_cast<QObject *>(app->getKicWrapper());
        QVERIFY(!app->getKicWrapper());
        app->installDefaultServices();
        QVERIFY(app->getKicWrapper());
    }

    void telemetryLineFormat()
    {
        KDcInfoC *dcInfo = KDcInfoC::instance();
        const QString path = m_home.filePath(QStringLiteral("events.jsonl"));
        dcInfo->setOutputFilePath(path);
        QSignalSpy posted(dcInfo, &KDcInfoC::eventPosted);
        const QHash<QString, QString> fields { { QStringLiteral("action"),
                                                 QStringLiteral("click") },
                                               { QStringLiteral("key1"), QStringLiteral("a\"b\n") },
                                               { QStringLiteral("from"), QStringLiteral("中文") } };
        dcInfo->postGeneralEvent(QStringLiteral("recommendationtab_dbp"), fields, 0, 0, 1, true);
        dcInfo->postGeneralEvent(QStringLiteral("second"), {}, 0, 0, 1, true);
        QCOMPARE(posted.count(), 2);
        dcInfo->flush();

        const QList<QByteArray> lines = readLines(path);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith("{\"name\":\"recommendationtab_dbp\",\"fields\":{"),
                 lines.at(0).constData());
        const QJsonObject event = QJsonDocument::fromJson(lines.at(0)).object();
        QCOMPARE(event.keys(), QStringList({ QStringLiteral("fields"), QStringLiteral("name") }));
        const QJsonObject readFields = event.value(QStringLiteral("fields")).toObject();
        QCOMPARE(readFields.size(), 3);
        QCOMPARE(readFields.value(QStringLiteral("key1")).toString(), QStringLiteral("a\"b\n"));
        QCOMPARE(readFields.value(QStringLiteral("from")).toString(), QStringLiteral("中文"));
        QCOMPARE(lines.at(1), QByteArray("{\"name\":\"second\",\"fields\":{}}"));
        dcInfo->setOutputFilePath(QString());
        QCOMPARE(dcInfo->outputFilePath(),
                 m_home.path() + QStringLiteral("/telemetry/events.jsonl"));
    }

    void installationFacts()
    {
        // The version is set through info and read through KDcInfoCDetail, so both have to reach
        // the same stored value.
        info::setVersion(QStringLiteral("12.1.0.1"));
        QCOMPARE(KDcInfoCDetail::getVersion(), QStringLiteral("12.1.0.1"));
        KDcInfoCDetail::setMC(QStringLiteral("10086"));
        QCOMPARE(KDcInfoCDetail::getMC(), QStringLiteral("10086"));
    }

    void catalogAndRunner()
    {
        // The instance is null until a KAppMgr is constructed, and then it is that very object.
        QVERIFY(!KAppMgr::getInstance());
        KAppMgr mgr;
        QCOMPARE(KAppMgr::getInstance(), &mgr);
        QSignalSpy loaded(&mgr, &KAppMgr::loadFinished);
        const QJsonArray records = QJsonDocument::fromJson(fixture("apps.json")).array();
        // The return value counts the records taken, not distinct apps: it is 3 here while the
        // manager ends up with 2 apps.
        QCOMPARE(mgr.loadCatalog(records), 3);
        QCOMPARE(mgr.apps().size(), 2);
        // Loading a catalog does not mark the manager as loaded; setLoaded does, and a repeated
        // call must not emit loadFinished again.
        QVERIFY(!mgr.isLoaded());
        mgr.setLoaded();
        mgr.setLoaded();
        QCOMPARE(loaded.count(), 1);

        KAppObj *app = mgr.getApp(QStringLiteral("pdf2word"));
        QVERIFY(app);
        QCOMPARE(app->getAttribute(QStringLiteral("name")), QStringLiteral("PDF to Word 2"));
        // Attributes are handed out as text, numbers included, and an attribute that does not
        // exist gives an empty string.
        QCOMPARE(app->getAttribute(QStringLiteral("rank")), QStringLiteral("3"));
        QCOMPARE(app->getAttribute(QStringLiteral("mappingAppId")), QString());
        QVERIFY(app->isAvailable());
        QVERIFY(!mgr.getApp(QStringLiteral("ocr"))->isAvailable());
        QVERIFY(!mgr.getApp(QStringLiteral("missing")));

        QWidget window;
        QSharedPointer<KAppContext> context(new KAppContext);
        context->setLaunchMode(1);
        context->setSource(QStringLiteral("apprecommendrbtab"));
        context->setMainWindow(&window);
        context->setParams({ { QStringLiteral("action"), QStringLiteral("open") } });
        QSignalSpy launched(mgr.getAppRunner(), &KAppRunner::appLaunched);
        // Of the three calls only the first launches: ocr is known but not available, and missing
        // is not in the catalog. The failed calls return false and emit no appLaunched, so the spy
        // holds one entry with id, source, launch mode and parameters in that order.
        QVERIFY(mgr.getAppRunner()->runApp(QStringLiteral("pdf2word"), context, {}, false));
        QVERIFY(!mgr.getAppRunner()->runApp(QStringLiteral("ocr"), context));
        QVERIFY(!mgr.getAppRunner()->runApp(QStringLiteral("missing"), context));
        QCOMPARE(launched.count(), 1);
        QCOMPARE(launched.first().at(0).toString(), QStringLiteral("pdf2word"));
        QCOMPARE(launched.first().at(1).toString(), QStringLiteral("apprecommendrbtab"));
        QCOMPARE(launched.first().at(2).toInt(), 1);
        QCOMPARE(launched.first().at(3).toMap().value(QStringLiteral("action")).toString(),
                 QStringLiteral("open"));

        const QList<QByteArray> log = readLogLines(KxLoggerLite::logFilePath());
        QVERIFY(log.contains(
            "[corvalite] KAppRunner::runApp, appId:pdf2word, src:apprecommendrbtab, mode:1."));
        QVERIFY(log.contains("[corvalite] KAppRunner::runApp, unknown app:missing."));
    }

    void catalogFileErrors()
    {
        KAppMgr mgr;
        QString error;
        QVERIFY(!mgr.loadCatalogFile(m_home.filePath(QStringLiteral("none.json")), &error));
        QVERIFY(error.contains(QStringLiteral("none.json")));
        QFile file(m_home.filePath(QStringLiteral("apps.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file form wraps the records in an object under "apps", whereas loadCatalog takes the
        // bare array.
        file.write("{\"apps\": [{\"id\": \"a\", \"name\": \"A\"}]}");
        // Closing flushes the buffered bytes, without which the manager could read an empty file.
        file.close();
        QVERIFY(mgr.loadCatalogFile(file.fileName(), &error));
        QCOMPARE(mgr.getApp(QStringLiteral("a"))->name(), QStringLiteral("A"));
    }

    void openUrlRecordsAndRefusesOtherSchemes()
    {
        KCoreApplication *app = KCoreApplication::instance();
        QSignalSpy requested(app, &KCoreApplication::urlOpenRequested);
        // All three calls return false, so the result does not tell a recorded address from a
        // refused one. The signal does: it is emitted for the https address and not for the
        // javascript and file ones.
        QVERIFY(!app->openUrl(QStringLiteral("https://127.0.0.1/feedback/pc?product_id=1"), 0));
        QVERIFY(!app->openUrl(QStringLiteral("javascript:alert(1)"), 0));
        QVERIFY(!app->openUrl(QStringLiteral("file:///usr/bin/xterm"), 0));
        QCOMPARE(requested.count(), 1);
        const QList<QByteArray> log = readLogLines(KxLoggerLite::logFilePath());
        // Refused addresses are logged too, which makes one line per call.
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.at(0),
                 QByteArray("[corvalite] KCoreApplication::openUrl, "
                            "url:https://127.0.0.1/feedback/pc?product_id=1."));
        QVERIFY(log.at(1).contains("refused"));
        QVERIFY(log.at(2).contains("refused address:file:///usr/bin/xterm."));
    }

    void jsonForTheWebBridge()
    {
        const QJsonArray array = QJsonDocument::fromJson(fixture("bridge.json")).array();
        const Json::Value value = JsonHelper::convertQJsonToJsonCpp(array);
        QVERIFY(value.isArray());
        // The unsigned literal matches the type size() returns; QCOMPARE does not accept two
        // different types.
        QCOMPARE(value.size(), 1u);
        const Json::Value &item = value[0];
        QCOMPARE(QString::fromStdString(item["appId"].asString()), QStringLiteral("a"));
        // JSON numbers may pass through double on the way, so the test asks for an integer type
        // here while 0.5 below must keep its fraction.
        QVERIFY(item["secsSinceEpoch"].isInt64());
        QCOMPARE(item["secsSinceEpoch"].asInt64(), Json::Int64(1714550400));
        QCOMPARE(item["ratio"].asDouble(), 0.5);
        QCOMPARE(QString::fromStdString(item["tags"][0].asString()), QStringLiteral("x"));
        QVERIFY(item["ok"].asBool());
        QVERIFY(item["none"].isNull());
    }

private:
    // Removed with its content when the test object is destroyed, which happens before the
    // application in main goes away.
    QTemporaryDir m_home;
};

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLiteServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_liteservices.moc"
