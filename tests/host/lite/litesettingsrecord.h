#pragma once

#include <corvalite/ksettingsiniformat.h>

#include <QDataStream>
#include <QDate>
#include <QMetaType>
#include <QString>

// A record type of the kind add-ins persist: it must survive the INI file as itself.
struct ExposureRecord
{
    QString cmdId;
    int count = 0;
    QDate lastDay;

    bool operator==(const ExposureRecord &other) const
    {
        return cmdId == other.cmdId && count == other.count && lastDay == other.lastDay;
    }
};
Q_DECLARE_METATYPE(ExposureRecord)

inline QDataStream &operator<<(QDataStream &out, const ExposureRecord &r)
{
    return out << r.cmdId << r.count << r.lastDay;
}
inline QDataStream &operator>>(QDataStream &in, ExposureRecord &r)
{
    return in >> r.cmdId >> r.count >> r.lastDay;
}

// With Qt (stream operators, comparison in variants) and with the settings, by name.
inline void registerExposureRecord()
{
    qRegisterMetaType<ExposureRecord>("ExposureRecord");
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 takes the stream operators and the comparison from the type itself.
    qRegisterMetaTypeStreamOperators<ExposureRecord>("ExposureRecord");
    QMetaType::registerEqualsComparator<ExposureRecord>();
#endif
    KSettingsIniFormat::registerRecord("ExposureRecord",
                                       { QMetaType::QString, QMetaType::Int, QMetaType::QDate });
}
