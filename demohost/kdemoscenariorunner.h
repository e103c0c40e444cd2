#pragma once

#include "kdemooptions.h"
#include "kdemoscenario.h"

#include <QObject>
#include <QPointer>

class KCommand;
class KDemoAddinLoader;
class KDemoHost;
class KxMainWindow;
class QWidget;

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
    // The output path of a step's file argument.
    QString outputPath(const QString &fileName) const;

Q_SIGNALS:
    // code 0 after the last step (or "quit") of a scenario that ends the program
    void finished(int code, const QString &message);
    // the steps of a scenario that keeps the program running are done
    void stepsDone();

private:
    void runNext();
    bool runStep(const KDemoStep &step, QString *problem);
    // Goes on with the next step, or stops the run when a step that is not optional failed.
    void endStep(const KDemoStep &step, bool done, const QString &problem);
    // A "wait" with "until": polls the tooltip until it matches or timeoutMs have passed.
    void waitUntil(const KDemoStep &step, int timeoutMs);
    KxMainWindow *currentWindow() const;
    KCommand *findCommand(const QString &id, QString *problem) const;
    QWidget *findWidget(KCommand *command) const;
    QWidget *findGroupWidget(KCommand *command, const char *className) const;
    bool sendMessage(const KDemoStep &step, QString *problem);
    void fail(const KDemoStep &step, const QString &problem);

    KDemoHost *m_host;
    KDemoAddinLoader *m_addin;
    KDemoScenario m_scenario;
    KDemoOptions m_options;
    int m_next = 0;
    QPointer<QWidget> m_hovered;
    bool m_done = false;
};
