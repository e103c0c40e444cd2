// Live reload of a record file in the demo host, in one process with the real add-in: saves
// rebuild the tab once they settle, a broken save keeps the last tab, a replacing save is still
// followed and a removed file ends the watch.
#include "demohostinprocess.h"
#include "kdemoaddinloader.h"
#include "kdemohost.h"
#include "kdemooptions.h"
#include "kdemorecordwatcher.h"
#include "kdemoscenario.h"
#include "kdemotabdumper.h"

#include <corva/kmainwindow.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corvalite/kdirs.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Serves both as the watcher's settle interval and as the unit of the closing wait in
// savesRebuildTheTabOnceTheySettle, so changing it moves both together.
const int kSettleMs = 100;

// An unreadable file, malformed JSON and a top level that is no object all come back as an empty
// object, so a caller notices a failure only through missing keys.
QJsonObject readRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Rewrites the existing file in place, unlike the QSaveFile in aReplacingSaveIsFollowed. The file
// is closed when the function returns, so the bytes have left Qt's buffer before the caller goes
// on.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// The texts of every command the add-in's tab holds, as the dump shows them.
void collectTexts(const QJsonValue &value, QStringList *texts)
{
    // A value that is no object turns into an empty one here, which has neither texts nor children
    // and so ends the recursion.
    const QJsonObject object = value.toObject();
    // Nodes without the key, such as separators, add nothing, while a command with an empty text
    // adds an empty string. A parent's text comes before those of its children.
    if (object.contains(QStringLiteral("text")))
        texts->append(object.value(QStringLiteral("text")).toString());
    for (const QJsonValue child : object.value(QStringLiteral("children")).toArray())
        collectTexts(child, texts);
}

// Takes a fresh dump on each call, which is what lets QTRY_VERIFY poll it until a rebuild shows.
// The result is one flat list over all windows, empty when no tab has the add-in's id.
QStringList addinTabTexts()
{
    QStringList texts;
    const QJsonObject dump = KDemoTabDumper::dumpApplication();
    for (const QJsonValue window : dump.value(QStringLiteral("windows")).toArray()) {
        for (const QJsonValue tab : window.toObject().value(QStringLiteral("tabs")).toArray()) {
            if (tab.toObject().value(QStringLiteral("id")).toString()
                == QLatin1String("KRbAppRecommendCmd"))
                collectTexts(tab, &texts);
        }
    }
    return texts;
}

// The bundled writer record with the first panel button renamed.
QByteArray recordWithFirstText(const QString &text)
{
    QJsonObject record = readRecord(QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json"));
    QJsonArray groups = record.value(QStringLiteral("groups")).toArray();
    QJsonObject group = groups.at(0).toObject();
    QJsonArray items = group.value(QStringLiteral("items")).toArray();
    QJsonObject item = items.at(0).toObject();
    QJsonArray entries = item.value(QStringLiteral("entries")).toArray();
    QJsonObject wrapper = entries.at(0).toObject();
    QJsonObject entry = wrapper.value(QStringLiteral("entry")).toObject();
    // Qt's JSON containers hand out copies, so the changed entry has to be put back level by
    // level, from the wrapper out to the record. Leaving out one step would silently return the
    // old text. replace(0, ...) also needs the bundled record to have at least one group, item and
    // entry.
    entry.insert(QStringLiteral("text"), text);
    wrapper.insert(QStringLiteral("entry"), entry);
    entries.replace(0, wrapper);
    item.insert(QStringLiteral("entries"), entries);
    items.replace(0, item);
    group.insert(QStringLiteral("items"), items);
    groups.replace(0, group);
    record.insert(QStringLiteral("groups"), groups);
    return QJsonDocument(record).toJson();
}

} // namespace

// One host, one window and one loaded add-in serve all the tests. What changes per test is the
// watch: init() ends the previous one, and startWatching() writes m_path anew, so no test relies
// on the file another left behind.
class TstDemoHostRecordWatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void savesRebuildTheTabOnceTheySettle();
    void aBrokenSaveKeepsTheLastTab_data();
    void aBrokenSaveKeepsTheLastTab();
    void aReplacingSaveIsFollowed();
    void aRemovedFileStopsTheWatch();
    void aMissingFileIsRefused();

