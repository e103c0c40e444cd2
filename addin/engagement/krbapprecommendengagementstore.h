#pragma once

#include "engagement/krbapprecommendautoselectdata.h"
#include "engagement/krbapprecommendexposuredata.h"

#include <QString>

// The engagement memory of the tab in the plug-in settings: exposure records per host
// application, one auto-select record and light-up counters shared by all applications.
// Every access opens its own settings object, since other host processes write the same file.
class KRbAppRecommendEngagementStore
{
public:
    // Registers both record types under their class names.
    static void registerTypes();

    static KRbAppRecommendExposureData loadExposureData(const QString &reportId);
    static void saveExposureData(const QString &reportId, const KRbAppRecommendExposureData &data);
    // A click on a command never shown counts as its first show.
    static void recordExposureClick(const QString &reportId);
    // One show of a command; a hidden command only gets its first record.
    static void recordExposureShow(const QString &reportId, bool visible);

    static KRbAppRecommendAutoSelectData loadAutoSelectData();
    static void saveAutoSelectData(const KRbAppRecommendAutoSelectData &data);
    // Decides whether the tab may select itself now and advances the cycle in data.
    static bool judgeAutoSelectData(int limitTimes, int timeCycle,
                                    KRbAppRecommendAutoSelectData &data);

    static int lightUpCount(const QString &reportId);
    static void saveLightUpCount(const QString &reportId, int count);

    static const char *const s_rootGroup;
};
