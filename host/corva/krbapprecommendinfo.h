#pragma once

#include <corva/corva_global.h>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

// The host's recommendation record of one document: the tab configuration and the groups of
// items of command entries. Its JSON form (record files):
//   {"config": {...}, "groups": [{"object": {...}, "items": [{"object": {...},
//    "entries": [{"entry": {...}}, ...]}]}]}
// A member of the wrong JSON type reads as empty, and so does an array element that is not an
// object (it stays in its place as an empty object, so positions keep their meaning).
class CORVA_EXPORT KRbAppRecommendInfo
{
public:
    struct Item
    {
        QJsonObject object;
        // Each entry wraps one command entry under "entry".
        QList<QJsonObject> entries;
        bool operator==(const Item &other) const;
    };
    struct Group
    {
        QJsonObject object;
        QList<Item> items;
        bool operator==(const Group &other) const;
    };

    QJsonObject config;
    QList<Group> groups;

    bool isEmpty() const;
    bool operator==(const KRbAppRecommendInfo &other) const;
    bool operator!=(const KRbAppRecommendInfo &other) const { return !(*this == other); }

    static KRbAppRecommendInfo fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The record of a record file's text. False with a message when the text is not JSON or
    // not an object; the record is then left unchanged.
    static bool fromJsonText(const QByteArray &text, KRbAppRecommendInfo *info,
                             QString *errorMessage = nullptr);
    QByteArray toJsonText() const;
};

Q_DECLARE_METATYPE(KRbAppRecommendInfo)
