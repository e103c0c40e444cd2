/*
 * Reads one application's exposure records from an ini settings file without registering their
 * type. read() picks the raw values under the application's prefix and hands the bytes of each to
 * decode(), which takes the fields in stream order. A value that fails a test on the way is
 * skipped, and the others are still read.
 */
#include "kdemoexposurerecords.h"

#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsinivalue.h>
#include <corvalite/ksettingsrawvalue.h>

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {
// How a QVariant of a registered type is streamed in Qt_4_0 streams, as the settings write it.
const quint32 kStreamedUserType = 127;
} // namespace

bool KDemoExposureRecords::decode(const QByteArray &stream, Record *record)
{
    QDataStream in(stream);
    // Must precede the reads: the version decides how wide a QDate is in the stream.
    in.setVersion(QDataStream::Qt_4_0);
    // A Qt_4_0 stream has no null flag after the type; the name keeps its closing zero.
    quint32 type = 0;
    QByteArray typeName;
    in >> type >> typeName;
    if (typeName.endsWith('\0'))
        typeName.chop(1);
    if (type != kStreamedUserType || !typeName.endsWith("KRbAppRecommendExposureData"))
        return false;
    // Read because it comes first in the stream, and only tested for being empty; read() keys the
    // result by the settings key.
    QString cmdId;
    qint32 showCount = 0;
    bool clicked = false;
    QDate showDate;
    in >> cmdId >> showCount >> clicked >> showDate;
    // A failed read leaves the status set, so one test covers all fields, and *record is untouched
    // on failure.
    if (in.status() != QDataStream::Ok || cmdId.isEmpty())
        return false;
    record->showCount = showCount;
    record->clicked = clicked;
    record->showDate = showDate;
    return true;
}

QHash<QString, KDemoExposureRecords::Record> KDemoExposureRecords::read(const QString &settingsFile,
                                                                        const QString &app)
{
    QHash<QString, Record> records;
    QFile file(settingsFile);
    QSettings::SettingsMap map;
    if (!file.open(QIODevice::ReadOnly) || !KSettingsIniFormat::read(file, map))
        return records;
    const QString prefix = QStringLiteral("vezuzedoruded/%1/%1_ExposureData/").arg(app);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!it.key().startsWith(prefix)
            || it.value().userType() != qMetaTypeId<KSettingsRawValue>())
            continue;
        const QByteArray stream
            = KSettingsIniValue::streamedVariant(it.value().value<KSettingsRawValue>().text);
        Record record;
        if (!stream.isEmpty() && decode(stream, &record))
            records.insert(it.key().mid(prefix.size()), record);
    }
    return records;
}
