#pragma once

#include <QByteArray>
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

QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &bytes);

} // namespace cachefiles
