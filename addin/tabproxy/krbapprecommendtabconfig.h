#pragma once

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// The tab-level keys of a recommendation record. Every read starts from the defaults, so a key
// that is missing or of another JSON type reads as its default, never as an older value.
struct KRbAppRecommendTabConfig
{
    bool enableAutoSelectRibbon = false;
    bool needLightUpIcon = false;
    int selectTimesPerDay = 0;
    int selectTimeCycle = 0;
    int lightUpTimes = 0;
    int maxNum = 0;
    QString feedbackUrl;
    QString documentState;
    int timeElapsed = 0;
    QJsonObject effectiveApps;
    QJsonObject recentlyConfig;
    QSet<QString> companyIdBlacklist;
    QList<int> accountTypeBlacklist;
    // The recently-used group is enabled for the host application this was read for.
    bool recentlyEnabled = false;
    // "recentlyConfig"/"maxShowCount".
    int recentlyMaxShowCount = 0;

    static KRbAppRecommendTabConfig fromJson(const QJsonObject &config, const QString &appName);
};
