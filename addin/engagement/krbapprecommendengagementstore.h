#pragma once

#include "engagement/krbapprecommendautoselectdata.h"
#include "engagement/krbapprecommendexposuredata.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The engagement memory of the tab in the plug-in settings: exposure records per host
// application, one auto-select record and light-up counters shared by all applications.
// Every access opens its own settings object, since other host processes write the same file;
// every write, and every read that leads to one, holds the settings' named lock, so that
// processes updating the same record at once lose none of their counts.
class KRbAppRecommendEngagementStore
{
public:
    struct ShownCommand
    {
        QString reportId;
        bool visible = false;
    };

    // Registers both record types under their class names.
    static void registerTypes();

    static KRbAppRecommendExposureData loadExposureData(const QString &reportId);
    // The records of many commands through one settings object; an id without a record (or
    // an empty id) maps to the default record.
    static QHash<QString, KRbAppRecommendExposureData>
    loadExposureData(const QStringList &reportIds);
    static void saveExposureData(const QString &reportId, const KRbAppRecommendExposureData &data);
    // A click on a command never shown counts as its first show.
    static void recordExposureClick(const QString &reportId);
    // One show of a command; a hidden command only gets its first record.
    static void recordExposureShow(const QString &reportId, bool visible);
    // One showing of the tab: every command as the single call above, with one settings object
    // read and written once.
    static void recordExposureShow(const QVector<ShownCommand> &commands);

    static KRbAppRecommendAutoSelectData loadAutoSelectData();
    static void saveAutoSelectData(const KRbAppRecommendAutoSelectData &data);
    // Decides whether the tab may select itself now and advances the cycle in data.
    static bool judgeAutoSelectData(int limitTimes, int timeCycle,
                                    KRbAppRecommendAutoSelectData &data);
    // Loads, judges and (when selected) stores the record in one step.
    static bool takeAutoSelection(int limitTimes, int timeCycle);

    static int lightUpCount(const QString &reportId);
    static void saveLightUpCount(const QString &reportId, int count);
    // Counts one light-up unless the command has been lit limitTimes times; false then.
    static bool takeLightUp(const QString &reportId, int limitTimes);

    static const char *const s_rootGroup;
};
