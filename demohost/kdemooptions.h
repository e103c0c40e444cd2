#pragma once

#include <QString>
#include <QStringList>

// The demo host's command line (demohost/README.md lists every flag).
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
    QString telemetry;
    QString log;
    QString examplesDir;
    QString outputDir;
    bool help = false;

    // Parses the arguments (program name first). False with error on a bad flag or value.
    bool parse(const QStringList &arguments, QString *error);
    static QString usage();
    static bool isPlainAppName(const QString &name);

    // Whether the arguments ask for the offscreen platform; read before the application object
    // exists, since the platform is chosen when it is made.
    static bool wantsOffscreen(int argc, char **argv);
};
