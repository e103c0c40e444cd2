// A second host process for the engagement tests: reads and writes the engagement records of
// the plug-in settings under a given host home, as another host application would.
//
//   engagementpeer <home> <app> read-exposure <reportId>
//   engagementpeer <home> <app> write-exposure <reportId> <showCount> <clicked 0|1> <yyyy-MM-dd>
//   engagementpeer <home> <app> read-autoselect
//   engagementpeer <home> <app> judge <limit> <cycle>
//   engagementpeer <home> <app> read-lightup <reportId>
//   engagementpeer <home> <app> write-setting <key> <value>   (reads no record first)
//   engagementpeer <home> <app> write-settings <prefix> <count>
//                                      <prefix>/k1 ... <prefix>/k<count>, each through its own
//                                      settings object, reading no record
//   engagementpeer <home> <app> write-setting-bare <key> <value>
//                                      (before the record types are registered at all)
//   engagementpeer <home> <app> stress <rounds>
//                                      each round: one showing of "shared.a" and "shared.b",
//                                      one light-up of "shared.lit", one auto-selection
//
// Prints one line: "cmdId|showCount|clicked|date", "cycleDate|selectCount",
// "selected|cycleDate|selectCount" or the counter.
#include "engagement/krbapprecommendengagementstore.h"

#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>

#include <QCoreApplication>
#include <QTextStream>

#include <limits>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    dirs::setOfficeHome(args.at(1));
    QCoreApplication::setApplicationName(args.at(2));
    const QString &op = args.at(3);
    if (op == QLatin1String("write-setting-bare") && args.size() == 6) {
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(args.at(4), args.at(5));
        return 0;
    }
    KRbAppRecommendEngagementStore::registerTypes();
    QTextStream out(stdout);
    const auto date = [](const QDate &d) {
        return d.toString(Qt::ISODate);
    };

    if (op == QLatin1String("read-exposure") && args.size() == 5) {
        const KRbAppRecommendExposureData data
            = KRbAppRecommendEngagementStore::loadExposureData(args.at(4));
        out << data.cmdId << '|' << data.showCount << '|' << (data.clicked ? 1 : 0) << '|'
            << date(data.showDate) << '\n';
        return 0;
    }
    if (op == QLatin1String("write-exposure") && args.size() == 8) {
        KRbAppRecommendExposureData data;
        data.cmdId = args.at(4);
        data.showCount = args.at(5).toInt();
        data.clicked = args.at(6) == QLatin1String("1");
        data.showDate = QDate::fromString(args.at(7), Qt::ISODate);
        KRbAppRecommendEngagementStore::loadExposureData(data.cmdId);
        KRbAppRecommendEngagementStore::saveExposureData(data.cmdId, data);
        return 0;
    }
    if (op == QLatin1String("read-autoselect")) {
        const KRbAppRecommendAutoSelectData data
            = KRbAppRecommendEngagementStore::loadAutoSelectData();
        out << date(data.cycleDate) << '|' << data.selectCount << '\n';
        return 0;
    }
    if (op == QLatin1String("judge") && args.size() == 6) {
        KRbAppRecommendAutoSelectData data = KRbAppRecommendEngagementStore::loadAutoSelectData();
        const bool selected = KRbAppRecommendEngagementStore::judgeAutoSelectData(
            args.at(4).toInt(), args.at(5).toInt(), data);
        if (selected)
            KRbAppRecommendEngagementStore::saveAutoSelectData(data);
        out << (selected ? 1 : 0) << '|' << date(data.cycleDate) << '|' << data.selectCount << '\n';
        return 0;
    }
    if (op == QLatin1String("write-settings") && args.size() == 6) {
        for (int k = 1; k <= args.at(5).toInt(); ++k) {
            KPluginsSettings settings(QSettings::UserScope);
            settings.setValue(args.at(4) + QStringLiteral("/k") + QString::number(k), k);
        }
        return 0;
    }
    if (op == QLatin1String("write-setting") && args.size() == 6) {
        KPluginsSettings settings(QSettings::UserScope);
        settings.setValue(args.at(4), args.at(5));
        return 0;
    }
    if (op == QLatin1String("stress") && args.size() == 5) {
        const QVector<KRbAppRecommendEngagementStore::ShownCommand> showing {
            { QStringLiteral("shared.a"), true }, { QStringLiteral("shared.b"), true }
        };
        for (int round = args.at(4).toInt(); round > 0; --round) {
            KRbAppRecommendEngagementStore::recordExposureShow(showing);
            KRbAppRecommendEngagementStore::takeLightUp(QStringLiteral("shared.lit"),
                                                        std::numeric_limits<int>::max());
            KRbAppRecommendEngagementStore::takeAutoSelection(std::numeric_limits<int>::max(), 1);
        }
        return 0;
    }
    if (op == QLatin1String("read-lightup") && args.size() == 5) {
        out << KRbAppRecommendEngagementStore::lightUpCount(args.at(4)) << '\n';
        return 0;
    }
    return 2;
}
