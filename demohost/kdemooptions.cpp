/*
 * Turns the program's arguments into the fields of KDemoOptions, or into one message that says
 * what is wrong with them. A single table of flags drives the registration with
 * QCommandLineParser, the help text and the search for the flag behind a missing or unexpected
 * value. parse lets the Qt parser read the arguments first, words its failures through the helpers
 * here, then copies the values and checks their forms. The fields are filled before those last
 * checks, so they are fit for use only when parse returned true.
 */
#include "kdemooptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {
// One row of the table. The name is held without dashes, and a null valueName marks a flag that
// takes no value; parse, usage and valueProblem all decide by that pointer.
struct Flag
{
    const char *name;
    const char *valueName;
    const char *help;
};

// The row order is the order of the help text. A new row is known to the parser and shown in the
// help at once, but its value reaches the program only when parse copies it into a field too.
const Flag kFlags[] = {
    { "app", "NAME", "host application name (vexa, celo, slidu); default vexa" },
    { "home", "DIR", "host home: settings, caches, logs and telemetry live under it" },
    { "addin", "DIR", "add-in folder to load; default the one built beside the program" },
    { "scenario", "FILE", "run the steps of a scenario file, then exit" },
    { "offscreen", nullptr, "no window system needed" },
    { "dark", nullptr, "start in the dark skin" },
    { "scale", "F", "DPI scale factor, 0.5 to 4" },
    { "locale", "L", "UI language, e.g. zh_CN" },
    { "screenshot", "FILE", "after start (or at the end of a scenario) save the window as PNG" },
    { "dump-tab", "FILE", "at the end, write the tab dump" },
    { "explain", "FILE", "at the end, explain the last build of the tab as JSON; - for a table" },
    { "check-record", "FILE", "check a record against the catalog: 0 clean, 1 drops, 2 bad" },
    { "telemetry", "FILE", "where the JSON-lines telemetry goes" },
    { "log", "FILE", "where the host log goes" },
    { "examples", "DIR", "the examples folder (apps, records, pictures); default the bundled one" },
    { "output-dir", "DIR", "folder for the output files of steps and of a simulation" },
    { "simulate", "FILE", "run a simulation file day by day; write simulation.json/.csv/.png" },
    { "help", nullptr, "show this text" },
    { "version", nullptr, "show the program's version" },
    { "check-display", nullptr, "start the window system and end: 0 when a display is reachable" },
};

// Compares whole names, case included, so "dump" does not find "dump-tab". The result points into
// the static table and stays valid; it is null for an unknown name, which valueProblem has to
// test.
const Flag *findFlag(const QString &name)
{
    for (const Flag &flag : kFlags) {
        if (name == QLatin1String(flag.name))
            return &flag;
    }
    return nullptr;
}

// "--dump-tab=x" and "-dump-tab" name the flag "dump-tab".
QString flagName(const QString &argument)
{
    // Two dashes at most are dropped, so "---dark" becomes "-dark" and matches no flag.
    int start = 0;
    while (start < argument.size() && start < 2 && argument.at(start) == QLatin1Char('-'))
        ++start;
    return argument.mid(start).section(QLatin1Char('='), 0, 0);
}

// The argument as the user wrote it, without its value, for the message about an unknown
// name that the parser reports without its dashes.
QString spelling(const QStringList &arguments, const QString &name)
{
    // Index 0 holds the program's name, which is no flag even if it starts with a dash.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.startsWith(QLatin1Char('-')) && flagName(argument) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return QStringLiteral("--") + name;
}

// The parser tells a missing or unexpected value only in a sentence of its own; the flag it
// is about is found again here to say it in the program's words.
QString valueProblem(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After a bare "--" the parser takes everything as plain arguments, so no later argument
        // can be the flag at fault.
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        const Flag *flag = findFlag(flagName(argument));
        if (!flag)
            continue;
        const bool inlineValue = argument.contains(QLatin1Char('='));
        if (!flag->valueName && inlineValue)
            return QStringLiteral("flag \"--%1\" takes no value").arg(QLatin1String(flag->name));
        // The increment steps over a value given as the next argument, as the parser does: in
        // "--explain --dark" the second word is the value, not a flag. With "--explain" as the
        // last argument the index runs past the end, which is the missing value.
        if (flag->valueName && !inlineValue && ++i >= arguments.size())
            return QStringLiteral("flag \"--%1\" needs a value %2")
                .arg(QLatin1String(flag->name), QLatin1String(flag->valueName));
    }
    // An empty result makes parse fall back on the parser's own sentence.
    return QString();
}
} // namespace

