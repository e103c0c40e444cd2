// A second host process for the settings format tests; it registers no record type.
//   lite_settingspeer <home> read                 prints "<key> <type name>" for every key, in
//                                                 order, "absent" for a value it cannot read
//   lite_settingspeer <home> write <key> <value>  sets one text value
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    dirs::setOfficeHome(args.at(1));
    KPluginsSettings settings(QSettings::UserScope);
    if (args.at(2) == QLatin1String("read") && args.size() == 3) {
        QTextStream out(stdout);
        QStringList keys = settings.allKeys();
        keys.sort();
        for (const QString &key : qAsConst(keys)) {
            const QVariant value = settings.value(key);
            out << key << ' ' << (value.isValid() ? value.typeName() : "absent") << '\n';
        }
        return 0;
    }
    if (args.at(2) == QLatin1String("write") && args.size() == 5) {
        settings.setValue(args.at(3), args.at(4));
        settings.sync();
        return settings.status() == QSettings::NoError ? 0 : 1;
    }
    return 2;
}
