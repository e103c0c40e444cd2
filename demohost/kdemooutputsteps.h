#pragma once

#include "kdemosteptable.h"

class KDemoStepContext;
class QString;
struct KDemoStep;

// The scenario steps that write what the add-in built: the tab dump, the explanation of the
// last build and a screenshot of the current window, each to a file of the run's output folder.
// A screenshot waits until every shown web page has drawn itself whole.
class KDemoOutputSteps
{
public:
    static bool dumpTab(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool explain(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static void screenshot(KDemoStepContext &context, const KDemoStep &step,
                           const KDemoStepEnd &end);
};
