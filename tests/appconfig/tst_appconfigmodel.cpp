#include "appconfig/kconfigmodel.h"
#include "appconfig/kgetcachetask.h"
#include "appconfig/kqtservermodel.h"
#include "appconfig/kserverreply.h"
#include "cachefiles.h"
#include "configtestmain.h"
#include "fileconfigmodel.h"
#include "httptestserver.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// How checkUpdate() answers: Default leaves it to KConfigModel, while the other two report no
// update and differ in the second argument handed to onCheckUpdateFinished().
enum class CheckAnswer { Default, NoUpdate, NoUpdateWriteCache };

// A model over a test server path, a cache file and a local file of the test's choosing.
class TestConfigModel : public FileConfigModel
{
public:
    CheckAnswer answer = CheckAnswer::Default;
    int checkUpdateCalls = 0;
    // The path as it stood at each dataFilePathFinished. The list shows both how often the signal
    // came and what a listener could have read at that moment, which dataFilePath() can't tell
    // afterwards because the path may change between emissions.
    QStringList pathsAtDataFilePath;

    TestConfigModel()
    {
        // Connected in the constructor so that it is in place before load() can be called. The
        // lambda runs inside the emission, since sender and receiver are the same object in one
        // thread.
        connect(this, &KConfigModel::dataFilePathFinished, this,
                [this] { pathsAtDataFilePath << dataFilePath(); });
    }

    void checkUpdate() override
    {
        ++checkUpdateCalls;
        if (answer == CheckAnswer::Default)
            KConfigModel::checkUpdate();
        else
            onCheckUpdateFinished(false, answer == CheckAnswer::NoUpdateWriteCache);
    }
};

} // namespace
// Must stand at global scope because the macro specialises a Qt template, hence the break in the
// unnamed namespace. It lets CheckAnswer be the type of a test data column.
Q_DECLARE_METATYPE(CheckAnswer)
namespace {

// An age in milliseconds: 400 * 60 * 1000 = 24000000, which is 40 minutes beyond the 360 the model
// accepts.
constexpr qint64 Expired = 400LL * 60 * 1000;

} // namespace

class TestAppConfigModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void missingCacheThenServer();
    void validCacheNeedsNoServer();
    void expiredCache_data();
    void expiredCache();
    void loadWhileLoadingStartsNothing();
    void finishedModelOnlyRepeatsItsSignals();
    void everySourceFailing_data();
    void everySourceFailing();
    void localFileIsTheLastResort();
    void serverFirstInMode1();
    void failingServerAndStaleCacheInMode1End();
    void cacheThenLocalModes_data();
    void cacheThenLocalModes();
    void mode2ServesTheStaleCacheThenRefreshes();
    void mode2WithoutCache_data();
    void mode2WithoutCache();
    void destroyingTheModelDropsItsRequest();

private:
    TestConfigModel *makeModel(const QString &serverPath);
    QString path(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }

    // Members are destroyed in reverse order, so the model goes before the directory its paths
    // point into and before the server it talks to.
    HttpTestServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConfigModel> m_model;
};

void TestAppConfigModel::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setContent(QStringLiteral("/cfg.json"), QByteArrayLiteral("{\"fresh\":true}"));
}

void TestAppConfigModel::init()
{
    // The model goes first, while the directory its paths point into still exists; the next line
    // deletes the old directory with its contents.
    m_model.reset();
    m_dir.reset(new QTemporaryDir);
    // A failure here makes Qt Test skip the test function, so no test runs without a usable
    // directory.
    QVERIFY(m_dir->isValid());
}

// The returned pointer is not the caller's to delete: m_model owns the object, and the next
// makeModel() or init() destroys it.
TestConfigModel *TestAppConfigModel::makeModel(const QString &serverPath)
{
    m_model.reset(new TestConfigModel);
    // A full address such as closedUrl() is used as it is; a bare path such as "/cfg.json" is
    // turned into an address on m_server.
    m_model->url
        = serverPath.startsWith(QLatin1String("http")) ? serverPath : m_server.url(serverPath);
    // init() doesn't create the "cache" subdirectory, so a download that gets stored here also
    // shows that a missing parent directory is no obstacle.
    m_model->cache = path(QStringLiteral("cache/cfg.dat"));
    m_model->local = path(QStringLiteral("local.json"));
    return m_model.get();
}

