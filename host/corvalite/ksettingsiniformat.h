#pragma once

#include <corvalite/corvalite_global.h>

#include <QSettings>

// The plug-in settings' file format: the syntax of QSettings::IniFormat, so that the same file
// reads the same in processes that use Qt's own format, but no streamed value is decoded unless
// KSettingsVariantCheck passes it, and a value that cannot be decoded is written back exactly
// as it was read. Qt's reader crashes on some malformed streamed values, and its writer turns
// every value of a type it does not know into "@Invalid()".
class CORVALITE_EXPORT KSettingsIniFormat
{
public:
    // Registered with QSettings on first use.
    static QSettings::Format format();

    // Registers a record type for decoding by name (see KSettingsVariantCheck::registerRecord);
    // its metatype and stream operators must be registered with Qt as well.
    static void registerRecord(const QByteArray &typeName, const QVector<int> &fieldTypes);

    static bool read(QIODevice &device, QSettings::SettingsMap &map);
    static bool write(QIODevice &device, const QSettings::SettingsMap &map);

    // QSettings hands read() a buffer, not the file: the name its log lines give for the reads
    // that follow on this thread.
    static void setReadFileName(const QString &path);
    // The bytes of the last read() (respectively successful write()) on this thread since the
    // last call; false when there was none. KPluginsSettings learns from them what this
    // process's settings cache holds of a file.
    static bool takeLastRead(QByteArray *bytes);
    static bool takeLastWritten(QByteArray *bytes);

    // Logs a problem with a whole settings file, once per file and process: the first one said
    // is the one a reader of the log needs, the rest follow from it.
    static void logFileProblem(const QString &path, const QString &text);
};
