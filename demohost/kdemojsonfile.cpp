/*
 * Loads a whole file, parses it as JSON and accepts it only if the top level has the kind the
 * caller asked for. Both public readers go through readJson(), which tells a missing file, an
 * unreadable one and malformed text apart.
 */
#include "kdemojsonfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
// Line and column (from 1, in characters) of a byte offset, as editors count them.
QString placeOf(const QByteArray &data, int offset)
{
    // Clamped so that an offset outside the data still gives a valid place.
    offset = qBound(0, offset, int(data.size()));
    const QByteArray before = data.left(offset);
    const int line = before.count('\n') + 1;
    const int lineStart = before.lastIndexOf('\n') + 1;
    // Decoded before counting, so a two-byte "é" moves the column by one.
    const int column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// The callers pass a local document, because a parse error overwrites it too.
bool readJson(const QString &path, QJsonDocument *document, QString *error)
{
    QFile file(path);
    // isFile() is also false for a folder, which is thus reported as not found.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: file not found").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QByteArray data = file.readAll();
    *document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: malformed JSON at offset %2 (%3): %4")
                     .arg(path)
                     .arg(parseError.offset)
                     .arg(placeOf(data, parseError.offset), parseError.errorString());
        return false;
    }
    return true;
}
} // namespace

// The caller's object is written only on success and keeps its old value otherwise.
bool KDemoJsonFile::readObject(const QString &path, QJsonObject *object, QString *error)
{
    QJsonDocument document;
    if (!readJson(path, &document, error))
        return false;
    if (!document.isObject()) {
        *error = QStringLiteral("%1: the top level must be a JSON object").arg(path);
        return false;
    }
    *object = document.object();
    return true;
}

// Same contract as readObject(), but an object at the top level is refused.
bool KDemoJsonFile::readArray(const QString &path, QJsonArray *array, QString *error)
{
    QJsonDocument document;
    if (!readJson(path, &document, error))
        return false;
    if (!document.isArray()) {
        *error = QStringLiteral("%1: the top level must be a JSON array").arg(path);
        return false;
    }
    *array = document.array();
    return true;
}
