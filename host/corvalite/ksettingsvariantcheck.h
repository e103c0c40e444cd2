#pragma once

#include <corvalite/corvalite_global.h>

#include <QByteArray>
#include <QDataStream>
#include <QVector>

// Walks a streamed QVariant as the INI settings format stores it ("@Variant(...)" with the
// Qt 4.0 stream version, "@DateTime(...)" with 5.6) without building anything, checking every
// length against the bytes that are left. Qt's own loaders trust the lengths they read (a
// list's count is reserved up front) and some types' loaders crash on stray bytes, so only a
// stream that passes here is handed to QDataStream.
// Accepted: numbers, bool, QChar, strings, string lists, byte arrays, dates, times, date-times,
// variant lists and maps of accepted values, and record types registered here by name with
// the plain types of their fields in stream order.
class CORVALITE_EXPORT KSettingsVariantCheck
{
public:
    enum Result {
        Valid,
        UnknownRecord, // a record type this process has not registered
        Malformed, // anything else: truncated, stray bytes, absurd lengths, other types
    };

    static Result check(const QByteArray &stream, QDataStream::Version version);

    // fieldTypes: QMetaType ids of accepted plain types (QString, Int, Bool, QDate, ...).
    static void registerRecord(const QByteArray &typeName, const QVector<int> &fieldTypes);
    static bool isRegisteredRecord(const QByteArray &typeName);
};
