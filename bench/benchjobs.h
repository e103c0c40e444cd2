#pragma once

#include "benchprocess.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

// One whole-process job of a benchmark that runs several in turn.
struct BenchProcessJob
{
    const char *name;
    QString program;
    QStringList arguments;
    // The demo host gets "--offscreen --home <a fresh folder>" in front of the arguments.
    bool demoHost;
};

// Runs every job once per iteration, in turn, so that a machine whose speed drifts slows them
// alike; an iteration's time is the sum of its runs. Each job reports the medians of its runs:
// "<name>_ms" (wall), "<name>_cpu_ms" (user and system, every thread's) and "<name>_peak_MB".
inline void runProcessJobsInTurn(benchmark::State &state, const std::vector<BenchProcessJob> &jobs)
{
    struct Runs
    {
        std::vector<double> ms;
        std::vector<double> cpuMs;
        std::vector<double> peakMB;
    };
    std::vector<Runs> runs(jobs.size());
    for (auto _ : state) {
        double total = 0;
        for (size_t i = 0; i < jobs.size(); ++i) {
            const BenchProcessJob &job = jobs[i];
            QTemporaryDir home;
            QStringList arguments { job.program };
            if (job.demoHost)
                arguments << QStringLiteral("--offscreen") << QStringLiteral("--home")
                          << home.path();
            arguments << job.arguments;
            long peak = 0;
            double cpu = 0;
            const auto start = std::chrono::steady_clock::now();
            if (!runProgram(arguments, &peak, &cpu)) {
                state.SkipWithError("a program did not run to its end");
                return;
            }
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            runs[i].ms.push_back(seconds * 1000.0);
            runs[i].cpuMs.push_back(cpu);
            runs[i].peakMB.push_back(double(peak) / 1024.0);
        }
        state.SetIterationTime(total);
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        const std::string name = jobs[i].name;
        state.counters[name + "_ms"] = median(runs[i].ms);
        state.counters[name + "_cpu_ms"] = median(runs[i].cpuMs);
        state.counters[name + "_peak_MB"] = median(runs[i].peakMB);
    }
}
