#pragma once

#include <QString>

struct KDemoOptions;

// Runs a simulation file: each simulated day is a host session of its own, this program run
// again with that day's scenario on the same home, under faketime with the clock at the day's
// time in the local zone; the add-in itself is not told anything about it. Afterwards it
// writes simulation.json, simulation.csv and simulation.png into the output folder.
class KDemoSimulation
{
public:
    enum ExitCode { Done = 0, OutputFailed = 1, BadInput = 2, DayFailed = 3 };

    // Reports problems and progress on standard error; returns the exit code.
    static int run(const KDemoOptions &options, const QString &program);
};
