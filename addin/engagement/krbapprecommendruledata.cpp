/*
 * Turns one JSON entry of the recommendation service into the rule data that usage events carry.
 * fromEntry() starts from the previous record, always renews the group name and slot numbers, and
 * replaces the rule fields only as a whole.
 */
#include "engagement/krbapprecommendruledata.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>
#include <QVariant>

namespace {
// Passing through a set removes duplicates but also loses the order, so callers must not rely on
// it. A missing value gives an empty list.
QStringList uniqueStrings(const QJsonValue &value)
{
    const QStringList list = value.toVariant().toStringList();
    const QSet<QString> set(list.begin(), list.end());
    return QStringList(set.begin(), set.end());
}

QString entryText(const QJsonObject &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toVariant().toString();
}
} // namespace

KRbAppRecommendRuleData KRbAppRecommendRuleData::fromEntry(const KRbAppRecommendRuleData &previous,
                                                           const QString &groupName,
                                                           const QJsonObject &entry, int index,
                                                           int slotBase)
{
    KRbAppRecommendRuleData data = previous;
    data.func = reportedGroupName(groupName);
    data.index = index;
    // Slot 2 of a group that follows 4 slots gets position 6.
    data.position = slotBase + index;
    // The main rule id decides for all rule fields together, so fields of two different rules are
    // never mixed.
    if (!entryText(entry, "mainRuleId").isEmpty()) {
        // Only a whole number is a score: 5.7, "7" and true are not.
        data.score = entry.value(QStringLiteral("score")).toInt(0);
        data.keyword = normaliseKeyword(entryText(entry, "keyword"));
        data.mainRuleId = entryText(entry, "mainRuleId");
        data.mainRuleName = entryText(entry, "mainRuleName");
        data.childrenRuleId = entryText(entry, "childrenRuleId");
        data.childrenRuleName = entryText(entry, "childrenRuleName");
        data.mainRuleIds = uniqueStrings(entry.value(QStringLiteral("mainRuleIds")));
        data.mainRuleNames = uniqueStrings(entry.value(QStringLiteral("mainRuleNames")));
    }
    return data;
}

QString KRbAppRecommendRuleData::reportedGroupName(const QString &groupName)
{
    if (groupName.compare(QLatin1String("2c"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("vexa2c");
    if (groupName.compare(QLatin1String("2t"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("vexa2t");
    return groupName;
}

QString KRbAppRecommendRuleData::normaliseKeyword(const QString &keyword)
{
    if (keyword.isEmpty())
        return QString();
    QStringList pieces;
    const QStringList parts = keyword.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    // "city:x;y|plain|kind:z" becomes "x,y;z": the part without a colon is dropped, and the
    // semicolon inside a value gives way because it separates values in the result.
    for (const QString &part : parts) {
        if (!part.contains(QLatin1Char(':')))
            continue;
        // Takes the text after the last colon, so "a:b:c" yields "c".
        QString value = part.split(QLatin1Char(':'), Qt::KeepEmptyParts).last();
        value.replace(QLatin1Char(';'), QLatin1Char(','));
        pieces.append(value);
    }
    return pieces.join(QLatin1Char(';'));
}
