#pragma once

#include <corvalite/corvalite_global.h>

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>

// Puts every entry of a description onto an object as a dynamic property of the same name.
// JSON values arrive as: string -> QString, bool -> bool, whole number -> int (qlonglong when
// beyond int, up to 2^53), other number -> double, object -> QVariantMap, array ->
// QVariantList (members converted by the same rules), null -> the property is removed.
// Entries of a QVariantMap keep their types, except QJsonValue/QJsonObject/QJsonArray values,
// which are converted as above.
class CORVALITE_EXPORT KAppPropertyParser
{
public:
    explicit KAppPropertyParser(const QVariantMap &properties);
    explicit KAppPropertyParser(const QJsonObject &properties);
    // A QVariantMap, QVariantHash, QJsonObject or object QJsonValue; anything else holds no
    // entries.
    explicit KAppPropertyParser(const QVariant &properties);

    // Returns the number of properties set; a null target sets none. Empty keys are skipped.
    int parseProperties(QObject *target) const;

    QVariantMap properties() const;

    static QVariant toPropertyValue(const QJsonValue &value);
    static QVariant toPropertyValue(const QVariant &value);

private:
    QVariantMap m_properties;
};
