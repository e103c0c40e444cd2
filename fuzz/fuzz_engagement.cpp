// The plug-in settings file as another host process or an older version left it, holding the
// engagement records (exposure, auto-selection, light-up counters) as streamed variants. Any
// file content reads as records or as the default record, never crashes, a record read back
// can be stored again and reads the same, and a value the settings could not read is still in
// the file, as it was, after the records are written.

#include "engagement/krbapprecommendengagementstore.h"
#include "fuzzhome.h"

#include <corvalite/kpluginssettings.h>
#include <corvalite/ksettingsrawvalue.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString g_settingsPath;
const QString g_ids[]
    = { QStringLiteral("k1"), QStringLiteral("RB_AppRecommendGroupCmd_g1"), QStringLiteral("p1") };
const QString g_exposureGroup = QStringLiteral("vezuzedoruded/vexa/vexa_ExposureData/");
const QString g_lightUpGroup = QStringLiteral("vezuzedoruded/LightUpData/");
const QString g_autoSelectKey = QStringLiteral("vezuzedoruded/AutoSelectData/AutoSelectData");

// The texts of the values kept as stored, but for the keys this target writes itself.
QList<QByteArray> keptTexts()
{
    QList<QByteArray> texts;
    QSettings settings(g_settingsPath, KPluginsSettings(QSettings::UserScope).format());
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        if (key == g_exposureGroup + g_ids[0] || key == g_exposureGroup + g_ids[1]
            || key == g_autoSelectKey || key == g_lightUpGroup + g_ids[2])
            continue;
        const QVariant value = settings.value(key);
        if (value.userType() == qMetaTypeId<KSettingsRawValue>())
            texts.append(value.value<KSettingsRawValue>().text);
    }
    return texts;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    fuzzhome::setUp();
    // Every write of the settings is synced to disk: a home in memory, where the system has
    // one, keeps the run from waiting on the disk.
    static QTemporaryDir memoryHome(QStringLiteral("/dev/shm/er-fuzz-engagement-XXXXXX"));
    if (memoryHome.isValid())
        dirs::setOfficeHome(memoryHome.path());
    KRbAppRecommendEngagementStore::registerTypes();
    g_settingsPath = KPluginsSettings::filePath(QSettings::UserScope);
    QDir().mkpath(QFileInfo(g_settingsPath).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhome::trimLog();
    {
        QFile file(g_settingsPath);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(fuzzhome::bytesOf(data, size)) == qint64(size));
        // The settings keep a parsed file while its size and time stay: each input gets a time
        // of its own, or an input of the previous one's size might never be parsed.
        FUZZ_CHECK(file.flush());
        static QDateTime stamp = QDateTime::currentDateTime();
        stamp = stamp.addMSecs(1);
        file.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    const QList<QByteArray> kept = keptTexts();
    // Every write of the settings is synced to disk: read all, write back only one of each.
    for (const QString &id : g_ids) {
        KRbAppRecommendEngagementStore::loadExposureData(id);
        KRbAppRecommendEngagementStore::lightUpCount(id);
    }
    const KRbAppRecommendExposureData exposure
        = KRbAppRecommendEngagementStore::loadExposureData(g_ids[0]);
    KRbAppRecommendEngagementStore::saveExposureData(g_ids[0], exposure);
    FUZZ_CHECK(KRbAppRecommendEngagementStore::loadExposureData(g_ids[0]) == exposure);
    KRbAppRecommendEngagementStore::recordExposureShow(g_ids[1], true);
    KRbAppRecommendAutoSelectData select = KRbAppRecommendEngagementStore::loadAutoSelectData();
    KRbAppRecommendEngagementStore::saveAutoSelectData(select);
    FUZZ_CHECK(KRbAppRecommendEngagementStore::loadAutoSelectData() == select);
    KRbAppRecommendEngagementStore::judgeAutoSelectData(2, 1, select);
    KRbAppRecommendEngagementStore::judgeAutoSelectData(1, 7, select);
    KRbAppRecommendEngagementStore::takeLightUp(g_ids[2], 3);
    QFile file(g_settingsPath);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    for (const QByteArray &text : kept)
        FUZZ_CHECK(written.contains(text));
    return 0;
}