void TestAppConfigModel::missingCacheThenServer()
{
    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    const int before = m_server.requestCount(QStringLiteral("/cfg.json"));
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    QSignalSpy updateOnly(model, &KConfigModel::updateOnlyFinished);
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheServerLocal);
    // Waits for the cache write rather than for loadFinished, because the second path and the file
    // on disk are checked below.
    QVERIFY(cacheWritten.wait(15000));

    QCOMPARE(loaded.count(), 1);
    // Two emissions: the first comes with no path, the second names the cache file. A listener
    // that needs a file must therefore be ready for an empty path.
    QCOMPARE(model->pathsAtDataFilePath, QStringList({ QString(), model->cache }));
    QCOMPARE(updateOnly.count(), 1);
    QCOMPARE(updateOnly.at(0).at(0).toBool(), true);
    QCOMPARE(cacheWritten.at(0).at(0).toBool(), true);
    QCOMPARE(model->data(), QByteArrayLiteral("{\"fresh\":true}"));
    QVERIFY(!model->isFromCache());
    // Both are passing states and must be cleared by the end; the mask keeps other bits out of the
    // comparison.
    QCOMPARE(model->state() & (KConfigModel::ServerDataArrived | KConfigModel::Loading), 0u);
    QCOMPARE(m_server.requestCount(QStringLiteral("/cfg.json")), before + 1);

    // Reads the file back through a separate task, so the check covers what was stored on disk and
    // not merely what the model holds in memory.
    KGetCacheTask check(model->cache, 360);
    check.execute();
    QCOMPARE(check.status(), CacheValid);
    QCOMPARE(check.data(), model->data());
}

void TestAppConfigModel::validCacheNeedsNoServer()
{
    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    QVERIFY(cachefiles::writePlain(model->cache, cachefiles::freshEntry("cached")));
    // The total over all paths is taken, so a request to any address would show up, not just one
    // to /cfg.json.
    const int before = m_server.totalRequests();
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    model->load(KConfigModel::CacheServerLocal);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(model->data(), QByteArrayLiteral("cached"));
    QCOMPARE(model->dataFilePath(), model->cache);
    QVERIFY(model->isFromCache());
    QCOMPARE(model->pathsAtDataFilePath, QStringList { model->cache });
    QCOMPARE(m_server.totalRequests(), before);
}

void TestAppConfigModel::expiredCache_data()
{
    QTest::addColumn<CheckAnswer>("answer");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<QByteArray>("expected");
    // Requests the load may add to the server's total. With 0 the update check alone must have
    // settled the load.
    QTest::addColumn<int>("requests");

    QTest::newRow("update check says update: downloaded")
        << CheckAnswer::Default << QStringLiteral("/cfg.json")
        << QByteArrayLiteral("{\"fresh\":true}") << 1;
    QTest::newRow("update check says update, server fails: stale data kept")
        << CheckAnswer::Default << QStringLiteral("/notfound") << QByteArrayLiteral("stale") << 1;
    QTest::newRow("no update: stale data used unchanged")
        << CheckAnswer::NoUpdate << QStringLiteral("/cfg.json") << QByteArrayLiteral("stale") << 0;
}

void TestAppConfigModel::expiredCache()
{
    QFETCH(CheckAnswer, answer);
    QFETCH(QString, serverPath);
    QFETCH(QByteArray, expected);
    QFETCH(int, requests);

    TestConfigModel *model = makeModel(serverPath);
    model->answer = answer;
    QVERIFY(cachefiles::writePlain(model->cache, cachefiles::freshEntry("stale", Expired)));
    const QByteArray onDisk = readFileBytes(model->cache);
    const int before = m_server.totalRequests();
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheServerLocal);
    QVERIFY(loaded.wait(15000));
    if (requests > 0 && expected != "stale")
        QVERIFY(cacheWritten.wait(15000));

    QCOMPARE(loaded.count(), 1);
    QCOMPARE(model->checkUpdateCalls, 1);
    QCOMPARE(model->data(), expected);
    QCOMPARE(model->dataFilePath(), model->cache);
    QCOMPARE(m_server.totalRequests(), before + requests);
    if (expected == "stale") {
        QCOMPARE(cacheWritten.count(), 0);
        QCOMPARE(readFileBytes(model->cache), onDisk);
    }
}

