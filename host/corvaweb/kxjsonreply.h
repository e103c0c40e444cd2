#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <json/value.h>

// The reply of a call in the form the web channel hands to the page. Integers become numbers
// (exact up to 2^53, as in JavaScript); a reply that is not an object is wrapped as
// {"result": value}.
class KxJsonReply
{
public:
    static QJsonObject toObject(const Json::Value &value);
    static QJsonValue toValue(const Json::Value &value);
};
