/*
 * Runs the scenario steps that write a file, taking the name from the step's "file" argument and
 * the folder from the step context. The tab dump and the explanation are written at once and
 * report through their return value. The screenshot has to wait for web pages, so it returns early
 * and reports later through the end callback.
 */
#include "kdemooutputsteps.h"

#include "kdemoexplainer.h"
#include "kdemoscreenshot.h"
#include "kdemostepcontext.h"
#include "kdemotabdumper.h"
#include "kdemowebsettle.h"

#include <corva/kxmainwindow.h>

#include <QPointer>

namespace {
// Far longer than a page on this machine takes to draw its pictures, also under load.
const int kWebSettleLimitMs = 30000;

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
    // "-" asks for a table instead of a file, so it must not be turned into a path in the output
    // folder.
    const QString file = fileOf(step);
    return KDemoExplainer::write(context.currentWindow(),
                                 file == QLatin1String("-") ? file : context.outputPath(file),
                                 problem);
}

void KDemoOutputSteps::screenshot(KDemoStepContext &context, const KDemoStep &step,
                                  const KDemoStepEnd &end)
{
    // Without a "clip" each number reads as 0 and part is an empty rectangle.
    const QJsonObject clip = step.args.value(QStringLiteral("clip")).toObject();
    const QRect part(
        clip.value(QStringLiteral("x")).toInt(), clip.value(QStringLiteral("y")).toInt(),
        clip.value(QStringLiteral("width")).toInt(), clip.value(QStringLiteral("height")).toInt());
    const QString path = context.outputPath(fileOf(step));
    // The window may be closed during the wait; the QPointer then turns null instead of dangling.
    // The lambda holds copies of everything it needs, because this method has returned by the time
    // it runs.
    QPointer<KxMainWindow> window = context.currentWindow();
    KDemoWebSettle::await(context.owner(), kWebSettleLimitMs,
                          [window, path, part, end](bool settled, const QString &problem) {
                              if (!settled) {
                                  end(false, problem);
                                  return;
                              }
                              QString error;
                              const bool saved = KDemoScreenshot::save(window, path, &error, part);
                              end(saved, error);
                          });
}
