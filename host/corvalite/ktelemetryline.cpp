#include <corvalite/ktelemetryline.h>

#include <QVarLengthArray>

#include <algorithm>

namespace {

char hexDigit(uint value)
{
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

char *writeUnicodeEscape(char *p, uint unit)
{
    *p++ = '\\';
    *p++ = 'u';
    *p++ = hexDigit((unit >> 12) & 0xf);
    *p++ = hexDigit((unit >> 8) & 0xf);
    *p++ = hexDigit((unit >> 4) & 0xf);
    *p++ = hexDigit(unit & 0xf);
    return p;
}

// Writes text as a JSON string at p, which has room for its longest form (a six-byte escape
// per unit and the quotes), and answers where it ends.
char *writeString(char *p, const QString &text)
{
    *p++ = '"';
    const QChar *it = text.constBegin();
    const QChar *const end = text.constEnd();
    while (it != end) {
        const uint unit = it->unicode();
        ++it;
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != '"' && unit != '\\') {
                *p++ = static_cast<char>(unit);
                continue;
            }
            *p++ = '\\';
            switch (unit) {
            case '"':
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                break;
            case '\b':
                *p++ = 'b';
                break;
            case '\f':
                *p++ = 'f';
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default:
                p = writeUnicodeEscape(p - 1, unit);
            }
        } else if (unit < 0x800) {
            *p++ = static_cast<char>(0xc0 | (unit >> 6));
            *p++ = static_cast<char>(0x80 | (unit & 0x3f));
        } else if (!QChar::isSurrogate(unit)) {
            *p++ = static_cast<char>(0xe0 | (unit >> 12));
            *p++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3f));
            *p++ = static_cast<char>(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && it != end && it->isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(static_cast<ushort>(unit), it->unicode());
            ++it;
            *p++ = static_cast<char>(0xf0 | (code >> 18));
            *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            *p++ = static_cast<char>(0x80 | (code & 0x3f));
        } else {
            // A lone surrogate has no UTF-8 form; the JSON escape keeps it readable.
            p = writeUnicodeEscape(p, unit);
        }
    }
    *p++ = '"';
    return p;
}

int longestString(const QString &text)
{
    return 6 * text.size() + 2;
}

} // namespace

void KTelemetryLine::appendString(QByteArray &out, const QString &text)
{
    // Written through a pointer into room for the longest form: appending byte by byte was most
    // of the cost of a line.
    const int start = out.size();
    out.resize(start + longestString(text));
    char *const end = writeString(out.data() + start, text);
    out.truncate(int(end - out.constData()));
}

void KTelemetryLine::append(QByteArray &out, const QString &name,
                            const QHash<QString, QString> &fields)
{
    QVarLengthArray<QHash<QString, QString>::const_iterator, 32> sorted;
    // Room for the longest form of the whole line, made once: resizing for each string was a
    // fifth of the cost of a line.
    int longest = 8 + longestString(name) + 11 + 2;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        sorted.append(it);
        longest += longestString(it.key()) + longestString(it.value()) + 2;
    }
    // The order of QString's operator< (UTF-16 code units), compared in line: a library call
    // per comparison cost a fifth of a line.
    std::sort(sorted.begin(), sorted.end(), [](const auto &left, const auto &right) {
        const QString &a = left.key();
        const QString &b = right.key();
        const QChar *p = a.constData();
        const QChar *q = b.constData();
        const int n = qMin(a.size(), b.size());
        for (int i = 0; i < n; ++i) {
            if (p[i] != q[i])
                return p[i].unicode() < q[i].unicode();
        }
        return a.size() < b.size();
    });

    const int start = out.size();
    out.resize(start + longest);
    char *p = out.data() + start;
    p = std::copy_n("{\"name\":", 8, p);
    p = writeString(p, name);
    p = std::copy_n(",\"fields\":{", 11, p);
    bool first = true;
    for (const auto &field : sorted) {
        if (!first)
            *p++ = ',';
        first = false;
        p = writeString(p, field.key());
        *p++ = ':';
        p = writeString(p, field.value());
    }
    *p++ = '}';
    *p++ = '}';
    out.truncate(int(p - out.constData()));
}
