#pragma once

#include <QDataStream>
#include <QDate>
#include <QMetaType>
#include <QVector>

// The running auto-select cycle, one for the user and shared by all host applications. The
// stream layout is read by other host processes: never reorder.
struct KRbAppRecommendAutoSelectData
{
    QDate cycleDate;
    qint32 selectCount = 0;

    // The metatypes of the fields in stream order, for the settings' check of stored records.
    static QVector<int> streamFieldTypes();

    bool operator==(const KRbAppRecommendAutoSelectData &other) const;
    bool operator!=(const KRbAppRecommendAutoSelectData &other) const { return !(*this == other); }
};

QDataStream &operator<<(QDataStream &stream, const KRbAppRecommendAutoSelectData &data);
QDataStream &operator>>(QDataStream &stream, KRbAppRecommendAutoSelectData &data);

Q_DECLARE_METATYPE(KRbAppRecommendAutoSelectData)
