/*
 * Converts the recommendation record between its members and JSON, and compares records. Reading
 * goes down level by level: fromJsonText parses the text, fromJson takes the root object, and
 * groupFromJson and itemFromJson take what lies below it; toJson rebuilds the same nesting in one
 * pass. Only unparsable text or a root that is not an object fails; below the root, reading falls
 * back to empty values.
 */
#include <corva/krbapprecommendinfo.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
// A missing key arrives here as an undefined value, so it reads as an empty object just as a
// number or a string does.
QJsonObject objectOf(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonArray arrayOf(const QJsonValue &value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

KRbAppRecommendInfo::Item itemFromJson(const QJsonObject &json)
{
    KRbAppRecommendInfo::Item item;
    item.object = objectOf(json.value(QLatin1String("object")));
    const QJsonArray entries = arrayOf(json.value(QLatin1String("entries")));
    // An array of [{"entry": {}}, 7] gives two entries, the second an empty object.
    for (const QJsonValue &entry : entries)
        item.entries.append(objectOf(entry));
    return item;
}

KRbAppRecommendInfo::Group groupFromJson(const QJsonObject &json)
{
    KRbAppRecommendInfo::Group group;
    group.object = objectOf(json.value(QLatin1String("object")));
    const QJsonArray items = arrayOf(json.value(QLatin1String("items")));
    for (const QJsonValue &item : items)
        group.items.append(itemFromJson(objectOf(item)));
    return group;
}
} // namespace

bool KRbAppRecommendInfo::Item::operator==(const Item &other) const
{
    return object == other.object && entries == other.entries;
}

bool KRbAppRecommendInfo::Group::operator==(const Group &other) const
{
    return object == other.object && items == other.items;
}

// Counts groups, not their content: {"groups": [3]} reads as one empty group, so that record is
// not empty.
bool KRbAppRecommendInfo::isEmpty() const
{
    return config.isEmpty() && groups.isEmpty();
}

// The order of groups, items and entries counts; the order of keys inside a JSON object does not.
bool KRbAppRecommendInfo::operator==(const KRbAppRecommendInfo &other) const
{
    return config == other.config && groups == other.groups;
}

KRbAppRecommendInfo KRbAppRecommendInfo::fromJson(const QJsonObject &json)
{
    KRbAppRecommendInfo info;
    info.config = objectOf(json.value(QLatin1String("config")));
    const QJsonArray groups = arrayOf(json.value(QLatin1String("groups")));
    for (const QJsonValue &group : groups)
        info.groups.append(groupFromJson(objectOf(group)));
    return info;
}

// Writes its keys even for empty members. The names must match those the reading functions look
// up, or a member would read back empty.
QJsonObject KRbAppRecommendInfo::toJson() const
{
    QJsonArray groupsJson;
    for (const Group &group : groups) {
        QJsonArray itemsJson;
        for (const Item &item : group.items) {
            QJsonArray entriesJson;
            for (const QJsonObject &entry : item.entries)
                entriesJson.append(entry);
            itemsJson.append(QJsonObject { { QStringLiteral("object"), item.object },
                                           { QStringLiteral("entries"), entriesJson } });
        }
        groupsJson.append(QJsonObject { { QStringLiteral("object"), group.object },
                                        { QStringLiteral("items"), itemsJson } });
    }
    return QJsonObject { { QStringLiteral("config"), config },
                         { QStringLiteral("groups"), groupsJson } };
}

bool KRbAppRecommendInfo::fromJsonText(const QByteArray &text, KRbAppRecommendInfo *info,
                                       QString *errorMessage)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Tested before the root's type: a failed parse leaves a null document, which would otherwise
    // be reported as a root of the wrong type.
    if (error.error != QJsonParseError::NoError) {
        if (errorMessage)
            *errorMessage = QStringLiteral("not valid JSON at offset %1: %2")
                                .arg(error.offset)
                                .arg(error.errorString());
        return false;
    }
    if (!document.isObject()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("the record is not a JSON object");
        return false;
    }
    // With a null info the call only checks the text.
    if (info)
        *info = fromJson(document.object());
    return true;
}

QByteArray KRbAppRecommendInfo::toJsonText() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}
