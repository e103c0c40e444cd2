/*
 * Polls the application until nothing it can look at is changing, then leaves the web pages to
 * KDemoWebSettle. await() puts the state of one wait into a shared Look, whose next() asks
 * pending() for reasons to go on waiting and books its own next turn on a timer. The booked call
 * holds the Look alive, and it is tied to owner, so deleting owner ends the wait without done
 * being called.
 */
#include "kdemosettle.h"

#include "kdemotooltipprobe.h"
#include "kdemowebsettle.h"

#include <corva/kmainwindow.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {
// How often the state is looked at again.
const int kLookIntervalMs = 10;

// An object counts as under itself. With a null ancestor the result is false, so ignoring nothing
// needs no special case.
bool isUnder(const QObject *object, const QObject *ancestor)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

QString nameOf(const QObject *object)
{
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                          : QStringLiteral("%1 \"%2\"")
                                .arg(QString::fromLatin1(object->metaObject()->className()), name);
}

void addRunningTimers(const QObject *root, const QObject *ignored, QStringList *pending)
{
    for (const QTimer *timer : root->findChildren<QTimer *>()) {
        if (timer->isActive() && !isUnder(timer, ignored))
            pending->append(QStringLiteral("a timer of %1 runs (%2 ms)")
                                .arg(timer->parent() ? nameOf(timer->parent()) : nameOf(timer))
                                .arg(timer->interval()));
    }
}

struct Look
{
    QPointer<QObject> owner;
    QElapsedTimer clock;
    int timeoutMs = 0;
    int quietLooks = 0;
    KDemoSettle::Done done;

    static void next(const std::shared_ptr<Look> &look)
    {
        if (!look->owner)
            return;
        // Delivering posted events first lets the layouts and timers they start show up in this
        // very look.
        QCoreApplication::sendPostedEvents();
        const QStringList pending = KDemoSettle::pending(look->owner);
        if (!pending.isEmpty()) {
            look->quietLooks = 0;
            // The timeout is tested only while something is pending; a quiet look that comes late
            // still goes on.
            if (look->clock.hasExpired(look->timeoutMs)) {
                look->done(false,
                           QStringLiteral("the window did not settle within %1 ms: %2")
                               .arg(look->timeoutMs)
                               .arg(pending.join(QStringLiteral("; "))));
                return;
            }
            QTimer::singleShot(kLookIntervalMs, look->owner, [look] { next(look); });
            return;
        }
        // One quiet look may fall between two changes, so the count must reach 2, and a pending
        // look sets it back to 0.
        if (++look->quietLooks < 2) {
            QTimer::singleShot(0, look->owner, [look] { next(look); });
            return;
        }
        // The pages last: what they draw follows what the widgets show.
        const int left = qMax(0, look->timeoutMs - int(look->clock.elapsed()));
        // Both stages share one timeout: with 5000 ms given and 1200 ms used, the pages get 3800
        // ms, and 0 once it is used up.
        KDemoWebSettle::await(look->owner, left, look->done);
    }
};
} // namespace

QStringList KDemoSettle::pending(const QObject *ignored)
{
    QStringList pending;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<KMainWindow *>(window)) {
            KRbTabWidget *header = main->headerBar();
            KRbTabContent *content = header ? header->currentContent() : nullptr;
            if (content && content->isVisible() && content->isLayoutPending())
                pending.append(QStringLiteral("a ribbon layout is pending"));
        }
        addRunningTimers(window, ignored, &pending);
    }
    // Timers that hang under the application object belong to no window, so the loop above misses
    // them.
    if (QCoreApplication *app = QCoreApplication::instance())
        addRunningTimers(app, ignored, &pending);
    if (KDemoToolTipProbe::matches(
            QJsonObject { { QStringLiteral("visible"), true },
                          { QStringLiteral("placeholder"), QStringLiteral("loading") } }))
        pending.append(QStringLiteral("the tooltip's picture is loading"));
    return pending;
}

void KDemoSettle::await(QObject *owner, int timeoutMs, const Done &done)
{
    auto look = std::make_shared<Look>();
    look->owner = owner;
    look->timeoutMs = timeoutMs;
    look->done = done;
    look->clock.start();
    QTimer::singleShot(0, owner, [look] { Look::next(look); });
}
