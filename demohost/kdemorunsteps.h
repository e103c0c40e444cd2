#pragma once

#include "kdemosteptable.h"

// The scenario steps about the run's own course: waiting (a time, until the rich tooltip reaches
// a state, or until what the window shows has settled) and ending the run.
class KDemoRunSteps
{
public:
    static void wait(KDemoStepContext &context, const KDemoStep &step, const KDemoStepEnd &end);
    static void quit(KDemoStepContext &context, const KDemoStep &step, const KDemoStepEnd &end);

private:
    // Polls the tooltip until it matches "until" or timeoutMs have passed.
    static void waitUntil(KDemoStepContext &context, const KDemoStep &step, int timeoutMs,
                          const KDemoStepEnd &end);
};
