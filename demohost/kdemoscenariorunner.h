#pragma once

#include "kdemooptions.h"
#include "kdemoscenario.h"
#include "kdemostepcontext.h"

#include <QObject>

class KDemoAddinLoader;
class KDemoHost;

// Runs the steps of a scenario one after another, each in its own turn of the event loop, so
// that what a step sets off (queued signals, deferred layouts, timers of the add-in) happens
// before the next one. A step that cannot do what it names (a command that is not there, a
// hidden tab) stops the run with a message naming the scenario, the step and the problem.
class KDemoScenarioRunner : public QObject
{
    Q_OBJECT
public:
    // Exit code of a run stopped by a step that could not be done.
    static const int StepFailed = 3;

    // addin receives the messages of sendMessage steps.
    KDemoScenarioRunner(KDemoHost *host, KDemoAddinLoader *addin, const KDemoScenario &scenario,
                        const KDemoOptions &options, QObject *parent = nullptr);

    void start();

Q_SIGNALS:
    // code 0 after the last step (or "quit") of a scenario that ends the program
    void finished(int code, const QString &message);
    // the steps of a scenario that keeps the program running are done
    void stepsDone();

private:
    void runNext();
    // Goes on with the next step, or stops the run when a step that is not optional failed.
    void endStep(const KDemoStep &step, bool done, const QString &problem);
    void fail(const KDemoStep &step, const QString &problem);

    KDemoStepContext m_context;
    int m_next = 0;
    bool m_done = false;
};
