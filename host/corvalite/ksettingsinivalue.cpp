#include "corvalite/ksettingsinivalue.h"

#include <corvalite/ksettingsinisyntax.h>
#include <corvalite/ksettingsrawvalue.h>
#include <corvalite/ksettingsvariantcheck.h>

#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace {
// UnknownRecord and Malformed both make fromText() keep the raw text; only Malformed is reported
// through its flag.
enum class Decoded { Value, UnknownRecord, Malformed };

// open is the index of the '(' and the last character is taken to be the ')'. "@Size(3 4)" with
// open 5 gives "3" and "4". Two spaces in a row yield an empty item, which changes the count that
// the caller tests.
QStringList splitArgs(const QString &text, int open)
{
    QStringList args;
    QString item;
    for (int i = open + 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            args.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    args.append(item);
    return args;
}

// The text between the opening parenthesis at offset - 1 and the closing one as Latin-1 bytes;
// false when it holds a character beyond Latin-1, which no stream writes.
bool streamBytes(const QString &text, int offset, QByteArray &bytes)
{
    bytes.clear();
    bytes.reserve(text.size() - offset - 1);
    for (int i = offset; i < text.size() - 1; ++i) {
        const ushort c = text.at(i).unicode();
        if (c > 0xFF)
            return false;
        bytes += char(c);
    }
    return true;
}

QVariant streamed(const QString &text, Decoded &status)
{
    const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
    const QDataStream::Version version = dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0;
    QByteArray bytes;
    if (!streamBytes(text, dateTime ? 10 : 9, bytes)) {
        status = Decoded::Malformed;
        return QVariant();
    }
    switch (KSettingsVariantCheck::check(bytes, version)) {
    case KSettingsVariantCheck::Valid:
        break;
    case KSettingsVariantCheck::UnknownRecord:
        status = Decoded::UnknownRecord;
        return QVariant();
    case KSettingsVariantCheck::Malformed:
        status = Decoded::Malformed;
        return QVariant();
    }
    QDataStream stream(bytes);
    stream.setVersion(version);
    QVariant result;
    stream >> result;
    // A record type registered by name but without its stream operators does not load.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || !result.isValid())
        status = Decoded::Malformed;
    return result;
}

QVariant decoded(const QString &text, Decoded &status)
{
    status = Decoded::Value;
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(text).mid(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text.startsWith(QLatin1String("@Variant("))
            || text.startsWith(QLatin1String("@DateTime(")))
            return streamed(text, status);
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList args = splitArgs(text, 5);
            if (args.size() == 4)
                return QRect(args.at(0).toInt(), args.at(1).toInt(), args.at(2).toInt(),
                             args.at(3).toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList args = splitArgs(text, 5);
            if (args.size() == 2)
                return QSize(args.at(0).toInt(), args.at(1).toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList args = splitArgs(text, 6);
            if (args.size() == 2)
                return QPoint(args.at(0).toInt(), args.at(1).toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

QVariant decodedList(const QStringList &texts, Decoded &status)
{
    status = Decoded::Value;
    const bool plain = std::all_of(texts.cbegin(), texts.cend(), [](const QString &text) {
        return !text.startsWith(QLatin1Char('@')) || text.startsWith(QLatin1String("@@"));
    });
    if (plain) {
        QStringList strings = texts;
        for (QString &text : strings) {
            if (text.startsWith(QLatin1Char('@')))
                text.remove(0, 1);
        }
        return strings;
    }
    QVariantList values;
    values.reserve(texts.size());
    for (const QString &text : texts) {
        values.append(decoded(text, status));
        if (status != Decoded::Value)
            return QVariant();
    }
    return values;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
// In the streams before Qt 4.2 a record is the user type id, the type's name and the record's
// fields. Qt 6 writes the name of an alias registered for the type where Qt 5 writes the type's
// own, so the own name is put back: both majors then write the same bytes.
QByteArray withOwnRecordName(const QByteArray &bytes, const QVariant &value)
{
    const quint32 userType = 127;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 type = 0;
    QByteArray written;
    in >> type >> written;
    const QByteArray own = QByteArray(QMetaType(value.userType()).name()) + '\0';
    if (in.status() != QDataStream::Ok || type != userType || written == own)
        return bytes;
    QByteArray result;
    QDataStream out(&result, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << type << own;
    return result + bytes.mid(int(sizeof(quint32)) * 2 + written.size());
}
#endif

QString encoded(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size())
            + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        const bool dateTime = value.userType() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Qt 5 writes the type's own name already; reading the record again was a fifth of
        // encoding it.
        if (!dateTime && value.userType() >= QMetaType::User)
            bytes = withOwnRecordName(bytes, value);
#endif
        return (dateTime ? QLatin1String("@DateTime(") : QLatin1String("@Variant("))
            + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    }
}
} // namespace

// malformed may be null and is otherwise set on each call. An unknown record type leaves it false
// although the result is a raw value too.
QVariant KSettingsIniValue::fromText(const QByteArray &text, bool *malformed)
{
    QString single;
    QStringList list;
    const bool isList = KSettingsIniSyntax::unescapedValue(text, 0, text.size(), single, list);
    Decoded status = Decoded::Value;
    if (malformed)
        *malformed = false;
    const QVariant value = isList ? decodedList(list, status) : decoded(single, status);
    if (status == Decoded::Value)
        return value;
    if (malformed)
        *malformed = status == Decoded::Malformed;
    // Holds the text from before unescaping, so that writing it back reproduces the same bytes.
    return QVariant::fromValue(KSettingsRawValue { text });
}

void KSettingsIniValue::appendText(const QVariant &value, QByteArray &out)
{
    // Raw text still has its quotes and escapes, and escaping it again would change it.
    if (value.userType() == qMetaTypeId<KSettingsRawValue>()) {
        out += value.value<KSettingsRawValue>().text;
        return;
    }
    // A variant holding one string converts to an empty list, so a one-item list is written as
    // its item, as Qt does.
    if (value.userType() == QMetaType::QStringList
        || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1)) {
        // Each item is encoded on its own before the list is joined, so a leading '@' or a zero
        // character is handled per item.
        QStringList texts;
        const QVariantList items = value.toList();
        texts.reserve(items.size());
        for (const QVariant &item : items)
            texts.append(encoded(item));
        KSettingsIniSyntax::appendEscapedStringList(texts, out);
        return;
    }
    // A QVariantList with one item also ends up here, and encoded() streams it whole as
    // "@Variant(...)", so it is still a list when read back.
    KSettingsIniSyntax::appendEscapedString(encoded(value), out);
}

QByteArray KSettingsIniValue::streamedVariant(const QByteArray &text)
{
    QString single;
    QStringList list;
    QByteArray bytes;
    if (KSettingsIniSyntax::unescapedValue(text, 0, text.size(), single, list)
        || !single.startsWith(QLatin1String("@Variant(")) || !single.endsWith(QLatin1Char(')'))
        || !streamBytes(single, 9, bytes))
        return QByteArray();
    return bytes;
}
