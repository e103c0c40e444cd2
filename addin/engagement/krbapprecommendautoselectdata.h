#pragma once

#include <QDataStream>
#include <QDate>
#include <QMetaType>

// The running auto-select cycle, one for the user and shared by all host applications. The
// stream layout is read by other host processes: never reorder.
struct KRbAppRecommendAutoSelectData
{
    QDate cycleDate;
    qint32 selectCount = 0;

    bool operator==(const KRbAppRecommendAutoSelectData &other) const;
    bool operator!=(const KRbAppRecommendAutoSelectData &other) const { return !(*this == other); }
};

QDataStream &operator<<(QDataStream &stream, const KRbAppRecommendAutoSelectData &data);
QDataStream &operator>>(QDataStream &stream, KRbAppRecommendAutoSelectData &data);

Q_DECLARE_METATYPE(KRbAppRecommendAutoSelectData)
