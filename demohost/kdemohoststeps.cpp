/*
 * Carries out scenario steps by unpacking their JSON arguments and calling the host, the current
 * window or the add-in, all reached through the step context. A step that returns false has set
 * the problem text; on success the text is left untouched. True means that the request was made,
 * not that it had an effect: several steps drop or merely log the answer they get. Steps build on
 * earlier ones, since documents are named by the id they were opened with.
 */
#include "kdemohoststeps.h"

#include "kdemoaddinloader.h"
#include "kdemohost.h"
#include "kdemostepcontext.h"

#include <corva/kxmainwindow.h>
#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>
#include <QEvent>

namespace {
const QString kLogModule = QStringLiteral("demohost");

// A missing id, or one that is not a string, comes back as an empty string; it is then up to the
// host call to refuse it.
QString idOf(const KDemoStep &step)
{
    return step.args.value(QStringLiteral("id")).toString();
}
} // namespace

// The window returned by the host is not looked at, so this step cannot fail the scenario.
bool KDemoHostSteps::openWindow(KDemoStepContext &context, const KDemoStep &, QString *)
{
    context.host()->openWindow();
    return true;
}

// The record does not come from the arguments: the scenario hands it out by the step's index, so
// the index must still match the scenario's own numbering. A missing title is passed on as an
// empty one.
bool KDemoHostSteps::openDocument(KDemoStepContext &context, const KDemoStep &step,
                                  QString *problem)
{
    const QString id = idOf(step);
    if (!context.host()->openDocument(id, step.args.value(QStringLiteral("title")).toString(),
                                      context.scenario().record(step.index))) {
        *problem = QStringLiteral("document \"%1\" could not be opened").arg(id);
        return false;
    }
    return true;
}

bool KDemoHostSteps::activateDocument(KDemoStepContext &context, const KDemoStep &step,
                                      QString *problem)
{
    if (!context.host()->activateDocument(idOf(step))) {
        *problem = QStringLiteral("document \"%1\" is not open").arg(idOf(step));
        return false;
    }
    return true;
}

// Reports the record of a document opened by an earlier step. A false from the host, whatever its
// cause, becomes the one problem text below.
bool KDemoHostSteps::detectRecommendation(KDemoStepContext &context, const KDemoStep &step,
                                          QString *problem)
{
    if (!context.host()->detectRecommendation(idOf(step))) {
        *problem = QStringLiteral("document \"%1\" has no record to report").arg(idOf(step));
        return false;
    }
    return true;
}

bool KDemoHostSteps::contentServiceReady(KDemoStepContext &context, const KDemoStep &, QString *)
{
    context.host()->setContentServiceReady();
    return true;
}

bool KDemoHostSteps::launchApp(KDemoStepContext &context, const KDemoStep &step, QString *)
{
    // A refused launch is the host's answer (logged by the runner), not a broken scenario.
    context.host()->launchApp(step.args.value(QStringLiteral("appId")).toString());
    return true;
}

// toBool() yields false for anything but a JSON boolean, so a missing "enabled" or the string
// "true" switches recommendations off.
bool KDemoHostSteps::setRecommendStatus(KDemoStepContext &context, const KDemoStep &step, QString *)
{
    context.host()->setRecommendStatus(step.args.value(QStringLiteral("enabled")).toBool());
    return true;
}

// The argument object is handed over whole, so which account keys count is decided by the host and
// not here.
bool KDemoHostSteps::signIn(KDemoStepContext &context, const KDemoStep &step, QString *)
{
    context.host()->signIn(step.args);
    return true;
}

bool KDemoHostSteps::signOut(KDemoStepContext &context, const KDemoStep &, QString *)
{
    context.host()->signOut();
    return true;
}

// A missing "dark" reads as false and selects the light skin.
bool KDemoHostSteps::setSkin(KDemoStepContext &context, const KDemoStep &step, QString *)
{
    context.host()->setDarkSkin(step.args.value(QStringLiteral("dark")).toBool());
    return true;
}

bool KDemoHostSteps::resizeWindow(KDemoStepContext &context, const KDemoStep &step,
                                  QString *problem)
{
    KxMainWindow *window = context.currentWindow();
    if (!window) {
        *problem = QStringLiteral("there is no main window to resize");
        return false;
    }
    // toInt() gives 0 for a missing value and also for a fraction: a width of 800.5 becomes 0, not
    // 800.
    const QSize size(step.args.value(QStringLiteral("width")).toInt(),
                     step.args.value(QStringLiteral("height")).toInt());
    window->resize(size);
    // The layouts follow in the event loop; the next step sees the window laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Both sizes are logged because a window's minimum or maximum size can override the one asked
    // for. Step indexes count from 0 and the log from 1, so index 4 appears as step 5.
    KxLoggerLite::writeInfo(
        kLogModule,
        QStringLiteral("KDemoScenarioRunner::resizeWindow, step %1, asked:%2x%3, "
                       "size:%4x%5.")
            .arg(step.index + 1)
            .arg(size.width())
            .arg(size.height())
            .arg(window->width())
            .arg(window->height()));
    return true;
}

// Sends one named message to the add-in and logs what came back. Only a missing or unloaded add-in
// fails the step; the result of send() is logged but not judged.
bool KDemoHostSteps::sendMessage(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    KDemoAddinLoader *addin = context.addin();
    if (!addin || !addin->isLoaded()) {
        *problem = QStringLiteral("no add-in is loaded");
        return false;
    }
    const QString message = step.args.value(QStringLiteral("name")).toString();
    // The reply counters run on across messages, so they are noted before sending and subtracted
    // afterwards: 3 before and 5 after is logged as 2. Replies that arrive after the log line is
    // written are not in the difference.
    const int firstReplies = addin->firstReplies();
    const int secondReplies = addin->secondReplies();
    const int result = addin->send(message);
    KxLoggerLite::writeInfo(kLogModule,
                            QStringLiteral("KDemoScenarioRunner::sendMessage, step %1, message:%2, "
                                           "result:%3, firstReply:%4, secondReply:%5.")
                                .arg(step.index + 1)
                                .arg(message)
                                .arg(result)
                                .arg(addin->firstReplies() - firstReplies)
                                .arg(addin->secondReplies() - secondReplies));
    return true;
}
