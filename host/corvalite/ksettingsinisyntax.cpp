#include <corvalite/ksettingsinisyntax.h>

namespace {
const char kHexDigits[] = "0123456789ABCDEF";

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || isLineBreak(c);
}

bool isSpecial(char c)
{
    // readLine() steps over every byte not listed here, so a byte it is to act on must be in this
    // set.
    return isLineBreak(c) || c == '"' || c == ';' || c == '=' || c == '\\';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHexDigit(uint c)
{
    // The range test comes first because the cast to char drops the high bits: U+0141 would
    // otherwise pass as 0x41, the letter 'A'.
    return c < 0x80 && hexValue(char(c)) >= 0;
}

// "\x" and the unit in lower-case hex without leading zeros, as QByteArray::number(c, 16)
// writes it, without making a byte array for each escape.
void appendHexEscape(uint c, QByteArray &out)
{
    char digits[10];
    int n = 0;
    do {
        const uint d = c & 0xf;
        digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        c >>= 4;
    } while (c != 0);
    out += "\\x";
    while (n > 0)
        out += digits[--n];
}

// The one-letter escapes of a value; 0 for any other letter.
char plainEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

void chopTrailingSpaces(QString &text)
{
    int n = text.size();
    while (n > 0 && (text.at(n - 1) == QLatin1Char(' ') || text.at(n - 1) == QLatin1Char('\t')))
        --n;
    text.truncate(n);
}

void appendHex(uint value, int digits, QByteArray &out)
{
    // Highest digit first, with leading zeros: 0xE9 with 2 digits takes shifts 4 and 0 and gives
    // "E9".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}
} // namespace

bool KSettingsIniSyntax::readLine(const QByteArray &data, int &pos, Line &line)
{
    const int size = data.size();
    bool inQuotes = false;
    line.equalsPos = -1;
    line.openQuote = false;
    int start = pos;
    while (start < size && isBlank(data.at(start)))
        ++start;

    int i = start;
    while (i < size) {
        const char c = data.at(i);
        if (!isSpecial(c)) {
            ++i;
            continue;
        }
        ++i;
        if (c == '=') {
            if (!inQuotes && line.equalsPos == -1)
                line.equalsPos = i - 1;
        } else if (isLineBreak(c)) {
            if (i == start + 1) {
                ++start;
            } else {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size && !isLineBreak(data.at(i)))
                ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) { // a ';' opening a comment line
            while (i < size && !isLineBreak(data.at(i)))
                ++i;
            start = i;
        } else if (!inQuotes) { // a ';' opening a trailing comment
            --i;
            break;
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    line.openQuote = inQuotes;
    return line.length > 0;
}

QString KSettingsIniSyntax::sectionName(const QByteArray &data, const Line &line)
{
    const int close = data.indexOf(']', line.start);
    // Without a ']' inside this line the name runs to the line's end; a ']' found in a later line
    // does not count.
    const int end
        = (close == -1 || close >= line.start + line.length) ? line.start + line.length : close;
    const QByteArray name = data.mid(line.start + 1, end - line.start - 1).trimmed();
    if (qstricmp(name.constData(), "general") == 0)
        return QString();
    // "%General" stands for a real section called General. unescapedKey() would keep the percent
    // sign, as 'G' is not a hex digit, so it is removed here.
    if (qstricmp(name.constData(), "%general") == 0)
        return QString::fromLatin1(name.mid(1));
    return unescapedKey(name, 0, name.size());
}

// Reads the range [from, to): a backslash becomes '/', "%XX" a character up to 0xFF and "%UXXXX"
// any UTF-16 unit. "a%20b" gives "a b", and "a\b" gives "a/b".
QString KSettingsIniSyntax::unescapedKey(const QByteArray &data, int from, int to)
{
    QString key;
    key.reserve(to - from);
    int i = from;
    while (i < to) {
        const char c = data.at(i);
        if (c == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != '%' || i == to - 1) {
            key += QLatin1Char(c);
            ++i;
            continue;
        }
        const bool wide = data.at(i + 1) == 'U';
        const int first = i + (wide ? 2 : 1);
        const int digits = wide ? 4 : 2;
        uint code = 0;
        // The digits must lie wholly inside the range, or the loop below would read into the text
        // behind the key.
        bool ok = first + digits <= to;
        for (int k = first; ok && k < first + digits; ++k) {
            const int digit = hexValue(data.at(k));
            ok = digit >= 0;
            code = code * 16 + uint(qMax(digit, 0));
        }
        if (!ok) {
            // A percent sign without its digits is kept as a plain character, and scanning resumes
            // right behind it.
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(ushort(code));
        i = first + digits;
    }
    return key;
}

// Works on UTF-16 units, so a character outside the basic plane is written as two "%U" escapes.
// U+00E9 becomes "%E9" and U+20AC becomes "%U20AC". A backslash in the key becomes "%5C", which
// keeps it apart from an escaped '/'.
void KSettingsIniSyntax::appendEscapedKey(const QString &key, QByteArray &out)
{
    for (const QChar qc : key) {
        const uint c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                   || c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            appendHex(c, 2, out);
        } else {
            out += "%U";
            appendHex(c, 4, out);
        }
    }
}

QByteArray KSettingsIniSyntax::sectionHeader(const QString &section)
{
    QByteArray name;
    appendEscapedKey(section, name);
    if (name.isEmpty())
        return QByteArrayLiteral("[General]");
    // The percent sign keeps a section named General from being read as the general section, whose
    // name is empty.
    if (qstricmp(name.constData(), "general") == 0)
        return QByteArrayLiteral("[%General]");
    return '[' + name + ']';
}

bool KSettingsIniSyntax::unescapedValue(const QByteArray &data, int from, int to, QString &value,
                                        QStringList &list)
{
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    int i = from;
    const auto skipSpaces = [&] {
        while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
            ++i;
    };

    skipSpaces();
    while (i < to) {
        const char c = data.at(i);
        if (c == '\\') {
            if (++i >= to)
                break;
            const char escaped = data.at(i++);
            if (const char plain = plainEscape(escaped)) {
                value += QLatin1Char(plain);
            } else if (escaped == 'x') {
                uint code = 0;
                const bool any = i < to && hexValue(data.at(i)) >= 0;
                while (i < to && hexValue(data.at(i)) >= 0)
                    code = (code << 4) + uint(hexValue(data.at(i++)));
                if (any)
                    value += QChar(ushort(code & 0xFFFF));
            } else if (escaped >= '0' && escaped <= '7') {
                uint code = uint(escaped - '0');
                while (i < to && data.at(i) >= '0' && data.at(i) <= '7')
                    code = (code << 3) + uint(data.at(i++) - '0');
                value += QChar(ushort(code & 0xFFFF));
            }
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(value);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(value);
            value.clear();
            quoted = false;
            ++i;
            skipSpaces();
            continue;
        }
        int j = i + 1;
        while (j < to && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
            ++j;
        value += QLatin1String(data.constData() + i, j - i);
        i = j;
    }
    if (!quoted)
        chopTrailingSpaces(value);
    if (isList)
        list.append(value);
    return isList;
}

void KSettingsIniSyntax::appendEscapedString(const QString &text, QByteArray &out)
{
    bool needsQuotes = false;
    // A hex escape runs on over every hex digit, so a digit right after one is escaped too.
    bool escapeNextIfDigit = false;
    const int startPos = out.size();
    out.reserve(startPos + text.size() * 3 / 2);
    for (const QChar qc : text) {
        const uint c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(c)) {
            appendHexEscape(c, out);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || c >= 0x7F) {
                appendHexEscape(c, out);
                escapeNextIfDigit = true;
            } else {
                out += char(c);
            }
        }
    }
    if (needsQuotes
        || (startPos < out.size() && (out.at(startPos) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(startPos, '"');
        out += '"';
    }
}

void KSettingsIniSyntax::appendEscapedStringList(const QStringList &texts, QByteArray &out)
{
    // An empty list and a list of one empty string must stay apart.
    if (texts.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    // The space after the comma is skipped on reading. A list of one text has no comma and so
    // reads back as a single value.
    for (int i = 0; i < texts.size(); ++i) {
        if (i != 0)
            out += ", ";
        appendEscapedString(texts.at(i), out);
    }
}
