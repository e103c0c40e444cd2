/*
 * Compares exposure records field by field and streams them, with one field order shared by both
 * operators and the type list.
 */
#include "engagement/krbapprecommendexposuredata.h"

QVector<int> KRbAppRecommendExposureData::streamFieldTypes()
{
    // Has to change together with both stream operators; Int stands for the qint32 showCount.
    return { QMetaType::QString, QMetaType::Int, QMetaType::Bool, QMetaType::QDate };
}

bool KRbAppRecommendExposureData::operator==(const KRbAppRecommendExposureData &other) const
{
    return cmdId == other.cmdId && showCount == other.showCount && clicked == other.clicked
        && showDate == other.showDate;
}

QDataStream &operator<<(QDataStream &stream, const KRbAppRecommendExposureData &data)
{
    stream << data.cmdId << data.showCount << data.clicked << data.showDate;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, KRbAppRecommendExposureData &data)
{
    stream >> data.cmdId >> data.showCount >> data.clicked >> data.showDate;
    return stream;
}