void TestAppConfigModel::loadWhileLoadingStartsNothing()
{
    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    const int before = m_server.requestCount(QStringLiteral("/cfg.json"));
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheServerLocal);
    model->load(KConfigModel::CacheServerLocal);
    // The load is still open when load() returns, because its outcome needs the event loop. This
    // proves that the second call really met a loading model.
    QVERIFY(model->state() & KConfigModel::Loading);
    QVERIFY(loaded.wait(15000));
    // wait() needs an emission that comes after it is called, so this relies on the cache being
    // reported in a later turn of the event loop than loadFinished.
    QVERIFY(cacheWritten.wait(15000));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(m_server.requestCount(QStringLiteral("/cfg.json")), before + 1);
}

void TestAppConfigModel::finishedModelOnlyRepeatsItsSignals()
{
    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheServerLocal);
    // The model has to be completely done, cache write included; otherwise a late request or
    // signal could blur the counts below.
    QVERIFY(cacheWritten.wait(15000));
    const int before = m_server.totalRequests();

    model->load(KConfigModel::ServerCacheLocal);
    // There is no wait before this check, so the repeated loadFinished must come from inside
    // load() itself.
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(model->pathsAtDataFilePath.last(), model->cache);
    // The mode asked for in the second call is dropped: a finished model keeps the mode of the
    // load that produced its data.
    QCOMPARE(model->mode(), int(KConfigModel::CacheServerLocal));
    QCOMPARE(m_server.totalRequests(), before);
}

void TestAppConfigModel::everySourceFailing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<int>("timeout");

    QTest::newRow("mode 0, 404") << 0 << QStringLiteral("/notfound") << 10;
    QTest::newRow("mode 0, empty 200") << 0 << QStringLiteral("/empty") << 10;
    QTest::newRow("mode 0, closed connection") << 0 << m_server.closedUrl() << 10;
    // The timeout of one second ends the request while the server is still holding back its
    // answer, so this row reaches the failure path without any HTTP status.
    QTest::newRow("mode 1, server slower than its timeout") << 1 << QStringLiteral("/slow") << 1;
    QTest::newRow("mode 1, 404") << 1 << QStringLiteral("/notfound") << 10;
}

void TestAppConfigModel::everySourceFailing()
{
    QFETCH(int, mode);
    QFETCH(QString, serverPath);
    QFETCH(int, timeout);

    TestConfigModel *model = makeModel(serverPath);
    model->timeout = timeout;
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    QSignalSpy updateOnly(model, &KConfigModel::updateOnlyFinished);
    model->load(mode);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(model->pathsAtDataFilePath, QStringList { QString() });
    QCOMPARE(model->data(), QByteArray());
    // The whole state is compared, so leftover bits such as Loading would fail too. PathReady is
    // set although the path is empty: it says that the path is settled, not that a file exists.
    QCOMPARE(model->state(),
             quint32(KConfigModel::ServerFailed | KConfigModel::CacheFailed
                     | KConfigModel::LocalFailed | KConfigModel::PathReady));
    QCOMPARE(updateOnly.count(), 1);
    QCOMPARE(updateOnly.at(0).at(0).toBool(), false);
}

void TestAppConfigModel::localFileIsTheLastResort()
{
    TestConfigModel *model = makeModel(QStringLiteral("/notfound"));
    QVERIFY(writeFileBytes(model->local, "shipped"));
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    model->load(KConfigModel::CacheServerLocal);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(model->data(), QByteArrayLiteral("shipped"));
    QCOMPARE(model->dataFilePath(), model->local);
}

void TestAppConfigModel::serverFirstInMode1()
{
    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    // This cache is still valid, so getting the server's data shows that mode 1 prefers the server
    // even when the cache would do.
    QVERIFY(cachefiles::writePlain(model->cache, cachefiles::freshEntry("cached")));
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::ServerCacheLocal);
    QVERIFY(cacheWritten.wait(15000));
    QCOMPARE(model->data(), QByteArrayLiteral("{\"fresh\":true}"));
    // The valid entry must have been replaced on disk as well, not just passed over in memory.
    KGetCacheTask check(model->cache, 360);
    check.execute();
    QCOMPARE(check.data(), model->data());
}

