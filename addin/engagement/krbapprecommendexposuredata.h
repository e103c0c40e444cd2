#pragma once

#include <QDataStream>
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVector>

// What the user has seen of one tab command, kept per report id across sessions. The stream
// layout is shared with every other host process reading the same settings: never reorder.
struct KRbAppRecommendExposureData
{
    QString cmdId;
    qint32 showCount = 0;
    bool clicked = false;
    QDate showDate;

    // The metatypes of the fields in stream order, for the settings' check of stored records.
    static QVector<int> streamFieldTypes();

    bool operator==(const KRbAppRecommendExposureData &other) const;
    bool operator!=(const KRbAppRecommendExposureData &other) const { return !(*this == other); }
};

QDataStream &operator<<(QDataStream &stream, const KRbAppRecommendExposureData &data);
QDataStream &operator>>(QDataStream &stream, KRbAppRecommendExposureData &data);

Q_DECLARE_METATYPE(KRbAppRecommendExposureData)
