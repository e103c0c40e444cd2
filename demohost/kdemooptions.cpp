#include "kdemooptions.h"

#include <QDir>
#include <QRegularExpression>

#include <cstring>

namespace {
struct Flag
{
    const char *name;
    const char *valueName;
    const char *help;
};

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
    { "telemetry", "FILE", "where the JSON-lines telemetry goes" },
    { "log", "FILE", "where the host log goes" },
    { "examples", "DIR", "the examples folder (apps, records, pictures); default the bundled one" },
    { "output-dir", "DIR", "folder for the output files that scenario steps name" },
    { "help", nullptr, "show this text" },
};
} // namespace

QString KDemoOptions::usage()
{
    QString text = QStringLiteral("usage: demohost [flags]\n");
    for (const Flag &flag : kFlags) {
        QString left = QStringLiteral("  --%1").arg(QLatin1String(flag.name));
        if (flag.valueName)
            left += QLatin1Char(' ') + QLatin1String(flag.valueName);
        text += left.leftJustified(22) + QLatin1String(flag.help) + QLatin1Char('\n');
    }
    return text;
}

bool KDemoOptions::isPlainAppName(const QString &name)
{
    // The name becomes a settings group and part of file names, so it stays a plain word.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    return pattern.match(name).hasMatch();
}

bool KDemoOptions::wantsOffscreen(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0)
            return true;
    }
    return false;
}

bool KDemoOptions::parse(const QStringList &arguments, QString *error)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        bool hasInlineValue = false;
        if (!name.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("unexpected argument \"%1\"").arg(name);
            return false;
        }
        name = name.mid(2);
        const int eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasInlineValue = true;
        }
        const Flag *flag = nullptr;
        for (const Flag &f : kFlags) {
            if (name == QLatin1String(f.name))
                flag = &f;
        }
        if (!flag) {
            *error = QStringLiteral("unknown flag \"--%1\"").arg(name);
            return false;
        }
        if (flag->valueName && !hasInlineValue) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("flag \"--%1\" needs a value %2")
                             .arg(name, QLatin1String(flag->valueName));
                return false;
            }
            value = arguments.at(++i);
        } else if (!flag->valueName && hasInlineValue) {
            *error = QStringLiteral("flag \"--%1\" takes no value").arg(name);
            return false;
        }
        if (flag->valueName && value.isEmpty()) {
            *error = QStringLiteral("flag \"--%1\" needs a non-empty value").arg(name);
            return false;
        }
        if (name == QLatin1String("app"))
            app = value;
        else if (name == QLatin1String("home"))
            home = value;
        else if (name == QLatin1String("addin"))
            addinDir = value;
        else if (name == QLatin1String("scenario"))
            scenario = value;
        else if (name == QLatin1String("offscreen"))
            offscreen = true;
        else if (name == QLatin1String("dark"))
            dark = true;
        else if (name == QLatin1String("scale")) {
            bool ok = false;
            scale = value.toDouble(&ok);
            if (!ok || scale < 0.5 || scale > 4.0) {
                *error = QStringLiteral("flag \"--scale\" needs a number from 0.5 to 4, not \"%1\"")
                             .arg(value);
                return false;
            }
        } else if (name == QLatin1String("locale")) {
            // A language name such as zh_CN; it also names the folder of the add-in's
            // translation.
            static const QRegularExpression pattern(
                QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})*$"));
            if (!pattern.match(value).hasMatch()) {
                *error = QStringLiteral("flag \"--locale\" needs a language name such as "
                                        "zh_CN, not \"%1\"")
                             .arg(value);
                return false;
            }
            locale = value;
        } else if (name == QLatin1String("screenshot"))
            screenshot = value;
        else if (name == QLatin1String("dump-tab"))
            dumpTab = value;
        else if (name == QLatin1String("telemetry"))
            telemetry = value;
        else if (name == QLatin1String("log"))
            log = value;
        else if (name == QLatin1String("examples"))
            examplesDir = value;
        else if (name == QLatin1String("output-dir"))
            outputDir = value;
        else if (name == QLatin1String("help"))
            help = true;
    }
    if (!app.isEmpty() && !isPlainAppName(app)) {
        *error
            = QStringLiteral("flag \"--app\" needs a plain application name, not \"%1\"").arg(app);
        return false;
    }
    return true;
}
