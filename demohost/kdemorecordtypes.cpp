/*
 * Compares the values in a record with tables that give each known key one expected JSON type, and
 * collects a line for every mismatch instead of stopping at the first. problems walks config,
 * groups, items and entries, building the JSON path as it goes; check applies one table to one
 * object, and checkEntry follows entries nested in entries. Missing keys and keys outside the
 * tables are passed over. Parts of the wrong shape read as empty and add nothing, so the shape
 * needs a check of its own.
 */
#include "kdemorecordtypes.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace {
// A new kind needs a case in both fits and takes: without one, fits accepts every value and takes
// gives an empty text.
enum class Kind { Text, WholeNumber, Number, Flag, Object, Array, TextOrWholeNumber };

// The key is a Latin-1 literal that check turns into a QString for each lookup.
struct KeyType
{
    const char *key;
    Kind kind;
};

// The keys of each level of a record that the add-in reads, with the type it reads them as.
const KeyType kConfigKeys[] = {
    { "enableAutoSelectRibbon", Kind::Flag },
    { "needLightUpIcon", Kind::Flag },
    { "selectTimesPerDay", Kind::WholeNumber },
    { "selectTimeCycle", Kind::WholeNumber },
    { "lightUpTimes", Kind::WholeNumber },
    { "maxNum", Kind::WholeNumber },
    { "feedbackUrl", Kind::Text },
    { "documentState", Kind::Text },
    { "timeElapsed", Kind::WholeNumber },
    { "effectiveApps", Kind::Object },
    { "recentlyConfig", Kind::Object },
    { "companyIdBlacklist", Kind::Array },
    { "accountTypeBlacklist", Kind::Array },
};
const KeyType kGroupKeys[] = { { "groupName", Kind::Text } };
const KeyType kItemKeys[] = { { "name", Kind::Text }, { "maxNum", Kind::WholeNumber } };
// Used for nested entries as well, since checkEntry calls itself for each element of "subEntrys".
const KeyType kEntryKeys[] = {
    { "id", Kind::Text },
    { "type", Kind::Text },
    { "filter", Kind::Text },
    { "appId", Kind::Text },
    { "keyword", Kind::Text },
    { "targetCmd", Kind::Object },
    { "subEntrys", Kind::Array },
    { "maxShowCount", Kind::TextOrWholeNumber },
    { "scene", Kind::Text },
    { "action", Kind::Text },
    { "icon", Kind::Text },
    { "text", Kind::Text },
    { "detail", Kind::Text },
    { "tipTitle", Kind::Text },
    { "tipPicName", Kind::Text },
    { "tipPicWidth", Kind::WholeNumber },
    { "tipPicHeight", Kind::WholeNumber },
    { "hoverTipLink", Kind::Text },
    { "hoverTipDuration", Kind::WholeNumber },
};

// JSON has a single number type, so 360 and 360.0 are both whole, while 2.5 is not because its
// floor is 2. Sign and size are not looked at, and the text "360" fails at isDouble().
bool isWhole(const QJsonValue &value)
{
    return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
}

bool fits(const QJsonValue &value, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return value.isString();
    case Kind::WholeNumber:
        return isWhole(value);
    case Kind::Number:
        return value.isDouble();
    case Kind::Flag:
        return value.isBool();
    case Kind::Object:
        return value.isObject();
    case Kind::Array:
        return value.isArray();
    case Kind::TextOrWholeNumber:
        // Either form will do: "3" and 3 both fit, 3.5 does not.
        return value.isString() || isWhole(value);
    }
    return true;
}

QString takes(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("a text");
    case Kind::WholeNumber:
        return QStringLiteral("a whole number");
    case Kind::Number:
        return QStringLiteral("a number");
    case Kind::Flag:
        return QStringLiteral("true or false");
    case Kind::Object:
        return QStringLiteral("an object");
    case Kind::Array:
        return QStringLiteral("an array");
    case Kind::TextOrWholeNumber:
        return QStringLiteral("a text or a whole number");
    }
    return QString();
}

// Texts and numbers are quoted with their value so that the author can find them in the record;
// arrays and objects, which may be long, are only named by type.
QString what(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return QStringLiteral("the text \"%1\"").arg(value.toString());
    case QJsonValue::Double:
        return QStringLiteral("the number %1").arg(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

// Taking the table as an array reference lets the compiler supply its length, so tables of
// different sizes need no end marker.
template<size_t N>
void check(const QJsonObject &object, const KeyType (&keys)[N], const QString &path,
           QStringList *problems)
{
    for (const KeyType &key : keys) {
        const QString name = QString::fromLatin1(key.key);
        const auto it = object.constFind(name);
        // A key that is present with null does count: "icon": null gives "takes a text, not null".
        // The four texts go into one arg() call, which fills the places in a single pass, so a
        // "%1" inside a record's text is left as it is.
        if (it != object.constEnd() && !fits(it.value(), key.kind))
            problems->append(QStringLiteral("%1: \"%2\" takes %3, not %4")
                                 .arg(path, name, takes(key.kind), what(it.value())));
    }
}

// The path names the entry object itself. A picture width of "360" in the very first entry gives:
// groups[0].items[0].entries[0].entry: "tipPicWidth" takes a whole number, not the text "360".
void checkEntry(const QJsonObject &entry, const QString &path, QStringList *problems)
{
    check(entry, kEntryKeys, path, problems);
    // If "subEntrys" is no array, the check above has already reported it, and toArray() gives an
    // empty one, so the loop does not run.
    const QJsonArray subEntrys = entry.value(QStringLiteral("subEntrys")).toArray();
    for (int s = 0; s < subEntrys.size(); ++s) {
        const QJsonObject sub
            = subEntrys.at(s).toObject().value(QStringLiteral("entry")).toObject();
        // The path grows with each level, for example to
        // groups[0].items[0].entries[1].entry.subEntrys[0].entry. The recursion ends at the first
        // entry without sub-entries.
        checkEntry(sub, path + QStringLiteral(".subEntrys[%1].entry").arg(s), problems);
    }
}
} // namespace

// An empty list means that no known key has a value of the wrong type. Lines come in the order of
// the walk, and within one object in the order of its table.
QStringList KDemoRecordTypes::problems(const QJsonObject &record)
{
    QStringList problems;
    check(record.value(QStringLiteral("config")).toObject(), kConfigKeys, QStringLiteral("config"),
          &problems);
    const QJsonArray groups = record.value(QStringLiteral("groups")).toArray();
    for (int g = 0; g < groups.size(); ++g) {
        const QJsonObject group = groups.at(g).toObject();
        const QString groupPath = QStringLiteral("groups[%1]").arg(g);
        check(group.value(QStringLiteral("object")).toObject(), kGroupKeys,
              groupPath + QStringLiteral(".object"), &problems);
        const QJsonArray items = group.value(QStringLiteral("items")).toArray();
        for (int i = 0; i < items.size(); ++i) {
            const QJsonObject item = items.at(i).toObject();
            const QString itemPath = groupPath + QStringLiteral(".items[%1]").arg(i);
            check(item.value(QStringLiteral("object")).toObject(), kItemKeys,
                  itemPath + QStringLiteral(".object"), &problems);
            const QJsonArray entries = item.value(QStringLiteral("entries")).toArray();
            // An element without an "entry" object is checked as an empty one and yields nothing,
            // but it still counts, so the indexes of later paths stay right.
            for (int e = 0; e < entries.size(); ++e)
                checkEntry(entries.at(e).toObject().value(QStringLiteral("entry")).toObject(),
                           itemPath + QStringLiteral(".entries[%1].entry").arg(e), &problems);
        }
    }
    return problems;
}
