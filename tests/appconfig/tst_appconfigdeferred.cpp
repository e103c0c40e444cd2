#include "appconfig/kconfigmodel.h"
#include "cachefiles.h"
#include "configtestmain.h"
#include "fileconfigmodel.h"
#include "httptestserver.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A model over a test server path, a cache file and a local file, which refuses a body that
// starts with "refused" and, when told to, processes a download in a later event-loop turn, or
// holds it until released.
class DeferringModel : public FileConfigModel
{
public:
    // The folder of the files, named "<dir>" in what the model is heard saying.
    QString root;
    bool deferred = false;
    bool hold = false;
    QStringList heard;

    DeferringModel()
    {
        const auto note = [this](const QString &what) {
            heard << what + QStringLiteral(" 0x") + QString::number(state(), 16)
                    + QStringLiteral(" path=")
                    + QString(dataFilePath()).replace(root, QStringLiteral("<dir>"))
                    + QStringLiteral(" data=") + QString::fromUtf8(data());
        };
        connect(this, &KConfigModel::loadFinished, this,
                [note] { note(QStringLiteral("loadFinished")); });
        connect(this, &KConfigModel::dataFilePathFinished, this,
                [note] { note(QStringLiteral("dataFilePathFinished")); });
        connect(this, &KConfigModel::updateOnlyFinished, this, [note](bool ok) {
            note(QStringLiteral("updateOnlyFinished(%1)").arg(ok ? 1 : 0));
        });
        connect(this, &KConfigModel::updateCacheFinished, this, [note](bool ok) {
            note(QStringLiteral("updateCacheFinished(%1)").arg(ok ? 1 : 0));
        });
    }

    bool isProcessing() const { return m_processing; }
    void release()
    {
        QTimer::singleShot(0, this, [this] {
            m_processing = false;
            serverDataProcessed(processServerData(m_bytes));
        });
    }

    QByteArray processServerData(const QByteArray &bytes) override
    {
        return bytes.startsWith("refused") ? QByteArray() : bytes;
    }
    bool startProcessServerData(const QByteArray &bytes) override
    {
        if (!deferred)
            return false;
        m_processing = true;
        m_bytes = bytes;
        if (!hold)
            release();
        return true;
    }

private:
    bool m_processing = false;
    QByteArray m_bytes;
};

} // namespace

// A download whose processing the model takes back later goes on exactly as one processed at
// once: the same signals in the same order, with the same state, data and path, and the same
// fallbacks when the processed download is refused.
class TestAppConfigDeferred : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void sameRoadAsProcessedAtOnce_data();
    void sameRoadAsProcessedAtOnce();
    void loadWhileProcessingStartsNothing();

private:
    struct Run
    {
        QStringList heard;
        QByteArray cached;
        int requests = 0;
    };
    Run run(int mode, const QString &serverPath, bool withCache, bool deferred);
    std::unique_ptr<DeferringModel> makeModel(const QString &serverPath, const QString &dir);

    HttpTestServer m_server;
};

void TestAppConfigDeferred::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setContent(QStringLiteral("/cfg.json"), QByteArrayLiteral("{\"fresh\":true}"));
    m_server.setContent(QStringLiteral("/refused.json"), QByteArrayLiteral("refused body"));
}

std::unique_ptr<DeferringModel> TestAppConfigDeferred::makeModel(const QString &serverPath,
                                                                 const QString &dir)
{
    auto model = std::make_unique<DeferringModel>();
    model->url = m_server.url(serverPath);
    model->root = dir;
    model->cache = dir + QStringLiteral("/cache/cfg.dat");
    model->local = dir + QStringLiteral("/local.json");
    QFile local(model->local);
    if (local.open(QIODevice::WriteOnly))
        local.write("{\"local\":true}");
    return model;
}

