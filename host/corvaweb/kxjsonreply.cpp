/*
 * Converts a handler's JsonCpp reply into Qt's JSON types, descending through arrays and objects
 * by recursion.
 */
#include "kxjsonreply.h"

#include <QJsonArray>
#include <QString>

// The reply always has to be an object: null becomes an empty one, and a bare value is wrapped, so
// 5 becomes {"result": 5}.
QJsonObject KxJsonReply::toObject(const Json::Value &value)
{
    if (value.isObject())
        return toValue(value).toObject();
    if (value.isNull())
        return {};
    return QJsonObject { { QStringLiteral("result"), toValue(value) } };
}

QJsonValue KxJsonReply::toValue(const Json::Value &value)
{
    switch (value.type()) {
    case Json::nullValue:
        return QJsonValue(QJsonValue::Null);
    case Json::intValue:
        // Numbers travel as doubles, exact up to 2^53; 9007199254740993 would arrive as
        // 9007199254740992.
        return QJsonValue(double(value.asInt64()));
    case Json::uintValue:
        return QJsonValue(double(value.asUInt64()));
    case Json::realValue:
        return QJsonValue(value.asDouble());
    case Json::stringValue:
        return QJsonValue(QString::fromStdString(value.asString()));
    case Json::booleanValue:
        return QJsonValue(value.asBool());
    case Json::arrayValue: {
        QJsonArray array;
        for (const Json::Value &item : value)
            array.append(toValue(item));
        return array;
    }
    case Json::objectValue: {
        QJsonObject object;
        for (auto it = value.begin(); it != value.end(); ++it)
            object.insert(QString::fromStdString(it.name()), toValue(*it));
        return object;
    }
    }
    return QJsonValue(QJsonValue::Null);
}
