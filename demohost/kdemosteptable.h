#pragma once

#include <QStringList>

#include <functional>

class KDemoStepContext;
class QString;
struct KDemoStep;

// Tells the run that a step is over: done, or not with the problem that stopped it.
using KDemoStepEnd = std::function<void(bool done, const QString &problem)>;
// Runs a step; it calls end once, at once or when what it waits for has come.
using KDemoStepHandler
    = void (*)(KDemoStepContext &context, const KDemoStep &step, const KDemoStepEnd &end);

// One step a scenario may name: its name ("do"), its arguments as KDemoKeyCheck reads them,
// and what runs it.
struct KDemoStepSpec
{
    const char *name;
    const char *args;
    KDemoStepHandler run;
};

// Every step a scenario may name; the scenario's check and the runner read the same table.
class KDemoStepTable
{
public:
    // The step called name, or null.
    static const KDemoStepSpec *find(const QString &name);
    static QStringList names();
};