TestAppConfigDeferred::Run TestAppConfigDeferred::run(int mode, const QString &serverPath,
                                                      bool withCache, bool deferred)
{
    Run result;
    QTemporaryDir dir;
    std::unique_ptr<DeferringModel> model = makeModel(serverPath, dir.path());
    model->deferred = deferred;
    if (withCache)
        cachefiles::writePlain(model->cache, cachefiles::freshEntry("{\"cached\":true}"));
    const int before = m_server.requestCount(serverPath);
    QSignalSpy loaded(model.get(), &KConfigModel::loadFinished);
    QSignalSpy written(model.get(), &KConfigModel::updateCacheFinished);
    model->load(mode);
    // An accepted download ends with its cache write, anything else with the finish signals.
    const bool accepted = serverPath == QLatin1String("/cfg.json");
    if (!(accepted ? written : loaded).wait(15000))
        return result;
    // Nothing else follows within a few turns of the event loop.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    result.heard = model->heard;
    // All but the write's timestamp.
    result.cached = readFileBytes(model->cache).mid(8);
    result.requests = m_server.requestCount(serverPath) - before;
    return result;
}

void TestAppConfigDeferred::sameRoadAsProcessedAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<bool>("withCache");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("cache missing, download taken")
        << int(KConfigModel::CacheServerLocal) << QStringLiteral("/cfg.json") << false
        << QByteArrayLiteral("{\"fresh\":true}");
    QTest::newRow("cache missing, download refused: local file")
        << int(KConfigModel::CacheServerLocal) << QStringLiteral("/refused.json") << false
        << QByteArrayLiteral("{\"local\":true}");
    QTest::newRow("server first, download taken")
        << int(KConfigModel::ServerCacheLocal) << QStringLiteral("/cfg.json") << true
        << QByteArrayLiteral("{\"fresh\":true}");
    QTest::newRow("server first, download refused: cache")
        << int(KConfigModel::ServerCacheLocal) << QStringLiteral("/refused.json") << true
        << QByteArrayLiteral("{\"cached\":true}");
}

void TestAppConfigDeferred::sameRoadAsProcessedAtOnce()
{
    QFETCH(int, mode);
    QFETCH(QString, serverPath);
    QFETCH(bool, withCache);
    QFETCH(QByteArray, data);
    const Run atOnce = run(mode, serverPath, withCache, false);
    const Run later = run(mode, serverPath, withCache, true);
    QVERIFY(!atOnce.heard.isEmpty());
    QVERIFY2(atOnce.heard.constLast().contains(QStringLiteral(" data=") + QString::fromUtf8(data)),
             qPrintable(atOnce.heard.join(QLatin1Char('\n'))));
    QCOMPARE(later.heard, atOnce.heard);
    QCOMPARE(later.cached, atOnce.cached);
    QCOMPARE(later.requests, 1);
    QCOMPARE(atOnce.requests, 1);
}

void TestAppConfigDeferred::loadWhileProcessingStartsNothing()
{
    QTemporaryDir dir;
    std::unique_ptr<DeferringModel> model = makeModel(QStringLiteral("/cfg.json"), dir.path());
    model->deferred = true;
    model->hold = true;
    const int before = m_server.requestCount(QStringLiteral("/cfg.json"));
    QSignalSpy written(model.get(), &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheServerLocal);
    QTRY_VERIFY_WITH_TIMEOUT(model->isProcessing(), 15000);
    QCOMPARE(model->state(), quint32(KConfigModel::Loading | KConfigModel::CacheFailed));
    QCOMPARE(model->dataFilePath(), QString());
    model->load(KConfigModel::CacheServerLocal);
    model->load(KConfigModel::ServerCacheLocal);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(model->heard.isEmpty());
    model->release();
    QVERIFY(written.wait(15000));
    QCOMPARE(model->heard.size(), 5);
    QCOMPARE(model->data(), QByteArrayLiteral("{\"fresh\":true}"));
    QCOMPARE(m_server.requestCount(QStringLiteral("/cfg.json")), before + 1);
}

ER_CONFIG_TEST_MAIN(TestAppConfigDeferred)
#include "tst_appconfigdeferred.moc"
