/*
 * Reads the tab-level keys of a record into a fresh value, so nothing carries over from an earlier
 * record. Plain keys are converted directly, list entries are checked one by one, and the
 * recently-used settings are taken from the nested object read just before them.
 */
#include "tabproxy/krbapprecommendtabconfig.h"

#include <QJsonArray>
#include <QJsonValue>

KRbAppRecommendTabConfig KRbAppRecommendTabConfig::fromJson(const QJsonObject &config,
                                                            const QString &appName)
{
    KRbAppRecommendTabConfig result;
    result.enableAutoSelectRibbon = config.value(QStringLiteral("enableAutoSelectRibbon")).toBool();
    result.needLightUpIcon = config.value(QStringLiteral("needLightUpIcon")).toBool();
    // The integer reads accept whole JSON numbers only: a text "5" or a number such as 2.5 gives
    // 0.
    result.selectTimesPerDay = config.value(QStringLiteral("selectTimesPerDay")).toInt();
    result.selectTimeCycle = config.value(QStringLiteral("selectTimeCycle")).toInt();
    result.lightUpTimes = config.value(QStringLiteral("lightUpTimes")).toInt();
    result.maxNum = config.value(QStringLiteral("maxNum")).toInt();
    result.feedbackUrl = config.value(QStringLiteral("feedbackUrl")).toString();
    result.documentState = config.value(QStringLiteral("documentState")).toString();
    result.timeElapsed = config.value(QStringLiteral("timeElapsed")).toInt();
    result.effectiveApps = config.value(QStringLiteral("effectiveApps")).toObject();
    result.recentlyConfig = config.value(QStringLiteral("recentlyConfig")).toObject();

    const QJsonArray companies = config.value(QStringLiteral("companyIdBlacklist")).toArray();
    for (const QJsonValue &company : companies) {
        // Entries that are not strings are skipped, because toString would turn them into an empty
        // id in the set.
        if (company.isString())
            result.companyIdBlacklist.insert(company.toString());
    }
    const QJsonArray accountTypes = config.value(QStringLiteral("accountTypeBlacklist")).toArray();
    for (const QJsonValue &accountType : accountTypes) {
        // Only whole numbers name an account type; anything else would block type 0.
        if (accountType.isDouble() && accountType.toDouble() == accountType.toInt())
            result.accountTypeBlacklist.append(accountType.toInt());
    }

    const QJsonArray enabledApps = result.recentlyConfig.value(QStringLiteral("enable")).toArray();
    for (const QJsonValue &app : enabledApps) {
        // The match is exact and case-sensitive, and an empty application name never enables the
        // group.
        if (app.isString() && !appName.isEmpty() && app.toString() == appName)
            result.recentlyEnabled = true;
    }
    result.recentlyMaxShowCount
        = result.recentlyConfig.value(QStringLiteral("maxShowCount")).toInt();
    return result;
}
