#include "kdemoscreenshot.h"

#include "kdemocentersteps.h"
#include "kdemotooltipprobe.h"

#include <corva/kmainwindow.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

namespace {
// An animated tip picture shows its first frame in the picture, wherever it stands when it is
// taken, so two runs of a scenario draw the same; it plays on afterwards.
QPixmap grabStill(QWidget *overlay)
{
    QList<QPair<QMovie *, int>> movies;
    for (QMovie *movie : overlay->findChildren<QMovie *>()) {
        if (movie->state() == QMovie::NotRunning)
            continue;
        movies.append({ movie, movie->currentFrameNumber() });
        movie->setPaused(true);
        movie->jumpToFrame(0);
    }
    const QPixmap picture = overlay->grab();
    for (const auto &entry : qAsConst(movies)) {
        entry.first->jumpToFrame(entry.second);
        entry.first->setPaused(false);
    }
    return picture;
}
} // namespace

void KDemoScreenshot::overlayToolTip(QWidget *window, QPixmap *picture)
{
    // The tooltip and the recommendation center are windows of their own, which grabbing the
    // main window leaves out.
    const QList<QWidget *> overlays { KDemoToolTipProbe::toolTip(),
                                      KDemoCenterSteps::findDialog() };
    QRect canvas = window->rect();
    QList<QPair<QPoint, QPixmap>> shown;
    for (QWidget *overlay : qAsConst(overlays)) {
        if (!overlay || !overlay->isVisible())
            continue;
        const QPoint offset = overlay->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
        const QRect place(offset, overlay->size());
        if (!place.intersects(window->rect()))
            continue;
        canvas |= place;
        shown.append({ offset, grabStill(overlay) });
    }
    if (shown.isEmpty())
        return;
    // A tooltip reaching past the window's edge still shows whole: the picture grows to hold
    // it, the window staying at its place (the part outside is the window system's, left
    // transparent).
    if (canvas != window->rect()) {
        const qreal ratio = picture->devicePixelRatio();
        const QPoint shift = -canvas.topLeft();
        QPixmap larger(canvas.size() * ratio);
        larger.setDevicePixelRatio(ratio);
        larger.fill(Qt::transparent);
        QPainter copy(&larger);
        copy.drawPixmap(shift, *picture);
        copy.end();
        *picture = larger;
        for (auto &entry : shown)
            entry.first += shift;
    }
    QPainter painter(picture);
    for (const auto &entry : qAsConst(shown))
        painter.drawPixmap(entry.first, entry.second);
}

bool KDemoScreenshot::save(QWidget *window, const QString &path, QString *error, const QRect &clip)
{
    if (!window) {
        *error = QStringLiteral("%1: no main window to take a screenshot of").arg(path);
        return false;
    }
    if (!window->isVisible())
        window->show();
    if (auto *main = qobject_cast<KMainWindow *>(window)) {
        if (KRbTabWidget *header = main->headerBar()) {
            if (KRbTabContent *content = header->currentContent())
                content->layoutNow();
        }
    }
    QApplication::processEvents();
    QPixmap picture = window->grab();
    overlayToolTip(window, &picture);
    if (clip.isValid()) {
        const qreal ratio = picture.devicePixelRatio();
        const QRect part = clip.intersected(QRect(QPoint(0, 0), picture.size() / ratio));
        if (part.isEmpty()) {
            *error = QStringLiteral("%1: the clip lies outside the window").arg(path);
            return false;
        }
        picture = picture.copy(QRect(part.topLeft() * ratio, part.size() * ratio));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        *error
            = QStringLiteral("%1: cannot write the screenshot: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