private:
    bool startWatching(const QByteArray &bytes);

    QTemporaryDir m_home;
    QTemporaryDir m_records;
    // Set as the last step of initTestCase and shared by all tests except the one for a missing
    // file.
    QString m_path;
    KDemoAddinLoader m_addin;
    // Owned through its QObject parent, this test object. It stays null if initTestCase fails
    // early, which cleanupTestCase allows for.
    KDemoHost *m_host = nullptr;
};

void TstDemoHostRecordWatch::initTestCase()
{
    QVERIFY(m_home.isValid() && m_records.isValid());
    // Comes before the host is set up and the add-in is loaded, so both start with the temporary
    // home in place.
    dirs::setOfficeHome(m_home.path());
    auto *app = KxApplication::instance();
    QVERIFY(app);
    KDemoScenario scenario;
    QString error;
    QVERIFY2(scenario.loadDefault(QStringLiteral(ER_SOURCE_DIR "/examples"), QStringLiteral("vexa"),
                                  &error),
             qPrintable(error));
    m_host = new KDemoHost(app, this);
    m_host->setup(scenario, KDemoOptions(), QStringLiteral("http://127.0.0.1:9"));
    // The catalog may be there already when setup() returns, and waiting for a signal that has
    // passed would run into the timeout. No event loop runs between this check and the spy.
    if (!m_host->isCatalogLoaded()) {
        QSignalSpy loaded(m_host, &KDemoHost::catalogLoaded);
        QVERIFY(loaded.wait());
    }
    m_host->openWindow();
    QVERIFY2(m_addin.load(QStringLiteral(ER_ADDIN_DIR), &error), qPrintable(error));
    QCOMPARE(m_addin.send(QString::fromStdU16String(KDemoAddinLoader::loadMessage())), 100);
    m_path = m_records.filePath(QStringLiteral("watched.json"));
}

void TstDemoHostRecordWatch::cleanupTestCase()
{
    // QtTest calls this function even after initTestCase has failed, possibly before a host
    // existed.
    if (!m_host)
        return;
    endInProcessHost(m_addin);
}

// Runs before each test function and each data row, so a row of aBrokenSaveKeepsTheLastTab never
// inherits the watch of the row before. The host may have no watcher yet on the first call.
void TstDemoHostRecordWatch::init()
{
    if (m_host->recordWatcher())
        m_host->recordWatcher()->stop();
}

// The file has to be written first because watchRecord refuses a path that does not exist. The
// interval is set last, on the watcher the host has by then, so it governs the saves that follow
// and not the first read.
bool TstDemoHostRecordWatch::startWatching(const QByteArray &bytes)
{
    if (!writeBytes(m_path, bytes))
        return false;
    m_host->watchRecord(m_path);
    KDemoRecordWatcher *watcher = m_host->recordWatcher();
    if (!watcher || !watcher->isWatching())
        return false;
    watcher->setSettleInterval(kSettleMs);
    return true;
}

void TstDemoHostRecordWatch::savesRebuildTheTabOnceTheySettle()
{
    QSignalSpy detected(m_host->delegate(), &KxAppCenterDelegate::recRibbonDetected);
    QVERIFY(startWatching(recordWithFirstText(QStringLiteral("First Draft"))));
    // Compared without waiting: watchRecord must read the record and announce it before it
    // returns.
    QCOMPARE(detected.count(), 1);
    QTRY_VERIFY(addinTabTexts().contains(QStringLiteral("First Draft")));

    detected.clear();
    // The three saves follow each other without a return to the event loop, so they should settle
    // as one change: one detection, showing the last text, Draft 3.
    for (int save = 1; save <= 3; ++save)
        QVERIFY(writeBytes(m_path, recordWithFirstText(QStringLiteral("Draft %1").arg(save))));
    QTRY_COMPARE(detected.count(), 1);
    QTRY_VERIFY(addinTabTexts().contains(QStringLiteral("Draft 3")));
    // Nothing announces a rebuild that does not happen: give any late change notice of the
    // three saves time to turn into a second read.
    QTest::qWait(3 * kSettleMs);
    QCOMPARE(detected.count(), 1);
    QVERIFY(!addinTabTexts().contains(QStringLiteral("Draft 2")));
}

