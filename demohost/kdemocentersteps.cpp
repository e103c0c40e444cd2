#include "kdemocentersteps.h"

#include "kdemostepcontext.h"

#include <corva/kcommand.h>
#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxloggerlite.h>
#include <corvalite/kxwebviewcontainer.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <json/writer.h>
#include <memory>

namespace {
const QString kLogModule = QStringLiteral("demohost");
const char kCenterDialogClass[] = "VEzuZedorudedCenterDlg";
const char kRecentlyCommandId[] = "appRecommendRecentlyWidget";
// The longest a jsCall waits for the center's page (a remote one that fails, then the local one).
const int kCenterLoadLimitMs = 30000;
} // namespace

QWidget *KDemoCenterSteps::findDialog()
{
    // Matching by class name needs no header of the dialog's class, and inherits() accepts
    // subclasses too. A hidden dialog counts as closed.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits(kCenterDialogClass) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

bool KDemoCenterSteps::openCenter(KDemoStepContext &context, const KDemoStep &, QString *problem)
{
    KCommand *recently = context.findCommand(QString::fromLatin1(kRecentlyCommandId), problem);
    if (!recently)
        return false;
    // The center is a modal dialog; it opens from the event loop, so the following steps
    // run while it is open.
    if (!QMetaObject::invokeMethod(recently, "moreBtnClicked", Qt::QueuedConnection)) {
        *problem = QStringLiteral("the recently-used group cannot open the center");
        return false;
    }
    // True means that the call is queued, so findDialog() can still return null until the event
    // loop has run it.
    return true;
}

void KDemoCenterSteps::jsCall(KDemoStepContext &context, const KDemoStep &step,
                              const KDemoStepEnd &done)
{
    const QJsonObject &args = step.args;
    const QString outputPath = context.outputPath(args.value(QStringLiteral("file")).toString());
    QWidget *dialog = findDialog();
    if (!dialog) {
        done(false, QStringLiteral("the recommendation center is not open"));
        return;
    }
    QPointer<KxCommonJsApi> api = dialog->findChild<KxCommonJsApi *>();
    if (!api) {
        done(false, QStringLiteral("the recommendation center has no page API"));
        return;
    }
    QPointer<KxWebViewContainer> container = api->runner();
    if (!container || !container->isLoading()) {
        writeReply(args, outputPath, api, container, done);
        return;
    }
    // The call is made as the page would make it, so it waits for the page; the center may
    // follow a failed remote page with its local one, which is a load of its own. A start
    // address that answers 404 finishes its load first and is then replaced from the status
    // that follows, so the page counts as there only once a turn of the event loop has
    // passed without a new load.
    auto *wait = new QObject(context.owner());
    auto settled = std::make_shared<bool>(false);
    auto settle = [wait, settled, done](bool ok, const QString &problem) {
        if (*settled)
            return;
        *settled = true;
        wait->deleteLater();
        done(ok, problem);
    };
    auto check = [=] {
        if (*settled || (container && container->isLoading()))
            return;
        if (!api) {
            settle(false, QStringLiteral("the recommendation center closed"));
            return;
        }
        // The reply is written before the call is known to be over: a call that closes the
        // center (runApp, closeDlg) destroys the page API while it runs.
        *settled = true;
        wait->deleteLater();
        writeReply(args, outputPath, api, container, done);
    };
    auto checkSoon = [wait, check] {
        QTimer::singleShot(0, wait, check);
    };
    QObject::connect(container, &KxWebViewContainer::loadFinished, wait, checkSoon);
    QObject::connect(container, &KxWebViewContainer::loadFinishedWithCode, wait, checkSoon);
    QObject::connect(api, &QObject::destroyed, wait, [settle] {
        settle(false, QStringLiteral("the recommendation center closed"));
    });
    QTimer::singleShot(kCenterLoadLimitMs, wait, [settle] {
        settle(false,
               QStringLiteral("the center's page did not finish loading within %1 ms")
                   .arg(kCenterLoadLimitMs));
    });
}

void KDemoCenterSteps::writeReply(const QJsonObject &args, const QString &outputPath,
                                  KxCommonJsApi *api, KxWebViewContainer *container,
                                  const KDemoStepEnd &done)
{
    const QString method = args.value(QStringLiteral("method")).toString();
    const QUrl caller = container ? container->getMainFrameNavigateUrl() : QUrl();
    // Nothing of the center is touched after the call: it may have closed the center.
    const Json::Value reply
        = api->dispatch(method, args.value(QStringLiteral("args")).toObject(), caller);

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    const std::string text = Json::writeString(writer, reply) + "\n";
    const QString &path = outputPath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The parts run in order and stop at the first failure, and a short write counts as one.
    // QSaveFile replaces the target only in commit(), so a failure leaves an earlier reply file as
    // it was.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        done(false, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return;
    }
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    compact["emitUTF8"] = true;
    KxLoggerLite::writeInfo(kLogModule,
                            QStringLiteral("KDemoScenarioRunner::jsCall, method:%1, caller:%2, "
                                           "reply:%3.")
                                .arg(method, caller.toString(),
                                     QString::fromStdString(Json::writeString(compact, reply))));
    // The step succeeds once the reply is saved, whatever the reply says, so an error returned by
    // the method is found in the file and not here.
    done(true, QString());
}

bool KDemoCenterSteps::closeCenter(KDemoStepContext &, const KDemoStep &, QString *problem)
{
    QWidget *dialog = findDialog();
    if (!dialog) {
        *problem = QStringLiteral("the recommendation center is not open");
        return false;
    }
    dialog->close();
    return true;
}
