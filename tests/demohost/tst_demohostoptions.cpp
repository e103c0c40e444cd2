// The demo host's flags: what each sets, and the message of every kind of bad flag.
#include "kdemooptions.h"

#include <QtTest>

// Runs lists of flags through KDemoOptions::parse() and checks either the one field a row names or
// the full error text. Qt Test calls each test function once per row of the function with the same
// name plus _data. Accepting rows name their field as a string, which is looked up in a map built
// from the parsed options, while rejecting rows carry the exact message. Each row parses into a
// fresh options object, so no row depends on another.
class TstDemoHostOptions : public QObject
{
    Q_OBJECT
private slots:
    void acceptsFlags_data();
    void acceptsFlags();
    void rejectsFlags_data();
    void rejectsFlags();
};

namespace {
// Puts a program name in front, as in argv, so the rows list only the flags. An empty row
// therefore reaches parse() as a list of one entry, "demohost".
QStringList withProgram(const QStringList &arguments)
{
    return QStringList { QStringLiteral("demohost") } + arguments;
}
} // namespace

void TstDemoHostOptions::acceptsFlags_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("field");
    // A QVariant column lets one table hold the double, string and bool results. Every row must
    // stream its values in the order in which the columns are added here.
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("nothing given keeps the defaults")
        << QStringList() << QStringLiteral("scale") << QVariant(1.0);
    QTest::newRow("value as the next argument")
        << QStringList { QStringLiteral("--home"), QStringLiteral("/tmp/h") }
        << QStringLiteral("home") << QVariant(QStringLiteral("/tmp/h"));
    QTest::newRow("value after an equals sign")
        << QStringList { QStringLiteral("--dump-tab=/tmp/d.json") } << QStringLiteral("dumpTab")
        << QVariant(QStringLiteral("/tmp/d.json"));
    // The argument after a flag that needs a value is taken as that value whatever it looks like:
    // "-out" ends up in outputDir and is not reported as an unknown flag.
    QTest::newRow("value that starts with a dash")
        << QStringList { QStringLiteral("--output-dir"), QStringLiteral("-out") }
        << QStringLiteral("outputDir") << QVariant(QStringLiteral("-out"));
    // The dash is stored as it stands; parse() neither rejects it as a flag nor replaces it with
    // another name.
    QTest::newRow("a lone dash names standard output")
        << QStringList { QStringLiteral("--explain"), QStringLiteral("-") }
        << QStringLiteral("explain") << QVariant(QStringLiteral("-"));
    QTest::newRow("record to check")
        << QStringList { QStringLiteral("--check-record"), QStringLiteral("r.json") }
        << QStringLiteral("checkRecord") << QVariant(QStringLiteral("r.json"));
    QTest::newRow("simulation file")
        << QStringList { QStringLiteral("--simulate"), QStringLiteral("sim.json") }
        << QStringLiteral("simulate") << QVariant(QStringLiteral("sim.json"));
    // Repeating a flag is no error. The second value overwrites the first, so celo followed by
    // slidu leaves slidu.
    QTest::newRow("the last of a repeated flag wins")
        << QStringList { QStringLiteral("--app"), QStringLiteral("celo"), QStringLiteral("--app"),
                         QStringLiteral("slidu") }
        << QStringLiteral("app") << QVariant(QStringLiteral("slidu"));
    QTest::newRow("switch") << QStringList { QStringLiteral("--offscreen") }
                            << QStringLiteral("offscreen") << QVariant(true);
    QTest::newRow("switch with one dash")
        << QStringList { QStringLiteral("-dark") } << QStringLiteral("dark") << QVariant(true);
    // The upper bound belongs to the range: 4 is accepted here, while 9 is refused in
    // rejectsFlags_data().
    QTest::newRow("scale at its upper end")
        << QStringList { QStringLiteral("--scale"), QStringLiteral("4") } << QStringLiteral("scale")
        << QVariant(4.0);
    QTest::newRow("locale with a region")
        << QStringList { QStringLiteral("--locale"), QStringLiteral("zh_CN") }
        << QStringLiteral("locale") << QVariant(QStringLiteral("zh_CN"));
    QTest::newRow("help") << QStringList { QStringLiteral("--help") } << QStringLiteral("help")
                          << QVariant(true);
    QTest::newRow("version") << QStringList { QStringLiteral("--version") }
                             << QStringLiteral("version") << QVariant(true);
    // The double dash itself is not counted as a stray argument, so parse() succeeds. The help
    // field is only there to give the row something to compare.
    QTest::newRow("everything after a double dash would be an argument")
        << QStringList { QStringLiteral("--") } << QStringLiteral("help") << QVariant(false);
}

