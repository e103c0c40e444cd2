/*
 * Evaluates a filter expression in one pass by recursive descent: the parser builds no tree, and
 * each parse method consumes text from a shared position and hands back the value it found. The
 * first problem is remembered as an error text, and from then on the loops stop and results no
 * longer count. Both sides of "&&" and "||" are read even when the left one settles the answer, so
 * a mistake in the right side is still reported. evaluate() returns errors to its caller, while
 * isThroughFilter() logs them and answers false.
 */
#include "corvalite/kuifilter.h"

#include <corvalite/kapptranslators.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kicsettings.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/kinfo.h>
#include <corvalite/kproduct.h>
#include <corvalite/kxloggerlite.h>

#include <QLocale>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>

namespace {

// One operand. The kind decides which field counts: boolean for Bool, text for the other two. A
// default Value is a false Bool, which parse methods can return after a failure.
struct Value
{
    enum Kind { Bool, Text, Number };
    Kind kind = Bool;
    bool boolean = false;
    QString text; // Text and Number (the literal spelling)
};

// The number 0.0 is false and 0.10 is true. A quoted text is only compared with "false" and "0",
// so '0.0' is true.
bool truthy(const Value &v)
{
    switch (v.kind) {
    case Value::Bool:
        return v.boolean;
    case Value::Number:
        // A number literal is digits and dots: it is true when any digit is not zero.
        return std::any_of(v.text.cbegin(), v.text.cend(),
                           [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    case Value::Text:
        return !v.text.isEmpty() && v.text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0
            && v.text != QLatin1String("0");
    }
    return false;
}

// Text qualifies as well as Number because the version fact arrives as Text and has to compare
// with an unquoted literal such as 12.1.
bool isDotted(const Value &v)
{
    static const QRegularExpression dotted(QStringLiteral("^\\d+(\\.\\d+)*$"));
    return (v.kind == Value::Number || v.kind == Value::Text) && dotted.match(v.text).hasMatch();
}

// Segments compare as numbers, not characters: 12.10 is above 12.9 because 10 > 9. 12.1 equals
// 12.1.0, since the absent third segment is read as 0.
int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        const qulonglong l = i < left.size() ? left.at(i).toULongLong() : 0;
        const qulonglong r = i < right.size() ? right.at(i).toULongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

// One Bool is enough to turn the comparison into one of truth: signedIn == 'yes' holds when a user
// is signed in, as 'yes' is truthy.
bool equals(const Value &a, const Value &b)
{
    if (a.kind == Value::Bool || b.kind == Value::Bool)
        return truthy(a) == truthy(b);
    if (isDotted(a) && isDotted(b))
        return compareVersions(a.text, b.text) == 0;
    return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

// Negative, zero or positive like a string compare. It has no case for Bool, so parsePrimary()
// refuses those before calling. If just one side is dotted, both compare as text.
int order(const Value &a, const Value &b)
{
    if (isDotted(a) && isDotted(b))
        return compareVersions(a.text, b.text);
    return a.text.compare(b.text, Qt::CaseInsensitive);
}

// Brackets and negations a filter may nest; far more than any real filter uses.
constexpr int kMaxNesting = 64;

// Good for one expression: position, depth and error are never reset, so evaluate() creates a new
// one each time.
class Parser
{
public:
    explicit Parser(const QString &text)
        : m_text(text)
    { }

    // Parsing stops at the first thing that cannot continue the expression, so leftovers must be
    // checked here: "true false" reads true, then fails with unexpected "false" at position 5. The
    // result is written even on failure and means something only when run() returns true.
    bool run(bool *result)
    {
        const bool value = parseOr();
        skipSpace();
        if (!failed() && m_pos < m_text.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_text.mid(m_pos, 10)));
        *result = value;
        return !failed();
    }

    QString error() const { return m_error; }

private:
    bool failed() const { return !m_error.isEmpty(); }

    // Keeps the first error, with the position reached at that moment. Callers may therefore carry
    // on and fail again without hiding the original cause.
    void fail(const QString &what)
    {
        if (!failed())
            m_error = QStringLiteral("%1 at position %2").arg(what).arg(m_pos);
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Leading white space is consumed even when the token does not match. This is a bare prefix
    // test, so "<" also matches the start of "<=".
    bool accept(const QString &token)
    {
        skipSpace();
        if (!QStringView(m_text).mid(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    // A word token: only when not followed by more identifier characters.
    bool acceptWord(const QString &word)
    {
        skipSpace();
        if (!QStringView(m_text).mid(m_pos).startsWith(word))
            return false;
        const int end = m_pos + word.size();
        if (end < m_text.size()
            && (m_text.at(end).isLetterOrNumber() || m_text.at(end) == QLatin1Char('_')))
            return false;
        m_pos = end;
        return true;
    }

    // A mismatch is recorded but does not stop the caller, which has to look at failed() where it
    // matters.
    void expect(const QString &token)
    {
        if (!accept(token))
            fail(QStringLiteral("expected \"%1\"").arg(token));
    }

    // Lowest precedence: "true || false && false" is true, because parseAnd() takes the last two
    // operands together.
    bool parseOr()
    {
        bool value = parseAnd();
        while (!failed() && accept(QStringLiteral("||"))) {
            // Read into a local first. Written inside the || below, short-circuiting would skip
            // the call and leave the right side unread in the text.
            const bool right = parseAnd();
            value = value || right;
        }
        return value;
    }

    bool parseAnd()
    {
        bool value = parseUnary();
        while (!failed() && accept(QStringLiteral("&&"))) {
            const bool right = parseUnary();
            value = value && right;
        }
        return value;
    }

    // Expressions come with recommendation records: a deep nesting must be refused, not
    // overflow the stack.
    bool enterNesting()
    {
        // Counts even when it refuses, so both callers decrement afterwards regardless of the
        // answer. Level 64 is accepted and level 65 fails.
        if (++m_depth <= kMaxNesting)
            return true;
        fail(QStringLiteral("nested too deeply"));
        return false;
    }

    // The negation covers a whole comparison, since parsePrimary() reads that too: !os == 'linux'
    // means !(os == 'linux').
    bool parseUnary()
    {
        skipSpace();
        // A "!=" without a left operand is not taken as a negation; it falls through to
        // parseOperand(), which reports the unexpected "!".
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('!')
            && !QStringView(m_text).mid(m_pos).startsWith(QLatin1String("!="))) {
            ++m_pos;
            bool value = false;
            if (enterNesting())
                value = !parseUnary();
            --m_depth;
            return value;
        }
        return parsePrimary();
    }

    // A bracket yields a finished boolean and returns at once, so it cannot be an operand: in
    // "(os) == 'linux'" the comparison is left over and run() refuses it.
    bool parsePrimary()
    {
        if (accept(QStringLiteral("("))) {
            bool value = false;
            if (enterNesting()) {
                value = parseOr();
                expect(QStringLiteral(")"));
            }
            --m_depth;
            return value;
        }
        const Value left = parseOperand();
        if (failed())
            return false;
        if (acceptWord(QStringLiteral("in"))) {
            expect(QStringLiteral("["));
            bool found = false;
            // An empty list is valid and contains nothing, so the answer is false.
            if (!accept(QStringLiteral("]"))) {
                do {
                    const Value item = parseOperand();
                    // The item has already been read above, so skipping equals() after a hit loses
                    // no text. A failed item is not compared.
                    found = found || (!failed() && equals(left, item));
                } while (!failed() && accept(QStringLiteral(",")));
                expect(QStringLiteral("]"));
            }
            return found;
        }
        // Two-character operators come before their one-character prefixes. With "<" first,
        // "version <= 12" would match "<" and then fail on the "=".
        static const QString ops[]
            = { QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<="),
                QStringLiteral(">="), QStringLiteral("<"),  QStringLiteral(">") };
        for (const QString &op : ops) {
            if (!accept(op))
                continue;
            // Comparisons do not chain: "1 < 2 < 3" returns after the 2, and run() rejects the
            // remaining "< 3".
            const Value right = parseOperand();
            if (failed())
                return false;
            if (op == QLatin1String("=="))
                return equals(left, right);
            if (op == QLatin1String("!="))
                return !equals(left, right);
            if (left.kind == Value::Bool || right.kind == Value::Bool) {
                fail(QStringLiteral("booleans have no order"));
                return false;
            }
            const int c = order(left, right);
            if (op == QLatin1String("<="))
                return c <= 0;
            if (op == QLatin1String(">="))
                return c >= 0;
            return op == QLatin1String("<") ? c < 0 : c > 0;
        }
        return truthy(left);
    }

    // The first character selects the form: quote, digit or letter. After a failure the returned
    // value may be half filled, so callers check failed() before using it.
    Value parseOperand()
    {
        skipSpace();
        Value value;
        if (m_pos >= m_text.size()) {
            fail(QStringLiteral("expected a value"));
            return value;
        }
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            value.kind = Value::Text;
            value.text = parseString();
            return value;
        }
        if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_text.size()
                   && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            value.kind = Value::Number;
            value.text = m_text.mid(start, m_pos - start);
            // The loop above takes digits and dots greedily, so "12." and "1..2" arrive here whole
            // and are refused with their full spelling.
            if (value.text.endsWith(QLatin1Char('.')) || value.text.contains(QLatin1String("..")))
                fail(QStringLiteral("malformed number \"%1\"").arg(value.text));
            return value;
        }
        if (!c.isLetter()) {
            fail(QStringLiteral("unexpected \"%1\"").arg(c));
            return value;
        }
        const int start = m_pos;
        while (m_pos < m_text.size()
               && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        const QString word = m_text.mid(start, m_pos - start);
        return fact(word, start);
    }

    // Expects the position on the opening quote. Only the same quote character ends the text, so
    // "it's" needs no escape.
    QString parseString()
    {
        const QChar quote = m_text.at(m_pos++);
        QString text;
        while (m_pos < m_text.size() && m_text.at(m_pos) != quote) {
            // Skips the backslash and takes the next character as it stands: \n gives the letter
            // n, not a line break.
            if (m_text.at(m_pos) == QLatin1Char('\\') && m_pos + 1 < m_text.size())
                ++m_pos;
            text.append(m_text.at(m_pos++));
        }
        if (m_pos >= m_text.size()) {
            fail(QStringLiteral("unterminated text"));
            return text;
        }
        ++m_pos;
        return text;
    }

    // Names are case-sensitive, so True is an unknown fact. Without an application object signedIn
    // and switch are false, and locale falls back to QLocale.
    Value fact(const QString &word, int start)
    {
        Value value;
        KCoreApplication *app = KCoreApplication::instance();
        auto boolean = [&value](bool b) {
            value.kind = Value::Bool;
            value.boolean = b;
        };
        auto text = [&value](const QString &t) {
            value.kind = Value::Text;
            value.text = t;
        };
        if (word == QLatin1String("true") || word == QLatin1String("false")) {
            boolean(word == QLatin1String("true"));
        } else if (word == QLatin1String("app")) {
            text(QCoreApplication::applicationName());
        } else if (word == QLatin1String("version")) {
            text(info::version());
        } else if (word == QLatin1String("independentMode")) {
            boolean(product::isIndependentMode(false));
        } else if (word == QLatin1String("signedIn")) {
            boolean(app && app->currentUser() && app->currentUser()->isSignedIn());
        } else if (word == QLatin1String("locale")) {
            text(app && app->translator() ? app->translator()->language() : QLocale().name());
        } else if (word == QLatin1String("os")) {
#if defined(Q_OS_WIN)
            text(QStringLiteral("windows"));
#elif defined(Q_OS_MACOS)
            text(QStringLiteral("macos"));
#else
            text(QStringLiteral("linux"));
#endif
        } else if (word == QLatin1String("switch")) {
            expect(QStringLiteral("("));
            skipSpace();
            // Both arguments must be quoted literals; a fact such as switch(os, 'x') is refused.
            const bool quoted = m_pos < m_text.size()
                && (m_text.at(m_pos) == QLatin1Char('\'') || m_text.at(m_pos) == QLatin1Char('"'));
            const QString type = quoted ? parseString() : QString();
            if (!quoted)
                fail(QStringLiteral("expected a switch type text"));
            expect(QStringLiteral(","));
            skipSpace();
            const bool quotedName = !failed() && m_pos < m_text.size()
                && (m_text.at(m_pos) == QLatin1Char('\'') || m_text.at(m_pos) == QLatin1Char('"'));
            const QString name = quotedName ? parseString() : QString();
            if (!quotedName)
                fail(QStringLiteral("expected a switch name text"));
            expect(QStringLiteral(")"));
            KicSettings *settings
                = app && app->getKicWrapper() ? app->getKicWrapper()->settings() : nullptr;
            boolean(settings && settings->querySwitchWithType(type, name, false));
        } else {
            // Moves back so the error names the start of the word: in "true && foo" it reports
            // position 8.
            m_pos = start;
            fail(QStringLiteral("unknown fact \"%1\"").arg(word));
        }
        return value;
    }

    QString m_text;
    // Index of the next unread character.
    int m_pos = 0;
    // Negations and brackets currently open, counted together.
    int m_depth = 0;
    QString m_error;
};

} // namespace

KUiFilter::KUiFilter() = default;

// The return value tells whether the expression could be read, not whether it passed: "!true"
// returns true with *result false. Either pointer may be null, and errorString is written only on
// failure.
bool KUiFilter::evaluate(const QString &expression, bool *result, QString *errorString) const
{
    bool value = false;
    if (expression.trimmed().isEmpty()) {
        value = true;
    } else {
        Parser parser(expression);
        if (!parser.run(&value)) {
            if (errorString)
                *errorString = parser.error();
            if (result)
                *result = false;
            return false;
        }
    }
    if (result)
        *result = value;
    return true;
}

bool KUiFilter::isThroughFilter(const QString &expression) const
{
    bool result = false;
    QString error;
    if (!evaluate(expression, &result, &error)) {
        KxLoggerLite::writeInfo(
            QStringLiteral("corvalite"),
            QStringLiteral("KUiFilter::isThroughFilter, bad expression \"%1\": %2.")
                .arg(expression, error));
        return false;
    }
    return result;
}
