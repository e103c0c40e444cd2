#include <corvalite/ktelemetryline.h>

#include <QVarLengthArray>

#include <algorithm>

namespace {

char hexDigit(uint value)
{
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

void appendUnicodeEscape(QByteArray &out, uint unit)
{
    const char escape[] = { '\\',
                            'u',
                            hexDigit((unit >> 12) & 0xf),
                            hexDigit((unit >> 8) & 0xf),
                            hexDigit((unit >> 4) & 0xf),
                            hexDigit(unit & 0xf) };
    out.append(escape, sizeof escape);
}

} // namespace

void KTelemetryLine::appendString(QByteArray &out, const QString &text)
{
    out.reserve(out.size() + text.size() + 2);
    out.append('"');
    const QChar *it = text.constBegin();
    const QChar *const end = text.constEnd();
    while (it != end) {
        const uint unit = it->unicode();
        ++it;
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != '"' && unit != '\\') {
                out.append(static_cast<char>(unit));
                continue;
            }
            out.append('\\');
            switch (unit) {
            case '"':
                out.append('"');
                break;
            case '\\':
                out.append('\\');
                break;
            case '\b':
                out.append('b');
                break;
            case '\f':
                out.append('f');
                break;
            case '\n':
                out.append('n');
                break;
            case '\r':
                out.append('r');
                break;
            case '\t':
                out.append('t');
                break;
            default:
                out.append("u00", 3);
                out.append(hexDigit(unit >> 4));
                out.append(hexDigit(unit & 0xf));
            }
        } else if (unit < 0x800) {
            out.append(static_cast<char>(0xc0 | (unit >> 6)));
            out.append(static_cast<char>(0x80 | (unit & 0x3f)));
        } else if (!QChar::isSurrogate(unit)) {
            out.append(static_cast<char>(0xe0 | (unit >> 12)));
            out.append(static_cast<char>(0x80 | ((unit >> 6) & 0x3f)));
            out.append(static_cast<char>(0x80 | (unit & 0x3f)));
        } else if (QChar::isHighSurrogate(unit) && it != end && it->isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(static_cast<ushort>(unit), it->unicode());
            ++it;
            out.append(static_cast<char>(0xf0 | (code >> 18)));
            out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
            out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
            out.append(static_cast<char>(0x80 | (code & 0x3f)));
        } else {
            // A lone surrogate has no UTF-8 form; the JSON escape keeps it readable.
            appendUnicodeEscape(out, unit);
        }
    }
    out.append('"');
}

void KTelemetryLine::append(QByteArray &out, const QString &name,
                            const QHash<QString, QString> &fields)
{
    QVarLengthArray<QHash<QString, QString>::const_iterator, 32> sorted;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        sorted.append(it);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &left, const auto &right) { return left.key() < right.key(); });

    out.append("{\"name\":", 8);
    appendString(out, name);
    out.append(",\"fields\":{", 11);
    bool first = true;
    for (const auto &field : sorted) {
        if (!first)
            out.append(',');
        first = false;
        appendString(out, field.key());
        out.append(':');
        appendString(out, field.value());
    }
    out.append("}}", 2);
}