QString KDemoOptions::usage()
{
    QString text = QStringLiteral("usage: demohost [flags]\n");
    for (const Flag &flag : kFlags) {
        QString left = QStringLiteral("  --%1").arg(QLatin1String(flag.name));
        if (flag.valueName)
            left += QLatin1Char(' ') + QLatin1String(flag.valueName);
        // "  --app NAME" has 12 characters and gets ten spaces; the longest, "  --check-record
        // FILE", has 21 and keeps one. leftJustified does not cut, so a left part of 22 or more
        // would run straight into its help text.
        text += left.leftJustified(22) + QLatin1String(flag.help) + QLatin1Char('\n');
    }
    return text;
}

QString KDemoOptions::versionText()
{
    return QStringLiteral("demohost " DEMOHOST_VERSION "\n");
}

// An empty name does not match, so callers for whom the name may be left out test that first, as
// parse and KDemoScenario::parse do.
bool KDemoOptions::isPlainAppName(const QString &name)
{
    // The name becomes a settings group and part of file names, so it stays a plain word.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    return pattern.match(name).hasMatch();
}

// Stops at the first problem and writes it through error without a null test, so the caller must
// pass a string.
bool KDemoOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    // No flag has a one-letter name: "-dark" is the flag "dark", as Qt programs take it, not
    // the letters d, a, r and k.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Flag &flag : kFlags) {
        QCommandLineOption option(QString::fromLatin1(flag.name), QString::fromLatin1(flag.help));
        if (flag.valueName)
            option.setValueName(QString::fromLatin1(flag.valueName));
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Unknown names come first, since the parser lists them by name; value problems have to be
        // searched for in the arguments.
        if (!unknown.isEmpty())
            *error
                = QStringLiteral("unknown flag \"%1\"").arg(spelling(arguments, unknown.first()));
        else
            *error = valueProblem(arguments);
        if (error->isEmpty())
            *error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument \"%1\"")
                     .arg(parser.positionalArguments().first());
        return false;
    }
    // "--home=" counts as set with an empty value, while further down an empty text stands for a
    // flag that was not given. Refusing it here keeps the two apart. When a flag is repeated,
    // value() gives the last one, and only that one is tested.
    for (const Flag &flag : kFlags) {
        const QString name = QString::fromLatin1(flag.name);
        if (flag.valueName && parser.isSet(name) && parser.value(name).isEmpty()) {
            *error = QStringLiteral("flag \"--%1\" needs a non-empty value").arg(name);
            return false;
        }
    }

    auto value = [&parser](const char *name) {
        return parser.value(QString::fromLatin1(name));
    };
    auto isSet = [&parser](const char *name) {
        return parser.isSet(QString::fromLatin1(name));
    };
    // A text flag that was not given leaves an empty string; the defaults named in the help are
    // not filled in here.
    app = value("app");
    home = value("home");
    addinDir = value("addin");
    scenario = value("scenario");
    offscreen = isSet("offscreen");
    dark = isSet("dark");
    locale = value("locale");
    screenshot = value("screenshot");
    dumpTab = value("dump-tab");
    explain = value("explain");
    checkRecord = value("check-record");
    telemetry = value("telemetry");
    log = value("log");
    examplesDir = value("examples");
    outputDir = value("output-dir");
    simulate = value("simulate");
    help = isSet("help");
    version = isSet("version");
    checkDisplay = isSet("check-display");

    scale = 1.0;
    if (isSet("scale")) {
        bool ok = false;
        scale = value("scale").toDouble(&ok);
        if (!ok || scale < 0.5 || scale > 4.0) {
            *error = QStringLiteral("flag \"--scale\" needs a number from 0.5 to 4, not \"%1\"")
                         .arg(value("scale"));
            return false;
        }
    }
    // A language name such as zh_CN; it also names the folder of the add-in's translation.
    static const QRegularExpression localePattern(
        QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})*$"));
    // "de", "zh_CN" and "zh-Hans-CN" match; "z" is too short, and "zh_" fails because a separator
    // needs two to eight letters or digits after it.
    if (!locale.isEmpty() && !localePattern.match(locale).hasMatch()) {
        *error = QStringLiteral("flag \"--locale\" needs a language name such as zh_CN, not \"%1\"")
                     .arg(locale);
        return false;
    }
    if (!app.isEmpty() && !isPlainAppName(app)) {
        *error
            = QStringLiteral("flag \"--app\" needs a plain application name, not \"%1\"").arg(app);
        return false;
    }
    // Tested last, when all three fields have been filled; simulate still goes together with the
    // other output flags.
    if (!simulate.isEmpty() && (!scenario.isEmpty() || !checkRecord.isEmpty())) {
        *error = QStringLiteral("flag \"--simulate\" runs its own days; it does not go with "
                                "\"--scenario\" or \"--check-record\"");
        return false;
    }
    return true;
}
