#pragma once

#include <corvalite/corvalite_global.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <json/value.h>

// Conversions from Qt's JSON types to jsoncpp values (the web bridge answers in jsoncpp).
// Whole numbers up to 2^53 become Int64 values, other numbers doubles.
class CORVALITE_EXPORT JsonHelper
{
public:
    static Json::Value convertQJsonToJsonCpp(const QJsonArray &array);
    static Json::Value convertQJsonToJsonCpp(const QJsonObject &object);
    static Json::Value convertQJsonToJsonCpp(const QJsonValue &value);
};
