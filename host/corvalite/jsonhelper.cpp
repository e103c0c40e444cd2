/*
 * Rebuilds a JSON tree by recursion: the container overloads convert each element through the
 * value overload, which hands nested containers back to them.
 */
#include <corvalite/jsonhelper.h>

#include <cmath>

Json::Value JsonHelper::convertQJsonToJsonCpp(const QJsonArray &array)
{
    Json::Value result(Json::arrayValue);
    for (const QJsonValue &item : array)
        result.append(convertQJsonToJsonCpp(item));
    return result;
}

Json::Value JsonHelper::convertQJsonToJsonCpp(const QJsonObject &object)
{
    // Typed from the start, so an empty object stays an object and does not become null.
    Json::Value result(Json::objectValue);
    for (auto it = object.begin(); it != object.end(); ++it)
        result[it.key().toStdString()] = convertQJsonToJsonCpp(it.value());
    return result;
}

Json::Value JsonHelper::convertQJsonToJsonCpp(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return Json::Value(value.toBool());
    case QJsonValue::Double: {
        const double number = value.toDouble();
        constexpr double exactLimit = 9007199254740992.0; // 2^53
        // 3.0 becomes the integer 3, while 2.5 and 1e17 stay doubles. Beyond the limit a double
        // cannot hold every whole number; the limit also keeps the cast within the range of Int64.
        if (std::isfinite(number) && std::trunc(number) == number
            && std::fabs(number) <= exactLimit)
            return Json::Value(Json::Int64(number));
        return Json::Value(number);
    }
    case QJsonValue::String:
        return Json::Value(value.toString().toStdString());
    case QJsonValue::Array:
        return convertQJsonToJsonCpp(value.toArray());
    case QJsonValue::Object:
        return convertQJsonToJsonCpp(value.toObject());
    // Null and undefined values both end here.
    default:
        return Json::Value(Json::nullValue);
    }
}
