/*
 * Runs the steps that let time pass or end the run. wait picks one of three ways to wait, and each
 * of them reports through the end callback, while quit reports at once. The timers belong to the
 * context's owner, so none of them fires after that object is gone.
 */
#include "kdemorunsteps.h"

#include "kdemosettle.h"
#include "kdemostepcontext.h"
#include "kdemotooltipprobe.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTimer>

namespace {
// How often a wait for the tooltip looks at it again.
const int kPollIntervalMs = 10;

QString compactJson(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return value.isNull() ? QStringLiteral("null") : value.toVariant().toString();
}
} // namespace

void KDemoRunSteps::wait(KDemoStepContext &context, const KDemoStep &step, const KDemoStepEnd &end)
{
    const int ms = step.args.value(QStringLiteral("ms")).toInt();
    // "until" is looked at first and would hide a "settled" beside it; KDemoScenario::checkStep
    // refuses the pair.
    if (step.args.contains(QStringLiteral("until"))) {
        waitUntil(context, step, ms, end);
        return;
    }
    if (step.args.value(QStringLiteral("settled")).toBool()) {
        KDemoSettle::await(context.owner(), ms, end);
        return;
    }
    QTimer::singleShot(ms, context.owner(), [end] { end(true, QString()); });
}

void KDemoRunSteps::quit(KDemoStepContext &context, const KDemoStep &, const KDemoStepEnd &end)
{
    context.requestQuit();
    end(true, QString());
}

void KDemoRunSteps::waitUntil(KDemoStepContext &context, const KDemoStep &step, int timeoutMs,
                              const KDemoStepEnd &end)
{
    // The tooltip tells nobody when it shows or its picture arrives, so its state is polled;
    // the step ends as soon as it holds.
    const QJsonObject condition = step.args.value(QStringLiteral("until")).toObject();
    // Looking once before any timer starts lets a condition that already holds end the step
    // without delay, even with a timeout of 0.
    if (KDemoToolTipProbe::matches(condition)) {
        end(true, QString());
        return;
    }
    auto *poll = new QTimer(context.owner());
    poll->setInterval(kPollIntervalMs);
    QElapsedTimer clock;
    clock.start();
    // The clock is captured by value, and the copy keeps its start time. The condition is read
    // before the clock, so a state reached just as the time runs out still counts as success.
    QObject::connect(poll, &QTimer::timeout, poll, [end, condition, timeoutMs, poll, clock] {
        const bool reached = KDemoToolTipProbe::matches(condition);
        if (!reached && !clock.hasExpired(timeoutMs))
            return;
        // Stopped before end is called, so that no second timeout can report the step twice. The
        // timer is inside its own signal here, hence deleteLater() instead of delete.
        poll->stop();
        poll->deleteLater();
        const QString problem = reached
            ? QString()
            : QStringLiteral("the tooltip did not reach %1 within %2 ms; it is %3")
                  .arg(compactJson(condition))
                  .arg(timeoutMs)
                  .arg(compactJson(KDemoToolTipProbe::describe()));
        end(reached, problem);
    });
    poll->start();
}
