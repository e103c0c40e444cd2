#include "kdemorecordshape.h"

#include "kdemokeycheck.h"

#include <QJsonArray>

bool KDemoRecordShape::check(const QJsonObject &record, QString *problem)
{
    if (!KDemoKeyCheck::checkLevel(record, "config:o,groups:a", QString(), problem))
        return false;
    // Places are JSON paths numbered from 0, as the record check and the explanation name them.
    const QJsonArray groups = record.value(QStringLiteral("groups")).toArray();
    for (int g = 0; g < groups.size(); ++g) {
        const QString group = QStringLiteral("groups[%1]").arg(g);
        if (!groups.at(g).isObject()) {
            *problem = QStringLiteral("%1: must be an object").arg(group);
            return false;
        }
        const QJsonObject groupObject = groups.at(g).toObject();
        if (!KDemoKeyCheck::checkLevel(groupObject, "object:o,items:a",
                                       group + QStringLiteral(": "), problem))
            return false;
        const QJsonArray items = groupObject.value(QStringLiteral("items")).toArray();
        for (int i = 0; i < items.size(); ++i) {
            const QString item = QStringLiteral("%1.items[%2]").arg(group).arg(i);
            if (!items.at(i).isObject()) {
                *problem = QStringLiteral("%1: must be an object").arg(item);
                return false;
            }
            const QJsonObject itemObject = items.at(i).toObject();
            if (!KDemoKeyCheck::checkLevel(itemObject, "object:o,entries:a",
                                           item + QStringLiteral(": "), problem))
                return false;
            const QJsonArray entries = itemObject.value(QStringLiteral("entries")).toArray();
            for (int e = 0; e < entries.size(); ++e) {
                const QString entry = QStringLiteral("%1.entries[%2]").arg(item).arg(e);
                if (!entries.at(e).isObject()
                    || !entries.at(e).toObject().value(QStringLiteral("entry")).isObject()) {
                    *problem = QStringLiteral("%1: must be {\"entry\": {...}}").arg(entry);
                    return false;
                }
                if (!KDemoKeyCheck::checkLevel(entries.at(e).toObject(), "entry:o",
                                               entry + QStringLiteral(": "), problem))
                    return false;
            }
        }
    }
    return true;
}
