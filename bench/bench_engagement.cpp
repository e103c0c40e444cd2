// The engagement records in the plug-in settings: recording one showing of the tab, and reading
// the recent app records, each beside what it is held against.
#include "engagement/krbapprecommendengagementstore.h"
#include "engagement/krbapprecommendrecentapps.h"

#include <corvalite/kappmgr.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString appId(int index)
{
    return QStringLiteral("app%1").arg(index);
}

// A fresh host home for one benchmark, removed with it.
class BenchHome
{
public:
    BenchHome()
    {
        dirs::setOfficeHome(m_dir.path());
        KxLoggerLite::setLogFilePath(m_dir.filePath(QStringLiteral("host.log")));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

QVector<KRbAppRecommendEngagementStore::ShownCommand> showing(int count)
{
    QVector<KRbAppRecommendEngagementStore::ShownCommand> commands;
    commands.reserve(count);
    for (int i = 0; i < count; ++i)
        commands.append({ appId(i), true });
    return commands;
}

// One showing of a tab of N commands, as the tab-shown sequence records it: one settings
// object under the lock, the file read once and written once.
void BM_RecordShowing(benchmark::State &state)
{
    BenchHome home;
    const QVector<KRbAppRecommendEngagementStore::ShownCommand> commands
        = showing(int(state.range(0)));
    KRbAppRecommendEngagementStore::recordExposureShow(commands);
    for (auto _ : state)
        KRbAppRecommendEngagementStore::recordExposureShow(commands);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordShowing)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same showing one command at a time, a settings object each: what the tab did before.
void BM_RecordShowingPerCommand(benchmark::State &state)
{
    BenchHome home;
    const QVector<KRbAppRecommendEngagementStore::ShownCommand> commands
        = showing(int(state.range(0)));
    KRbAppRecommendEngagementStore::recordExposureShow(commands);
    for (auto _ : state) {
        for (const auto &command : commands)
            KRbAppRecommendEngagementStore::recordExposureShow(command.reportId, command.visible);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordShowingPerCommand)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor of a showing: reading the same file into one settings object and writing it back.
void BM_SettingsReadWriteOnce(benchmark::State &state)
{
    BenchHome home;
    KRbAppRecommendEngagementStore::recordExposureShow(showing(int(state.range(0))));
    int round = 0;
    for (auto _ : state) {
        KPluginsSettings settings(QSettings::UserScope);
        benchmark::DoNotOptimize(settings.allKeys().size());
        settings.setValue(QStringLiteral("bench/round"), ++round);
    }
}
BENCHMARK(BM_SettingsReadWriteOnce)->Arg(1000)->Unit(benchmark::kMillisecond);

// N recent app records of the signed-out user, each an app of the catalog.
class RecentAppsFixture : public benchmark::Fixture
{
public:
    void SetUp(const benchmark::State &state) override
    {
        m_home.reset(new BenchHome);
        const int count = int(state.range(0));
        QJsonArray records;
        m_effective = QJsonObject();
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        {
            KPluginsSettings settings(QSettings::UserScope);
            settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
            for (int i = 0; i < count; ++i) {
                records.append(QJsonObject { { QStringLiteral("id"), appId(i) },
                                             { QStringLiteral("name"), appId(i) },
                                             { QStringLiteral("available"), true } });
                m_effective.insert(appId(i), QJsonObject { { QStringLiteral("appId"), appId(i) } });
                settings.setValue(appId(i), start.addSecs(i * 61));
            }
        }
        const QString catalog = m_home->path() + QStringLiteral("/apps.json");
        QFile file(catalog);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(records).toJson(QJsonDocument::Compact));
        file.close();
        m_apps.reset(new KAppMgr);
        m_apps->loadCatalogFile(catalog);
    }

    void TearDown(const benchmark::State &) override
    {
        m_apps.reset();
        m_home.reset();
    }

protected:
    std::unique_ptr<BenchHome> m_home;
    std::unique_ptr<KAppMgr> m_apps;
    QJsonObject m_effective;
};

BENCHMARK_DEFINE_F(RecentAppsFixture, ReadRecentAppRecords)(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonArray recent = readRecentAppRecords(m_effective);
        if (recent.size() != state.range(0)) {
            state.SkipWithError("not every record was read");
            return;
        }
        benchmark::DoNotOptimize(recent.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_REGISTER_F(RecentAppsFixture, ReadRecentAppRecords)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// What the read is held against: every key and value of the same group, in the same settings.
BENCHMARK_DEFINE_F(RecentAppsFixture, AllKeysAndValues)(benchmark::State &state)
{
    for (auto _ : state) {
        KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
        int valid = 0;
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            valid += settings.value(key).toDateTime().isValid() ? 1 : 0;
        if (valid != state.range(0)) {
            state.SkipWithError("not every record was read");
            return;
        }
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_REGISTER_F(RecentAppsFixture, AllKeysAndValues)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    KRbAppRecommendEngagementStore::registerTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