void TstDemoHostOptions::acceptsFlags()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    KDemoOptions options;
    QString error;
    // On failure the parser's own message is printed, and the function returns before any field of
    // a failed parse is compared.
    QVERIFY2(options.parse(withProgram(arguments), &error), qPrintable(error));
    // Ties the field names used in the rows to the members of the options. A row for another
    // option needs an entry here first.
    const QVariantMap fields {
        { QStringLiteral("app"), options.app },
        { QStringLiteral("home"), options.home },
        { QStringLiteral("dumpTab"), options.dumpTab },
        { QStringLiteral("explain"), options.explain },
        { QStringLiteral("checkRecord"), options.checkRecord },
        { QStringLiteral("outputDir"), options.outputDir },
        { QStringLiteral("simulate"), options.simulate },
        { QStringLiteral("offscreen"), options.offscreen },
        { QStringLiteral("dark"), options.dark },
        { QStringLiteral("scale"), options.scale },
        { QStringLiteral("locale"), options.locale },
        { QStringLiteral("help"), options.help },
        { QStringLiteral("version"), options.version },
    };
    // QVariantMap::value() returns an invalid QVariant for an unknown key, so a misspelt field
    // name is caught here and not reported as a wrong value.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), expected);
}

void TstDemoHostOptions::rejectsFlags_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown flag") << QStringList { QStringLiteral("--bogus") }
                                  << QStringLiteral("unknown flag \"--bogus\"");
    // The message quotes only the flag's name: "--bogus=1" is reported as "--bogus", without the
    // value.
    QTest::newRow("unknown flag with a value") << QStringList { QStringLiteral("--bogus=1") }
                                               << QStringLiteral("unknown flag \"--bogus\"");
    QTest::newRow("unknown flag with one dash")
        << QStringList { QStringLiteral("-x") } << QStringLiteral("unknown flag \"-x\"");
    // The word FILE in the message stands for the kind of value the flag wants and is part of the
    // compared text.
    QTest::newRow("value missing at the end")
        << QStringList { QStringLiteral("--dump-tab") }
        << QStringLiteral("flag \"--dump-tab\" needs a value FILE");
    QTest::newRow("value given to a switch") << QStringList { QStringLiteral("--dark=yes") }
                                             << QStringLiteral("flag \"--dark\" takes no value");
    // An equals sign with nothing after it counts as an empty value, which has a different message
    // from a value that is missing altogether.
    QTest::newRow("empty value") << QStringList { QStringLiteral("--home=") }
                                 << QStringLiteral("flag \"--home\" needs a non-empty value");
    QTest::newRow("stray argument") << QStringList { QStringLiteral("tour.json") }
                                    << QStringLiteral("unexpected argument \"tour.json\"");
    // After "--" even a known flag is a plain argument, so "--dark" is refused as unexpected and
    // does not set the switch.
    QTest::newRow("argument after a double dash")
        << QStringList { QStringLiteral("--"), QStringLiteral("--dark") }
        << QStringLiteral("unexpected argument \"--dark\"");
    QTest::newRow("scale out of range")
        << QStringList { QStringLiteral("--scale"), QStringLiteral("9") }
        << QStringLiteral("flag \"--scale\" needs a number from 0.5 to 4, not \"9\"");
    // Text that is no number gets the same message as a number out of range, with the text quoted
    // as it was given.
    QTest::newRow("scale that is no number")
        << QStringList { QStringLiteral("--scale=big") }
        << QStringLiteral("flag \"--scale\" needs a number from 0.5 to 4, not \"big\"");
    QTest::newRow("app name with a path")
        << QStringList { QStringLiteral("--app"), QStringLiteral("../x") }
        << QStringLiteral("flag \"--app\" needs a plain application name, not \"../x\"");
    QTest::newRow("locale with a path")
        << QStringList { QStringLiteral("--locale"), QStringLiteral("../zh_CN") }
        << QStringLiteral("flag \"--locale\" needs a language name such as zh_CN, not "
                          "\"../zh_CN\"");
    // Each flag has a valid value here; it is the combination that fails. The message also names
    // "--check-record", though this row passes only "--scenario".
    QTest::newRow("a simulation with a scenario")
        << QStringList { QStringLiteral("--simulate"), QStringLiteral("sim.json"),
                         QStringLiteral("--scenario"), QStringLiteral("tour.json") }
        << QStringLiteral("flag \"--simulate\" runs its own days; it does not go with "
                          "\"--scenario\" or \"--check-record\"");
}

void TstDemoHostOptions::rejectsFlags()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    KDemoOptions options;
    // Holds what parse() reports, under its own name because QFETCH already declares a local
    // variable called error for the expected text.
    QString problem;
    QVERIFY(!options.parse(withProgram(arguments), &problem));
    // The whole message is compared, so any change to its wording has to be made in the matching
    // row too.
    QCOMPARE(problem, error);
}

// A QCoreApplication is enough, as the parser only works on strings. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstDemoHostOptions)
#include "tst_demohostoptions.moc"
