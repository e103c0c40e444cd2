#pragma once

#include <QJsonObject>
#include <QStringList>

// The keys of a record whose values the add-in reads as one JSON type: a value of another type
// is read as the key's default without a word (a text "360" as a picture width of 0), so the
// record checker names it with what the key takes.
class KDemoRecordTypes
{
public:
    // One line per value of the wrong type: "<JSON path>: \"key\" takes <type>, not <what>".
    static QStringList problems(const QJsonObject &record);
};
