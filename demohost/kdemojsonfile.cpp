/*
 * Reads a whole file, parses it and accepts it only when the top level is of the wanted kind. A
 * shared helper deals with the file and the syntax, and the two public readers add the test for an
 * object or an array. The caller's result is written only on success and error only on failure.
 */
#include "kdemojsonfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
bool readJson(const QString &path, QJsonDocument *document, QString *error)
{
    QFile file(path);
    // Tested before opening, so that a directory is reported as not found, just like a missing
    // path.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: file not found").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    *document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // An empty file ends here too, since empty text is not valid JSON.
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: malformed JSON at offset %2: %3")
                     .arg(path)
                     .arg(parseError.offset)
                     .arg(parseError.errorString());
        return false;
    }
    return true;
}
} // namespace

bool KDemoJsonFile::readObject(const QString &path, QJsonObject *object, QString *error)
{
    QJsonDocument document;
    if (!readJson(path, &document, error))
        return false;
    // "[]" parses but is refused here, while "{}" passes as an empty object.
    if (!document.isObject()) {
        *error = QStringLiteral("%1: the top level must be a JSON object").arg(path);
        return false;
    }
    *object = document.object();
    return true;
}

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
