#pragma once

class KCommand;
class KDemoStepContext;
class QString;
class QWidget;
struct KDemoStep;

// The scenario steps on the ribbon: choosing a tab of the header bar, running a command,
// announcing a drop-down list and turning the pages of a solution group.
class KDemoTabSteps
{
public:
    static bool selectTab(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool trigger(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool popup(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool pageDown(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool pageUp(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool scrollRibbon(KDemoStepContext &context, const KDemoStep &step, QString *problem);

private:
    static bool turnPage(KDemoStepContext &context, const KDemoStep &step, const char *slot,
                         QString *problem);
    static QWidget *findGroupWidget(KDemoStepContext &context, KCommand *command,
                                    const char *className);
};
