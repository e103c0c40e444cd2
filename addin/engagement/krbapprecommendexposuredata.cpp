#include "engagement/krbapprecommendexposuredata.h"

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
