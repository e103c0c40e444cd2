#pragma once

#include <QJsonObject>
#include <QString>

// The shape of a recommendation record (config, groups, items, entries); what the entries say
// is the add-in's to judge.
class KDemoRecordShape
{
public:
    // False with problem naming the place by its JSON path, e.g.
    // "groups[1].items[0]: \"entries\" must be an array".
    static bool check(const QJsonObject &record, QString *problem);
};
