/*
 * Checks which recently used apps readRecentAppRecords lists from the records in the user's
 * settings. init gives a test an empty settings file, a fresh app catalog and a signed-out user;
 * the test then writes records, as settings values or as raw bytes, and reads them back against
 * the effective apps of kEffective. describe flattens the resulting array to a short string, so
 * one comparison covers the apps, their text, their times and their order. The user set on the
 * application selects the group the records are read from, so it has to be in place before the
 * read.
 */
#include "engagement/krbapprecommendrecentapps.h"

#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The host's catalog: N is reached only through its mapping, the host itself does not offer it.
const char kCatalog[] = R"([
    {"id": "P", "name": "P app"}, {"id": "Q", "name": "Q app"}, {"id": "R", "name": "R app"},
    {"id": "S", "name": "S app"}, {"id": "off", "name": "Off", "available": false},
    {"id": "m1", "name": "M one", "mappingAppId": "M"},
    {"id": "m2", "name": "M two", "mappingAppId": "M"}, {"id": "M", "name": "M app"},
    {"id": "n1", "name": "N one", "mappingAppId": "N"}])";

// S is in the catalog but not here, "gone" is here but not in the catalog, and "off" is in both
// but unavailable, so these three must drop out for different reasons. P brings its own text,
// while the others depend on the catalog for a name.
const char kEffective[] = R"({
    "P": {"icon": "p.svg", "text": "own text"}, "Q": {"appId": "Q"}, "R": {},
    "off": {}, "M": {"icon": "m.svg"}, "N": {}, "gone": {}})";

QJsonObject effectiveApps()
{
    return QJsonDocument::fromJson(QByteArray(kEffective)).object();
}

// Each result as "appId/text/hh:mm", with "-" for a missing text.
QString describe(const QJsonArray &recent)
{
    QStringList parts;
    for (const QJsonValue &value : recent) {
        const QJsonObject app = value.toObject();
        // Formatting happens in local time, as does the QDateTime(day, time) that recentApps
        // stores, so "10:00" comes back as "10:00" whatever the machine's time zone.
        const QDateTime time = QDateTime::fromSecsSinceEpoch(
            qint64(app.value(QStringLiteral("secsSinceEpoch")).toDouble()));
        // Tests for the key rather than for an empty string, so that an app without a text
        // ("N/-/12:00") differs from one whose text is empty.
        const QString text = app.contains(QStringLiteral("text"))
            ? app.value(QStringLiteral("text")).toString()
            : QStringLiteral("-");
        parts.append(app.value(QStringLiteral("appId")).toString() + QLatin1Char('/') + text
                     + QLatin1Char('/') + time.toString(QStringLiteral("hh:mm")));
    }
    // The join keeps the array's order, and an empty array becomes an empty string, which is what
    // the rows that expect no app compare with.
    return parts.join(QLatin1Char(','));
}

} // namespace

class TestEngagementRecentApps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void recentApps_data();
    void recentApps();
    void descriptionOfMappedApp();
    void corruptStore_data();
    void corruptStore();

private:
    QTemporaryDir m_home;
    QScopedPointer<KAppMgr> m_appMgr;
    // Handed to the application as a raw pointer, so it has to outlive that registration; cleanup
    // withdraws it after each test.
    KCurrentUser m_user;
};

void TestEngagementRecentApps::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
}

void TestEngagementRecentApps::init()
{
    // Runs before each data row too. Without the removal, records written for one row would still
    // be listed in the next.
    QFile::remove(KPluginsSettings::filePath(QSettings::UserScope));
    m_appMgr.reset(new KAppMgr);
    m_appMgr->loadCatalog(QJsonDocument::fromJson(QByteArray(kCatalog)).array());
    // One user object serves all the rows, so a sign-in made by an earlier row has to be undone
    // here.
    m_user.signOut();
    KCoreApplication::instance()->setCurrentUser(&m_user);
}

void TestEngagementRecentApps::cleanup()
{
    KCoreApplication::instance()->setCurrentUser(nullptr);
    m_appMgr.reset();
}

