/*
 * Carries out the output steps of a scenario by reading the step's arguments and handing them to
 * the matching writer. File names go through the context's outputPath first, and the writer's
 * result and problem text become those of the step.
 */
#include "kdemooutputsteps.h"

#include "kdemoexplainer.h"
#include "kdemoscreenshot.h"
#include "kdemostepcontext.h"
#include "kdemotabdumper.h"

#include <corva/kxmainwindow.h>

namespace {
// A missing or non-string "file" comes back as an empty string.
QString fileOf(const KDemoStep &step)
{
    return step.args.value(QStringLiteral("file")).toString();
}
} // namespace

bool KDemoOutputSteps::dumpTab(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    return KDemoTabDumper::write(context.outputPath(fileOf(step)), problem);
}

bool KDemoOutputSteps::explain(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    // "-" is a request for the table, not a file name, so it is passed on without going through
    // outputPath.
    const QString file = fileOf(step);
    return KDemoExplainer::write(context.currentWindow(),
                                 file == QLatin1String("-") ? file : context.outputPath(file),
                                 problem);
}

bool KDemoOutputSteps::screenshot(KDemoStepContext &context, const KDemoStep &step,
                                  QString *problem)
{
    // Without "clip" the object is empty and each number reads as 0, so save() receives an empty
    // rectangle.
    const QJsonObject clip = step.args.value(QStringLiteral("clip")).toObject();
    return KDemoScreenshot::save(context.currentWindow(), context.outputPath(fileOf(step)), problem,
                                 QRect(clip.value(QStringLiteral("x")).toInt(),
                                       clip.value(QStringLiteral("y")).toInt(),
                                       clip.value(QStringLiteral("width")).toInt(),
                                       clip.value(QStringLiteral("height")).toInt()));
}
