#include "kdemowebsettle.h"

#include <corvalite/kxwebbackendview.h>
#include <corvalite/kxwebviewcontainer.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {
// Between two questions to a page; each waits for the page's answer first.
const int kAskIntervalMs = 10;

// The state lives in the page and goes with it, so a page loaded anew starts over. Every
// question starts a round, unless one runs: it decodes the pictures and waits two animation
// frames. Two rounds in a row that end with nothing pending and the same page are settled; the
// answer then counts the rounds, so the host can compare what it shows rounds apart.
const char kProbe[] = R"((function () {
    var s = window.__demoSettle;
    if (!s) {
        s = window.__demoSettle = { busy: false, state: "starting", rounds: 0, last: null };
    }
    function pending() {
        if (document.readyState !== "complete")
            return "the document is loading";
        var images = Array.prototype.slice.call(document.images);
        var loading = images.filter(function (i) { return !i.complete; }).length;
        if (loading)
            return loading + " of " + images.length + " pictures loading";
        if (document.fonts && document.fonts.status !== "loaded")
            return "fonts loading";
        if (document.getAnimations) {
            var running = document.getAnimations().filter(function (a) {
                return a.playState === "running";
            }).length;
            if (running)
                return running + " animations running";
        }
        return "";
    }
    function signature() {
        return document.documentElement.className + "|" + document.body.innerHTML;
    }
    if (!s.busy) {
        var now = pending();
        if (now) {
            s.state = now;
            s.rounds = 0;
        } else {
            s.busy = true;
            var start = signature();
            var decodes = Array.prototype.slice.call(document.images).filter(function (i) {
                return i.naturalWidth > 0 && i.decode;
            }).map(function (i) {
                return i.decode().catch(function () {});
            });
            Promise.all(decodes).then(function () {
                requestAnimationFrame(function () {
                    requestAnimationFrame(function () {
                        s.busy = false;
                        var after = pending();
                        var same = !after && signature() === start
                            && (s.rounds === 0 || s.last === start);
                        s.rounds = same ? s.rounds + 1 : 0;
                        s.last = start;
                        s.state = after || (same ? "drawn" : "the page changed");
                    });
                });
            });
        }
    }
    return s.rounds >= 2 ? "settled " + s.rounds : s.state;
})())";

QList<QPointer<KxWebBackendView>> shownViews()
{
    QList<QPointer<KxWebBackendView>> views;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (KxWebViewContainer *container : window->findChildren<KxWebViewContainer *>()) {
            if (container->isVisible() && container->view())
                views.append(container->view());
        }
    }
    return views;
}

struct Wait
{
    QPointer<QObject> owner;
    QList<QPointer<KxWebBackendView>> views;
    QElapsedTimer clock;
    int timeoutMs = 0;
    QString state;
    // What the first view showed when it last answered settled, and after which round.
    QImage shown;
    int shownRound = -1;
    KDemoWebSettle::Done done;
    bool over = false;

    void finish(bool settled, const QString &problem)
    {
        if (over)
            return;
        over = true;
        done(settled, problem);
    }

    // The page has drawn its last frame, but the host may show it a moment later (under load,
    // frames reach the widget late): the view counts as settled once it showed the same pixels
    // two page rounds apart.
    void settledAnswer(int round, KxWebBackendView *view)
    {
        if (shownRound >= 0 && round < shownRound + 2)
            return;
        const QImage now = view ? view->grab().toImage() : QImage();
        if (shownRound >= 0 && now == shown) {
            views.removeFirst();
            shownRound = -1;
            shown = QImage();
            return;
        }
        shown = now;
        shownRound = round;
        state = QStringLiteral("the view still changes");
    }

    // Asks the first view not yet settled; the next question follows its answer.
    static void ask(const std::shared_ptr<Wait> &wait)
    {
        while (!wait->views.isEmpty() && !wait->views.first())
            wait->views.removeFirst();
        if (wait->views.isEmpty()) {
            wait->finish(true, QString());
            return;
        }
        if (wait->clock.hasExpired(wait->timeoutMs)) {
            wait->finish(false,
                         QStringLiteral("the web page did not settle within %1 ms; it reports: %2")
                             .arg(wait->timeoutMs)
                             .arg(wait->state));
            return;
        }
        QPointer<KxWebBackendView> view = wait->views.first();
        view->evaluateJavaScript(
            KDemoWebSettle::probeScript(), [wait, view](const QVariant &answer) {
                if (wait->over || !wait->owner)
                    return;
                if (!answer.isValid() && view) {
                    // A view that cannot be asked is taken as it is.
                    wait->views.removeFirst();
                } else if (answer.toString().startsWith(QLatin1String("settled "))) {
                    wait->settledAnswer(answer.toString().mid(8).toInt(), view);
                } else {
                    wait->state = answer.toString();
                    wait->shownRound = -1;
                }
                QTimer::singleShot(kAskIntervalMs, wait->owner, [wait] { ask(wait); });
            });
    }
};
} // namespace

QString KDemoWebSettle::probeScript()
{
    return QString::fromUtf8(kProbe);
}

void KDemoWebSettle::await(QObject *owner, int timeoutMs, const Done &done)
{
    auto wait = std::make_shared<Wait>();
    wait->owner = owner;
    wait->views = shownViews();
    wait->timeoutMs = timeoutMs;
    wait->state = QStringLiteral("no answer");
    wait->done = done;
    wait->clock.start();
    // A page that never answers (its renderer gone) still ends the wait.
    QTimer::singleShot(timeoutMs + 1000, owner, [wait] {
        wait->finish(false,
                     QStringLiteral("the web page did not answer within %1 ms; it reported: %2")
                         .arg(wait->timeoutMs)
                         .arg(wait->state));
    });
    QTimer::singleShot(0, owner, [wait] { Wait::ask(wait); });
}
