/*
 * Checks that values written through one KPluginsSettings object are found by the next one, in a
 * single ini file below the folder last given to dirs::setOfficeHome. The writing objects sit in
 * inner blocks or are temporaries, so their destructors save before anything is read back. The
 * temporary home set in initTestCase is shared by the test functions, so a test that moves the
 * home has to put it back, and stored keys stay for later tests.
 */
#include "litesettingsrecord.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/ksettingsiniformat.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestLiteSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home must be set before the first settings object is created, because the file path
        // is derived from it.
        dirs::setOfficeHome(m_home.path());
        registerExposureRecord();
    }

    void fileLivesUnderTheHostHome()
    {
        {
            // Leaving this block destroys the object and flushes it, which the check for the file
            // on disk depends on.
            KPluginsSettings settings(QSettings::UserScope);
            settings.setValue(QStringLiteral("kappcenter/appRecommendEnabled"), false);
        }
        const QString expected = m_home.path() + QStringLiteral("/settings/plugins.ini");
        QCOMPARE(KPluginsSettings(QSettings::UserScope).fileName(), expected);
        QVERIFY(QFileInfo::exists(expected));
        QCOMPARE(KPluginsSettings(QSettings::UserScope).format(), KSettingsIniFormat::format());
        QVERIFY(KPluginsSettings::filePath(QSettings::SystemScope) != expected);
        // Nothing may land in the real (here: the test's) home configuration folder.
        QVERIFY(!QFileInfo::exists(QDir::homePath() + QStringLiteral("/.config/plugins.ini")));
    }

    void groupsAndKeysAcrossObjects()
    {
        {
            KPluginsSettings settings;
            settings.beginGroup(QStringLiteral("kappcenter"));
            settings.beginGroup(QStringLiteral("apprecord"));
            settings.beginGroup(QStringLiteral("u1"));
            settings.setValue(QStringLiteral("app.a"), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
            settings.setValue(QStringLiteral("app/b"), 7);
        }
        KPluginsSettings settings;
        settings.beginGroup(QStringLiteral("kappcenter/apprecord/u1"));
        // allKeys also descends into subgroups, so the key with the slash is listed too, relative
        // to the open group. After sorting, app.a comes first because a dot orders before a slash.
        QStringList keys = settings.allKeys();
        keys.sort();
        QCOMPARE(keys, QStringList({ QStringLiteral("app.a"), QStringLiteral("app/b") }));
        QCOMPARE(settings.value(QStringLiteral("app.a")).toDateTime(),
                 QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
        QCOMPARE(settings.value(QStringLiteral("app/b")).toInt(), 7);
    }

    void customTypeRoundTrip()
    {
        const ExposureRecord written { QStringLiteral("Rb_App=1&x"), 3, QDate(2024, 2, 29) };
        {
            KPluginsSettings settings;
            settings.beginGroup(QStringLiteral("vezuzedoruded"));
            settings.setValue(QStringLiteral("exposure"), QVariant::fromValue(written));
            QList<QVariant> list { QVariant::fromValue(written), QVariant::fromValue(written) };
            settings.setValue(QStringLiteral("exposureList"), list);
        }
        KPluginsSettings settings;
        settings.beginGroup(QStringLiteral("vezuzedoruded"));
        const QVariant read = settings.value(QStringLiteral("exposure"));
        // The type is checked first, since value() would turn a mismatched variant into a default
        // record without complaint.
        QCOMPARE(read.userType(), qMetaTypeId<ExposureRecord>());
        QCOMPARE(read.value<ExposureRecord>(), written);
        const QVariantList list = settings.value(QStringLiteral("exposureList")).toList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).value<ExposureRecord>(), written);
    }

    void homeMovesWithTheSetter()
    {
        KPluginsSettings().setValue(QStringLiteral("kappcenter/appRecommendEnabled"), false);
        QTemporaryDir other;
        dirs::setOfficeHome(other.path());
        QCOMPARE(KPluginsSettings::filePath(),
                 other.path() + QStringLiteral("/settings/plugins.ini"));
        QVERIFY(!KPluginsSettings().contains(QStringLiteral("kappcenter/appRecommendEnabled")));
        // The shared home returns before the folder of other is deleted at the end of the
        // function; the key must still be in the first file.
        dirs::setOfficeHome(m_home.path());
        QVERIFY(KPluginsSettings().contains(QStringLiteral("kappcenter/appRecommendEnabled")));
    }

private:
    QTemporaryDir m_home;
};

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLiteSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litesettings.moc"
