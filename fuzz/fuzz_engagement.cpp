// The plug-in settings file as another host process or an older version left it, holding the
// engagement records (exposure, auto-selection, light-up counters) as streamed variants. Any
// file content reads as records or as the default record, never crashes, and a record read
// back can be stored again and reads the same.

#include "engagement/krbapprecommendengagementstore.h"
#include "fuzzhome.h"

#include <corvalite/kpluginssettings.h>

#include <QFile>

namespace {
QString g_settingsPath;
const QString g_ids[]
    = { QStringLiteral("k1"), QStringLiteral("RB_AppRecommendGroupCmd_g1"), QStringLiteral("p1") };
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    fuzzhome::setUp();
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
    }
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
    return 0;
}