void TestEngagementRecentApps::recentApps_data()
{
    // An empty id is a fourth case: it is neither "none" nor "out", so recentApps signs the user
    // in with an empty userID.
    QTest::addColumn<QString>("user"); // "none": no user object; "out": signed out; else the id
    QTest::addColumn<QString>("group"); // where the records are written
    // Comma-separated "key=value" pairs. A value in hh:mm form is stored as a date and time, "#42"
    // as the number 42, and anything else as text.
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("expected");

    const QString def = QStringLiteral("default");
    QTest::newRow("most recent first") << "out" << def << "P=10:00,Q=11:00,R=09:00"
                                       << "Q/Q app/11:00,P/own text/10:00,R/R app/09:00";
    QTest::newRow("app no longer offered is skipped") << "out" << def << "gone=12:00,P=10:00"
                                                      << "P/own text/10:00";
    QTest::newRow("unavailable app is skipped") << "out" << def << "off=12:00,R=10:00"
                                                << "R/R app/10:00";
    QTest::newRow("not effective is skipped") << "out" << def << "S=12:00"
                                              << "";
    QTest::newRow("mapped app under its mapping") << "out" << def << "m1=09:00"
                                                  << "M/M app/09:00";
    // m1 and m2 both map to M, so the two records collapse into one entry, which carries 09:00 and
    // not the later 12:00.
    QTest::newRow("mapped app takes the oldest time") << "out" << def << "m1=09:00,m2=12:00"
                                                      << "M/M app/09:00";
    // The merged time also decides the place in the list: M ends up at 08:00 and so comes after P
    // at 10:00, although m1 was used at 13:00.
    QTest::newRow("mapped record and the app itself, the older wins")
        << "out" << def << "M=08:00,m1=13:00,P=10:00"
        << "P/own text/10:00,M/M app/08:00";
    // The three sources of a text: P keeps its own, Q gets its catalog name, and N, which the
    // catalog knows just as the target of n1, has none.
    QTest::newRow("text kept, added or absent") << "out" << def << "P=10:00,Q=11:00,n1=12:00"
                                                << "N/-/12:00,Q/Q app/11:00,P/own text/10:00";
    QTest::newRow("equal times keep both, the first key first") << "out" << def << "P=10:00,Q=10:00"
                                                                << "P/own text/10:00,Q/Q app/10:00";
    QTest::newRow("no user object reads the default group") << "none" << def << "Q=11:00"
                                                            << "Q/Q app/11:00";
    QTest::newRow("signed-in user reads own group") << "u42"
                                                    << "u42"
                                                    << "Q=11:00"
                                                    << "Q/Q app/11:00";
    // An empty result shows that there is no fallback from a user's own group to the default one.
    QTest::newRow("signed-in user does not read the default group") << "u42" << def << "Q=11:00"
                                                                    << "";
    QTest::newRow("signed-out user does not read a user's group") << "out"
                                                                  << "u42"
                                                                  << "Q=11:00"
                                                                  << "";
    // With an empty id there is no group below apprecord, so the records lie directly in it; the
    // empty group column makes recentApps write them there.
    QTest::newRow("signed-in user with an empty id reads the records directly")
        << ""
        << ""
        << "Q=11:00,R=09:00"
        << "Q/Q app/11:00,R/R app/09:00";
    QTest::newRow("not a time is ignored") << "out" << def << "P=nonsense,Q=08:00"
                                           << "Q/Q app/08:00";
    QTest::newRow("a number is not a time") << "out" << def << "P=#42,Q=08:00"
                                            << "Q/Q app/08:00";
    QTest::newRow("an empty value is not a time") << "out" << def << "P=,Q=08:00"
                                                  << "Q/Q app/08:00";
    QTest::newRow("no records") << "out" << def << ""
                                << "";
}

void TestEngagementRecentApps::recentApps()
{
    QFETCH(QString, user);
    QFETCH(QString, group);
    QFETCH(QString, records);
    QFETCH(QString, expected);

    // "out" needs no branch, because init already leaves a signed-out user in place.
    if (user == QLatin1String("none"))
        KCoreApplication::instance()->setCurrentUser(nullptr);
    else if (user != QLatin1String("out"))
        m_user.signIn({ { QStringLiteral("userID"), user } });

    const QDate day(2026, 4, 1);
    {
        // The block destroys the settings object before readRecentAppRecords runs, so the reader
        // does not depend on a writer that is still open.
        KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup(QStringLiteral("kappcenter/apprecord"));
        if (!group.isEmpty())
            settings.beginGroup(group);
        const QStringList list = records.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &record : list) {
            const QString app = record.section(QLatin1Char('='), 0, 0);
            const QString value = record.section(QLatin1Char('='), 1);
            // A value that does not fit hh:mm gives an invalid time, which sends it to the other
            // branches. For "P=#42" the key is P, the value "#42" and the stored number 42; for
            // "P=" an empty text is stored.
            const QTime time = QTime::fromString(value, QStringLiteral("hh:mm"));
            if (time.isValid())
                settings.setValue(app, QDateTime(day, time));
            else if (value.startsWith(QLatin1Char('#')))
                settings.setValue(app, value.mid(1).toInt());
            else
                settings.setValue(app, value);
        }
    }

    QCOMPARE(describe(readRecentAppRecords(effectiveApps())), expected);
}