void TstDemoHostRecordWatch::aBrokenSaveKeepsTheLastTab_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    // The rows fail at successive stages: parsing, the type of the top level, then the shape of
    // the record.
    QTest::newRow("half-written JSON") << QByteArray("{\"groups\": [") << QStringLiteral("JSON");
    QTest::newRow("an array, not a record")
        << QByteArray("[]") << QStringLiteral("the top level must be a JSON object");
    QTest::newRow("groups of the wrong shape")
        << QByteArray("{\"groups\": 5}") << QStringLiteral("groups");
}

void TstDemoHostRecordWatch::aBrokenSaveKeepsTheLastTab()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QVERIFY(startWatching(recordWithFirstText(QStringLiteral("Good Record"))));
    QTRY_VERIFY(addinTabTexts().contains(QStringLiteral("Good Record")));
    const QStringList before = addinTabTexts();

    // Both spies start after the good record has reached the tab, so whatever they catch comes
    // from the broken save.
    QSignalSpy status(m_host, &KDemoHost::statusMessage);
    QSignalSpy detected(m_host->delegate(), &KxAppCenterDelegate::recRibbonDetected);
    QVERIFY(writeBytes(m_path, bytes));
    QTRY_VERIFY(!status.isEmpty());
    const QString message = status.last().at(0).toString();
    QVERIFY2(message.contains(m_path) && message.contains(problem)
                 && message.contains(QStringLiteral("the last tab stays")),
             qPrintable(message));
    // No further wait is needed, since the status message already shows that the save was read and
    // turned down.
    QCOMPARE(detected.count(), 0);
    QCOMPARE(addinTabTexts(), before);
    QVERIFY(m_host->recordWatcher()->isWatching());

    // The author mends the file: the watch is still on.
    QVERIFY(writeBytes(m_path, recordWithFirstText(QStringLiteral("Mended Record"))));
    QTRY_VERIFY(addinTabTexts().contains(QStringLiteral("Mended Record")));
}

void TstDemoHostRecordWatch::aReplacingSaveIsFollowed()
{
    QVERIFY(startWatching(recordWithFirstText(QStringLiteral("Before Rename"))));
    // Two rounds are needed: a watch tied to the original file could notice the first replacement
    // and then miss the second. Waiting for the text inside the loop keeps the two saves from
    // settling into one.
    for (const QString &text :
         { QStringLiteral("Renamed Over"), QStringLiteral("Renamed Twice") }) {
        // Editors that save safely write a new file and rename it over the old one.
        QSaveFile save(m_path);
        QVERIFY(save.open(QIODevice::WriteOnly));
        save.write(recordWithFirstText(text));
        QVERIFY(save.commit());
        QTRY_VERIFY(addinTabTexts().contains(text));
    }
}

void TstDemoHostRecordWatch::aRemovedFileStopsTheWatch()
{
    QVERIFY(startWatching(recordWithFirstText(QStringLiteral("Soon Removed"))));
    QTRY_VERIFY(addinTabTexts().contains(QStringLiteral("Soon Removed")));
    QSignalSpy status(m_host, &KDemoHost::statusMessage);
    QVERIFY(QFile::remove(m_path));
    QTRY_VERIFY(!m_host->recordWatcher()->isWatching());
    // The message must be out by the time the watch reports its end, as nothing waits for it here.
    QVERIFY(!status.isEmpty());
    QVERIFY(status.last().at(0).toString().startsWith(QStringLiteral("Stopped watching")));
    QVERIFY(addinTabTexts().contains(QStringLiteral("Soon Removed")));
}

// The refusal is immediate, with exactly one message and no event loop run. The host must still
// have a watcher object afterwards, because it is asked for its state without a null check.
void TstDemoHostRecordWatch::aMissingFileIsRefused()
{
    QSignalSpy status(m_host, &KDemoHost::statusMessage);
    const QString missing = m_records.filePath(QStringLiteral("nothere.json"));
    m_host->watchRecord(missing);
    QVERIFY(!m_host->recordWatcher()->isWatching());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("%1: no such file").arg(missing));
}

// The add-in looks for the suite's application object, so the test runs inside one.
int main(int argc, char **argv)
{
    // Declared before the test object and therefore destroyed after it, so the host, a child of
    // the test, goes while the application still exists.
    KxApplication app(argc, argv);
    TstDemoHostRecordWatch test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demohostrecordwatch.moc"
