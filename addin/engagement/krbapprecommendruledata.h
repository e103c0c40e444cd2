#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the recommendation service said about one configured command (why it was chosen, its
// score, its slot), carried by every usage event about that command.
struct KRbAppRecommendRuleData
{
    QString keyword;
    QString func;
    QString mainRuleId;
    QString mainRuleName;
    QStringList mainRuleIds;
    QStringList mainRuleNames;
    QString childrenRuleId;
    QString childrenRuleName;
    int score = 0;
    int index = -1;
    int position = -1;

    // The record for a command at slot index of its group, after slotBase slots of the tab.
    // An entry without "mainRuleId" keeps the rule fields of previous.
    static KRbAppRecommendRuleData fromEntry(const KRbAppRecommendRuleData &previous,
                                             const QString &groupName, const QJsonObject &entry,
                                             int index, int slotBase);
    // The group name as reports give it: "2c" and "2t" (any case) carry the writer's prefix.
    static QString reportedGroupName(const QString &groupName);
    // "name:value|name:value" -> the values joined by ";", each with ";" turned into ",".
    static QString normaliseKeyword(const QString &keyword);
};
