#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text syntax of Qt's INI settings files: lines, sections, escaped keys and escaped values
// (quotes, backslash escapes, comma-separated lists, Latin-1 bytes with \x escapes above 0x7E).
// Files written here read the same through QSettings::IniFormat, and the other way round.
class KSettingsIniSyntax
{
public:
    struct Line
    {
        int start = 0;
        int length = 0;
        int equalsPos = -1; // -1 when the line holds no '=' outside quotes
        bool openQuote = false; // a quote opened on the line is not closed on it
    };

    // Reads the next line from pos on, skipping blank lines and comment lines; false at the end.
    // A line ends at a line break or at a ';' outside quotes that starts a trailing comment. Qt's
    // writer escapes every line break it writes, so a break inside quotes or after a backslash
    // is damage: it ends the line there, and the line after it stays a line of its own.
    static bool readLine(const QByteArray &data, int &pos, Line &line);

    // "[name]" of a section line; the empty string for the general section.
    static QString sectionName(const QByteArray &data, const Line &line);

    static QString unescapedKey(const QByteArray &data, int from, int to);
    static void appendEscapedKey(const QString &key, QByteArray &out);
    static QByteArray sectionHeader(const QString &section);

    // One value or, when it holds unquoted commas, a list of them.
    static bool unescapedValue(const QByteArray &data, int from, int to, QString &value,
                               QStringList &list);
    static void appendEscapedString(const QString &text, QByteArray &out);
    static void appendEscapedStringList(const QStringList &texts, QByteArray &out);
};
