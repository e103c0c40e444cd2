#include <corvalite/kapppropertyparser.h>

#include <QJsonArray>
#include <QObject>

#include <cmath>
#include <limits>

KAppPropertyParser::KAppPropertyParser(const QVariantMap &properties)
    : m_properties(properties)
{ }

// Delegates to the QVariant constructor, which keeps the unpacking of JSON objects in one place.
KAppPropertyParser::KAppPropertyParser(const QJsonObject &properties)
    : KAppPropertyParser(QVariant(properties))
{ }

KAppPropertyParser::KAppPropertyParser(const QVariant &properties)
{
    const int type = properties.userType();
    if (type == QMetaType::QJsonObject) {
        const QJsonObject object = properties.toJsonObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            m_properties.insert(it.key(), QVariant::fromValue(QJsonValue(it.value())));
    } else if (type == QMetaType::QJsonValue && properties.toJsonValue().isObject()) {
        const QJsonObject object = properties.toJsonValue().toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            m_properties.insert(it.key(), QVariant::fromValue(QJsonValue(it.value())));
    } else if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        m_properties = properties.toMap();
    }
}

QVariant KAppPropertyParser::toPropertyValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        constexpr double exactLimit = 9007199254740992.0; // 2^53
        // Picks the narrowest type that holds the number exactly: 3 becomes int, 3000000000 is
        // beyond int and becomes qlonglong, 2.5 stays double. 1e300 is whole but above 2^53, where
        // a double no longer represents each integer, so it stays double too. The range tests must
        // come before the casts, since casting an out-of-range double is undefined.
        if (std::isfinite(number) && std::trunc(number) == number
            && std::fabs(number) <= exactLimit) {
            if (number >= std::numeric_limits<int>::min()
                && number <= std::numeric_limits<int>::max())
                return int(number);
            return qlonglong(number);
        }
        return number;
    }
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), toPropertyValue(it.value()));
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array)
            list.append(toPropertyValue(item));
        return list;
    }
    // Null and undefined become an invalid QVariant, which setProperty() takes as the order to
    // remove a dynamic property.
    default:
        return QVariant();
    }
}

// Looks at the outer type only: a QJsonValue inside a QVariantList is passed on unconverted.
QVariant KAppPropertyParser::toPropertyValue(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QJsonValue:
        return toPropertyValue(value.toJsonValue());
    case QMetaType::QJsonObject:
        return toPropertyValue(QJsonValue(value.toJsonObject()));
    case QMetaType::QJsonArray:
        return toPropertyValue(QJsonValue(value.toJsonArray()));
    default:
        return value;
    }
}

int KAppPropertyParser::parseProperties(QObject *target) const
{
    if (!target)
        return 0;
    int count = 0;
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        // The result of setProperty() is not used for the count because it is false for dynamic
        // properties even when they are set. Removals by null are therefore counted as well. If
        // the target declares a Q_PROPERTY of this name, that property is written instead of a
        // dynamic one.
        target->setProperty(it.key().toUtf8().constData(), toPropertyValue(it.value()));
        ++count;
    }
    return count;
}

QVariantMap KAppPropertyParser::properties() const
{
    return m_properties;
}