void TestAppConfigModel::failingServerAndStaleCacheInMode1End()
{
    // Server fails, the stale cache asks for an update, the server would fail again: the load
    // ends with the stale data after one request instead of going round for ever.
    TestConfigModel *model = makeModel(QStringLiteral("/notfound"));
    QVERIFY(cachefiles::writePlain(model->cache, cachefiles::freshEntry("stale", Expired)));
    const int before = m_server.requestCount(QStringLiteral("/notfound"));
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    model->load(KConfigModel::ServerCacheLocal);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(loaded.count(), 1);
    // The check did run, and its Default answer leads to a download for a stale cache, so the
    // single request counted below shows that the server wasn't asked again after it had failed.
    QCOMPARE(model->checkUpdateCalls, 1);
    QCOMPARE(model->data(), QByteArrayLiteral("stale"));
    QCOMPARE(model->dataFilePath(), model->cache);
    QCOMPARE(m_server.requestCount(QStringLiteral("/notfound")), before + 1);
    QVERIFY(!(model->state() & KConfigModel::Loading));
}

void TestAppConfigModel::cacheThenLocalModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("expiredCache");
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("checkUpdates");

    QTest::newRow("mode 3, no cache: local file")
        << 3 << false << true << QByteArrayLiteral("shipped") << 0;
    // Mode 3 doesn't mind the age of the entry: 400 minutes is past the limit, yet no update check
    // follows.
    QTest::newRow("mode 3, expired cache used as it is")
        << 3 << true << true << QByteArrayLiteral("stale") << 0;
    QTest::newRow("mode 3, nothing: empty") << 3 << false << false << QByteArray() << 0;
    QTest::newRow("mode 2, no cache: local file, then update check")
        << 2 << false << true << QByteArrayLiteral("shipped") << 1;
    QTest::newRow("mode 2, expired cache finishes at once, then update check")
        << 2 << true << true << QByteArrayLiteral("stale") << 1;
}

void TestAppConfigModel::cacheThenLocalModes()
{
    QFETCH(int, mode);
    QFETCH(bool, expiredCache);
    QFETCH(bool, localFile);
    QFETCH(QByteArray, expected);
    QFETCH(int, checkUpdates);

    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    model->answer = CheckAnswer::NoUpdate;
    if (expiredCache)
        QVERIFY(cachefiles::writePlain(model->cache, cachefiles::freshEntry("stale", Expired)));
    if (localFile)
        QVERIFY(writeFileBytes(model->local, "shipped"));
    const int before = m_server.totalRequests();
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    model->load(mode);
    QVERIFY(loaded.wait(15000));
    QCOMPARE(model->data(), expected);
    QCOMPARE(model->checkUpdateCalls, checkUpdates);
    QCOMPARE(m_server.totalRequests(), before);
    QVERIFY(model->state() & KConfigModel::PathReady);
}

void TestAppConfigModel::mode2ServesTheStaleCacheThenRefreshes()
{
    TestConfigModel *model = makeModel(QStringLiteral("/cfg.json"));
    QVERIFY(cachefiles::writePlain(model->cache, cachefiles::freshEntry("stale", Expired)));
    // The data is read inside each signal, because by the time the test looks, the download has
    // replaced the stale bytes and a spy would show just the number of emissions.
    QList<QByteArray> dataAtLoad;
    connect(model, &KConfigModel::loadFinished, this,
            [&dataAtLoad, model] { dataAtLoad << model->data(); });
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheLocalCheckUpdate);
    QVERIFY(cacheWritten.wait(15000));
    QCOMPARE(
        dataAtLoad,
        QList<QByteArray>({ QByteArrayLiteral("stale"), QByteArrayLiteral("{\"fresh\":true}") }));
    QCOMPARE(model->checkUpdateCalls, 1);
    KGetCacheTask check(model->cache, 360);
    check.execute();
    QCOMPARE(check.status(), CacheValid);
    QCOMPARE(check.data(), QByteArrayLiteral("{\"fresh\":true}"));
}

