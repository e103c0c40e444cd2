#pragma once

#include <corvalite/corvalite_global.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

// One value of an INI settings file, between its text after "=" and a QVariant, with the
// encodings of Qt's INI format: plain text, lists, "@String(...)" (text holding a zero),
// "@ByteArray(...)", "@Rect(...)",
// "@Size(...)", "@Point(...)", "@Invalid()", and streamed variants in "@Variant(...)" and
// "@DateTime(...)", which are decoded only once KSettingsVariantCheck passes them.
// A value that cannot be decoded reads as a KSettingsRawValue holding its text.
class CORVALITE_EXPORT KSettingsIniValue
{
public:
    // malformed: set when the value was kept because it fails the check, rather than because
    // it is a record type this process does not know.
    static QVariant fromText(const QByteArray &text, bool *malformed = nullptr);
    static void appendText(const QVariant &value, QByteArray &out);
    // The stream within "@Variant(...)" of a value's text, its escapes undone, for a reader that
    // decodes a record without registering its type; empty when the value is no streamed variant.
    static QByteArray streamedVariant(const QByteArray &text);
};
