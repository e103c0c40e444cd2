// Helper process for the telemetry tests: a host that posts events and ends in a chosen way.
//   lite_telemetryposter batches FILE   posts batch 0, 1, 2, ... of 5 events each, one batch per
//                                        event-loop turn, printing "posted N" after batch N,
//                                        until it is killed
//   lite_telemetryposter quit FILE      posts 5 events and asks the application to quit in the
//                                        same turn, then leaves without running any destructor
// Events are named "b<batch>e<index>".
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfoc.h>

#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
constexpr int kEventsPerBatch = 5;

void postBatch(int batch)
{
    for (int i = 0; i < kEventsPerBatch; ++i)
        KDcInfoC::instance()->postGeneralEvent(
            QStringLiteral("b%1e%2").arg(batch).arg(i),
            { { QStringLiteral("batch"), QString::number(batch) } }, 0, 0, 1, true);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    KCoreApplication app(argc, argv);
    app.installDefaultServices();
    KDcInfoC::instance()->setOutputFilePath(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "quit") == 0) {
        QTimer::singleShot(0, &app, [] {
            postBatch(0);
            QCoreApplication::quit();
        });
        app.exec();
        // Only what the quit wrote is in the file: no destructor runs.
        std::fflush(stdout);
        ::_exit(0);
    }
    if (std::strcmp(argv[1], "batches") != 0)
        return 2;
    int batch = 0;
    QTimer turn;
    // A short pause between batches keeps them in turns of their own.
    turn.setInterval(2);
    QObject::connect(&turn, &QTimer::timeout, &app, [&batch] {
        postBatch(batch);
        std::printf("posted %d\n", batch);
        std::fflush(stdout);
        ++batch;
    });
    turn.start();
    return app.exec();
}
