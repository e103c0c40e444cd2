// Helper process of the configuration tests: things that can only be seen from outside a
// process (its debugger output).
//   appconfighelper log <home> <line>   writes <line> through the configuration logger
#include "appconfig/appconfiglogger.h"

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4 || qstrcmp(argv[1], "log") != 0) {
        std::fprintf(stderr, "usage: appconfighelper log <home> <line>\n");
        return 2;
    }
    dirs::setOfficeHome(QString::fromLocal8Bit(argv[2]));
    KCoreApplication app(argc, argv);
    AppConfigLogger::write(QString::fromLocal8Bit(argv[3]) + QLatin1Char('\n'));
    return 0;
}
