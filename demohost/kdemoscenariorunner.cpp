/*
 * Drives a checked scenario through the event loop. Each turn takes one step, looks up its handler
 * and gives it a callback; the callback decides whether to queue the next turn, skip a failed
 * optional step or end the run. Once m_done is set, turns and callbacks that still arrive do
 * nothing.
 */
#include "kdemoscenariorunner.h"

#include "kdemologging.h"
#include "kdemosteptable.h"

#include <corvalite/kxloggerlite.h>

#include <QJsonDocument>
#include <QTimer>

namespace {
const QString kLogModule = QStringLiteral("demohost");
} // namespace

KDemoScenarioRunner::KDemoScenarioRunner(KDemoHost *host, KDemoAddinLoader *addin,
                                         const KDemoScenario &scenario, const KDemoOptions &options,
                                         QObject *parent)
    : QObject(parent)
    , m_context(host, addin, scenario, options, this)
{ }

// Queued, so the caller can still connect to the signals after this call returns.
void KDemoScenarioRunner::start()
{
    QTimer::singleShot(0, this, &KDemoScenarioRunner::runNext);
}

void KDemoScenarioRunner::fail(const KDemoStep &step, const QString &problem)
{
    // Set before the signal, so that a slot which gets back into the runner finds the run over.
    m_done = true;
    emit finished(StepFailed,
                  QStringLiteral("%1: step %2 (%3): %4")
                      .arg(m_context.scenario().path())
                      .arg(step.index + 1)
                      .arg(step.name, problem));
}

void KDemoScenarioRunner::runNext()
{
    if (m_done)
        return;
    const QList<KDemoStep> steps = m_context.scenario().steps();
    if (m_next >= steps.size()) {
        m_done = true;
        if (m_context.scenario().quitsAtEnd())
            emit finished(0, QString());
        else
            emit stepsDone();
        return;
    }
    // m_next moves on before the handler runs, so the next turn takes the following step whenever
    // this one ends.
    const KDemoStep &step = steps.at(m_next++);
    qCDebug(lcDemoScenario).noquote()
        << "step" << step.index + 1
        << QString::fromUtf8(QJsonDocument(step.args).toJson(QJsonDocument::Compact));
    KxLoggerLite::writeInfo(
        kLogModule,
        QStringLiteral("KDemoScenarioRunner, step %1: %2.").arg(step.index + 1).arg(step.name));
    const KDemoStepSpec *spec = KDemoStepTable::find(step.name);
    if (!spec) {
        endStep(step, false, QStringLiteral("the runner does not know this step"));
        return;
    }
    // The callback holds its own copy of step, since a handler may call it after this function and
    // its list are gone.
    spec->run(m_context, step,
              [this, step](bool done, const QString &problem) { endStep(step, done, problem); });
}

void KDemoScenarioRunner::endStep(const KDemoStep &step, bool done, const QString &problem)
{
    if (m_done)
        return;
    // Looked at before the result, so a requested quit ends the run with code 0 even if the step
    // reports a problem.
    if (m_context.quitRequested()) {
        m_done = true;
        emit finished(0, QString());
        return;
    }
    if (!done) {
        if (!step.args.value(QStringLiteral("optional")).toBool()) {
            fail(step, problem);
            return;
        }
        // An optional step shows what a record does where the add-in can; a tour goes on.
        KxLoggerLite::writeInfo(kLogModule,
                                QStringLiteral("KDemoScenarioRunner, step %1 (%2) skipped, %3.")
                                    .arg(step.index + 1)
                                    .arg(step.name, problem));
    }
    QTimer::singleShot(0, this, &KDemoScenarioRunner::runNext);
}
