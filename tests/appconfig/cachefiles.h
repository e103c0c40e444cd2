#pragma once

#include "filebytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writes cache entries the way every host process lays them out, field by field with
// QDataStream, so the tests check the layout itself and not our own writer.
namespace cachefiles {

struct Entry
{
    qint64 timestamp = 0;
    QString version;
    QByteArray hash;
    QByteArray data;
    QString url; // image entries only
};

// An intact entry of data written ageMs ago by the running host version.
Entry freshEntry(const QByteArray &data, qint64 ageMs = 0, const QString &url = QString());

bool writePlain(const QString &path, const Entry &entry);
// The picture file holds the payload; "<complete base name>.info" the metadata.
bool writeImage(const QString &imagePath, const Entry &entry);
QString infoPath(const QString &imagePath);

// Damaged copies of an intact file: every proper prefix of it, and every single-bit flip from
// byte 8 on (the first eight bytes are the timestamp, which any value may hold).
QList<QByteArray> truncations(const QByteArray &intact);
QList<QByteArray> bitFlipsAfterTimestamp(const QByteArray &intact);

} // namespace cachefiles
