/*
 * Compares and streams a cycle date with a selection count; streamFieldTypes() lists a date and
 * then an integer, in the order both stream operators use, so the three must change together.
 */
#include "engagement/krbapprecommendautoselectdata.h"

QVector<int> KRbAppRecommendAutoSelectData::streamFieldTypes()
{
    return { QMetaType::QDate, QMetaType::Int };
}

bool KRbAppRecommendAutoSelectData::operator==(const KRbAppRecommendAutoSelectData &other) const
{
    return cycleDate == other.cycleDate && selectCount == other.selectCount;
}

QDataStream &operator<<(QDataStream &stream, const KRbAppRecommendAutoSelectData &data)
{
    stream << data.cycleDate << data.selectCount;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, KRbAppRecommendAutoSelectData &data)
{
    stream >> data.cycleDate >> data.selectCount;
    return stream;
}