void TestEngagementRecentApps::descriptionOfMappedApp()
{
    const QDateTime time(QDate(2026, 4, 1), QTime(9, 30));
    {
        KPluginsSettings settings(QSettings::UserScope);
        // The same place recentApps reaches through nested groups: apprecord, then default, then
        // the app's key.
        settings.setValue(QStringLiteral("kappcenter/apprecord/default/m1"), time);
    }
    const QJsonArray recent = readRecentAppRecords(effectiveApps());
    QCOMPARE(recent.size(), 1);
    const QJsonObject app = recent.at(0).toObject();
    // The icon comes from the effective entry of M, the mapping's target, and not from anything
    // under m1. That entry holds no appId or text, so the next two values were added: the id M and
    // the catalog name "M app", not "M one".
    QCOMPARE(app.value(QStringLiteral("icon")).toString(), QStringLiteral("m.svg"));
    QCOMPARE(app.value(QStringLiteral("appId")).toString(), QStringLiteral("M"));
    QCOMPARE(app.value(QStringLiteral("text")).toString(), QStringLiteral("M app"));
    QCOMPARE(qint64(app.value(QStringLiteral("secsSinceEpoch")).toDouble()),
             time.toSecsSinceEpoch());
}

void TestEngagementRecentApps::corruptStore_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("survivor"); // a sound record that must still be read

    QByteArray binary;
    // 131 is odd, so 256 steps in a row yield all the byte values once, starting 7, 138, 13. The
    // garbage thus covers zeros, line breaks and brackets, and is the same in every run.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) % 256));
    QTest::newRow("binary garbage") << binary << QString();
    QTest::newRow("broken group headers")
        << QByteArray("[kappcenter\n[[apprecord]\n]]\nP=\n=\\\n[kappcenter]\napprecord\\default\\"
                      "Q=@DateTime(\\0\\0)\napprecord\\default\\S=2026-04-01T10:00:00\n")
        << QString();
    // P and Q hold values that are no time, "off" is unavailable and "gone" is not in the catalog.
    // R is a plain ISO text rather than a stored QDateTime, yet it has to be read in spite of its
    // neighbours.
    QTest::newRow("records of every kind of value")
        << QByteArray("[kappcenter]\napprecord\\default\\P=@Variant(\\0\\0\\0\\x7f)\n"
                      "apprecord\\default\\Q=a, b, c\napprecord\\default\\off=2026-04-01T12:00:00\n"
                      "apprecord\\default\\gone=2026-04-01T12:00:00\n"
                      "apprecord\\default\\R=2026-04-01T09:00:00\n")
        << "R/R app/09:00";
    QTest::newRow("truncated value")
        << QByteArray("[kappcenter]\napprecord\\default\\P=\"2026-04") << QString();
}

void TestEngagementRecentApps::corruptStore()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, survivor);

    const QString path = KPluginsSettings::filePath(QSettings::UserScope);
    // init removed just the file and nothing has been saved yet, so its directory may not exist.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // The block closes the file, which flushes the bytes to disk before the read.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    const QJsonObject effective = effectiveApps();
    const QJsonArray recent = readRecentAppRecords(effective);
    // For damaged input the exact list is left open; what must hold is that each listed app is
    // effective, known to the catalog and available.
    for (const QJsonValue &value : recent) {
        const QString appId = value.toObject().value(QStringLiteral("appId")).toString();
        QVERIFY2(effective.contains(appId), qPrintable(appId));
        KAppObj *app = m_appMgr->getApp(appId);
        QVERIFY2(app && app->isAvailable(), qPrintable(appId));
    }
    if (!survivor.isEmpty())
        QVERIFY(describe(recent).split(QLatin1Char(',')).contains(survivor));
}

int main(int argc, char *argv[])
{
    // Built before the test object, since init and cleanup go through
    // KCoreApplication::instance(), and destroyed after it.
    KCoreApplication app(argc, argv);
    TestEngagementRecentApps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engagementrecentapps.moc"
