/*
 * Checks the nesting of a record from the root down through groups, items and entries, and stops
 * at the first fault. KDemoKeyCheck judges the keys of each level, while the loops here test that
 * every array element is an object and put its place in front of the problem.
 */
#include "kdemorecordshape.h"

#include "kdemokeycheck.h"

#include <QJsonArray>

bool KDemoRecordShape::check(const QJsonObject &record, QString *problem)
{
    if (!KDemoKeyCheck::checkLevel(record, "config:o,groups:a", QString(), problem))
        return false;
    // Places are JSON paths numbered from 0, as the record check and the explanation name them;
    // a place is put together only for a problem found there: a record may hold thousands.
    const auto at = [problem](const QString &place, const QString &what) {
        *problem = place + what;
        // Returning false lets a caller write the problem and leave check in one statement.
        return false;
    };
    // Unlike at, this keeps the text checkLevel has just written and puts the place before it, so
    // it may be called only after a failed checkLevel.
    const auto inside = [problem](const QString &place) {
        *problem = place + QStringLiteral(": ") + *problem;
        return false;
    };
    // A missing "groups" gives an empty array, so a record without groups passes. The same holds
    // for "items" and "entries" below.
    const QJsonArray groups = record.value(QStringLiteral("groups")).toArray();
    for (int g = 0; g < groups.size(); ++g) {
        const auto group = [g] {
            return QStringLiteral("groups[%1]").arg(g);
        };
        if (!groups.at(g).isObject())
            return at(group(), QStringLiteral(": must be an object"));
        const QJsonObject groupObject = groups.at(g).toObject();
        if (!KDemoKeyCheck::checkLevel(groupObject, "object:o,items:a", QString(), problem))
            return inside(group());
        const QJsonArray items = groupObject.value(QStringLiteral("items")).toArray();
        for (int i = 0; i < items.size(); ++i) {
            const auto item = [&group, i] {
                return QStringLiteral("%1.items[%2]").arg(group()).arg(i);
            };
            if (!items.at(i).isObject())
                return at(item(), QStringLiteral(": must be an object"));
            const QJsonObject itemObject = items.at(i).toObject();
            if (!KDemoKeyCheck::checkLevel(itemObject, "object:o,entries:a", QString(), problem))
                return inside(item());
            const QJsonArray entries = itemObject.value(QStringLiteral("entries")).toArray();
            for (int e = 0; e < entries.size(); ++e) {
                const auto entry = [&item, e] {
                    return QStringLiteral("%1.entries[%2]").arg(item()).arg(e);
                };
                // The type is tested before the keys because toObject() turns any other value into
                // an empty object, which checkLevel would accept, every key being optional there.
                const QJsonValue value = entries.at(e);
                if (!value.isObject()
                    || !value.toObject().value(QStringLiteral("entry")).isObject())
                    return at(entry(), QStringLiteral(": must be {\"entry\": {...}}"));
                if (!KDemoKeyCheck::checkLevel(value.toObject(), "entry:o", QString(), problem))
                    return inside(entry());
            }
        }
    }
    return true;
}
