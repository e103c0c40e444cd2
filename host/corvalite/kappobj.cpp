/*
 * Answers questions about one catalog app straight from its stored JSON record. The getters look
 * the member up on each call, so a change made by setAvailable() shows at once in isAvailable(),
 * getAttribute() and record().
 */
#include <corvalite/kappobj.h>

#include <QJsonArray>
#include <QJsonDocument>

KAppObj::KAppObj(const QJsonObject &record, QObject *parent)
    : QObject(parent)
    , m_record(record)
{
    // Set once from the record, so the app can also be found by id with findChild().
    setObjectName(appId());
}

QString KAppObj::appId() const
{
    return m_record.value(QStringLiteral("id")).toString();
}

QString KAppObj::name() const
{
    return getAttribute(QStringLiteral("name"));
}

QString KAppObj::getAttribute(const QString &name) const
{
    const QJsonValue value = m_record.value(name);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // JSON numbers are doubles; whole ones go through qint64 to keep all their digits. 1234567
        // gives "1234567", where QString::number(double) with its six significant digits would
        // give "1.23457e+06". 2.5 fails the round trip and is printed as a double.
        const qint64 whole = qint64(number);
        return double(whole) == number ? QString::number(whole) : QString::number(number);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

// Also true for a null member, which getAttribute() gives as empty text just like an absent one.
bool KAppObj::hasAttribute(const QString &name) const
{
    return m_record.contains(name);
}

bool KAppObj::isAvailable() const
{
    return m_record.value(QStringLiteral("available")).toBool(true);
}

void KAppObj::setAvailable(bool available)
{
    m_record.insert(QStringLiteral("available"), available);
}

QJsonObject KAppObj::record() const
{
    return m_record;
}