void TestAppConfigModel::mode2WithoutCache_data()
{
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QString>("serverPath");
    // What data() returned at each loadFinished; the length of the list is also the number of
    // emissions expected.
    QTest::addColumn<QList<QByteArray>>("dataAtLoads");
    // What the cache must hold in the end. Empty means that no cache file may exist.
    QTest::addColumn<QByteArray>("cached");

    const QByteArray fresh = QByteArrayLiteral("{\"fresh\":true}");
    QTest::newRow("local file, server fails: the local data goes to the cache")
        << true << QStringLiteral("/notfound") << QList<QByteArray> { "shipped" }
        << QByteArrayLiteral("shipped");
    QTest::newRow("no local file: finishes empty, then the download finishes again")
        << false << QStringLiteral("/cfg.json") << QList<QByteArray> { QByteArray(), fresh }
        << fresh;
    QTest::newRow("no local file, server fails: finishes empty once, nothing cached")
        << false << QStringLiteral("/notfound") << QList<QByteArray> { QByteArray() }
        << QByteArray();
}

void TestAppConfigModel::mode2WithoutCache()
{
    QFETCH(bool, localFile);
    QFETCH(QString, serverPath);
    QFETCH(QList<QByteArray>, dataAtLoads);
    QFETCH(QByteArray, cached);

    TestConfigModel *model = makeModel(serverPath);
    if (localFile)
        QVERIFY(writeFileBytes(model->local, "shipped"));
    QList<QByteArray> seen;
    connect(model, &KConfigModel::loadFinished, this, [&seen, model] { seen << model->data(); });
    QSignalSpy updateOnly(model, &KConfigModel::updateOnlyFinished);
    QSignalSpy cacheWritten(model, &KConfigModel::updateCacheFinished);
    model->load(KConfigModel::CacheLocalCheckUpdate);
    QVERIFY(updateOnly.wait(15000));
    if (!cached.isEmpty())
        QVERIFY(cacheWritten.count() > 0 || cacheWritten.wait(15000));
    QCOMPARE(seen, dataAtLoads);
    QCOMPARE(model->checkUpdateCalls, 1);
    QCOMPARE(updateOnly.count(), 1);
    if (cached.isEmpty()) {
        QCOMPARE(cacheWritten.count(), 0);
        QVERIFY(!QFile::exists(model->cache));
        return;
    }
    QCOMPARE(cacheWritten.at(0).at(0).toBool(), true);
    QCOMPARE(model->dataFilePath(), model->cache);
    KGetCacheTask check(model->cache, 360);
    check.execute();
    QCOMPARE(check.status(), CacheValid);
    QCOMPARE(check.data(), cached);
}

void TestAppConfigModel::destroyingTheModelDropsItsRequest()
{
    KQtServerModel *server = KQtServerModel::instance();
    // Replies are children of the shared server model, which outlives single tests. Those already
    // there are noted so that the new one can be told apart.
    const QList<KServerReply *> earlier = server->findChildren<KServerReply *>();
    TestConfigModel *model = makeModel(QStringLiteral("/slow"));
    model->timeout = 1;
    QSignalSpy loaded(model, &KConfigModel::loadFinished);
    model->load(KConfigModel::ServerCacheLocal);
    // The request must have reached the server before the model is destroyed, or the test would
    // not cover a reply in flight.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requestCount(QStringLiteral("/slow")) > 0, 15000);
    QPointer<KServerReply> pending;
    for (KServerReply *reply : server->findChildren<KServerReply *>()) {
        if (!earlier.contains(reply))
            pending = reply;
    }
    QVERIFY(pending);
    // Guards the point of the test: a reply that had already finished or timed out would have
    // nothing left to cancel.
    QVERIFY(!pending->isFinished());
    m_model.reset();
    // The pending reply goes with the model, and its timeout with it: nothing can reach the
    // deleted model any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletion normally waits for the event loop, so those events were sent by hand just
    // before. The QPointer turns null once the reply is gone.
    QVERIFY(!pending);
    QCOMPARE(loaded.count(), 0);
}

// The moc file is included after the class because the Q_OBJECT class is defined in this .cpp and
// the generated code needs its definition.
ER_CONFIG_TEST_MAIN(TestAppConfigModel)
#include "tst_appconfigmodel.moc"
