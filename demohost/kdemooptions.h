#pragma once

#include <QString>
#include <QStringList>

// The demo host's command line (demohost/README.md lists every flag). It is parsed before the
// application object exists, so that --help, --version and bad flags need no window system
// and --offscreen can still choose the platform.
struct KDemoOptions
{
    QString app;
    QString home;
    QString addinDir;
    QString scenario;
    bool offscreen = false;
    bool dark = false;
    double scale = 1.0;
    QString locale;
    QString screenshot;
    QString dumpTab;
    QString explain;
    QString checkRecord;
    QString telemetry;
    QString log;
    QString examplesDir;
    QString outputDir;
    QString simulate;
    bool help = false;
    bool version = false;
    bool checkDisplay = false;

    // Parses the arguments (program name first). False with error on a bad flag or value.
    bool parse(const QStringList &arguments, QString *error);
    static QString usage();
    // "demohost <version>"
    static QString versionText();
    static bool isPlainAppName(const QString &name);
};
