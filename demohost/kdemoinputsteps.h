#pragma once

class KDemoStepContext;
class QString;
struct KDemoStep;

// The scenario steps of the pointer and the keyboard: hovering a command's widget until its
// tooltip asks to show and leaving it, pressing the open rich tooltip's "Use Now", giving a
// command's widget the focus and typing keys.
class KDemoInputSteps
{
public:
    static bool hover(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool leave(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool useNow(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool focus(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool key(KDemoStepContext &context, const KDemoStep &step, QString *problem);
};
