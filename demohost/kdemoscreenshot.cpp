/*
 * Brings a window up to date, grabs it, paints separate top-level overlays onto the picture, cuts
 * it to the clip and writes it as PNG. The order matters: layout and pending events come before
 * the grab, and the overlays before the cut, because they are placed in the coordinates of the
 * whole window.
 */
#include "kdemoscreenshot.h"

#include "kdemocentersteps.h"
#include "kdemotooltipprobe.h"

#include <corva/kmainwindow.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

void KDemoScreenshot::overlayToolTip(QWidget *window, QPixmap *picture)
{
    // The tooltip and the recommendation center are windows of their own, which grabbing the
    // main window leaves out.
    const QList<QWidget *> overlays { KDemoToolTipProbe::toolTip(),
                                      KDemoCenterSteps::findDialog() };
    QPainter painter(picture);
    for (QWidget *overlay : qAsConst(overlays)) {
        if (!overlay || !overlay->isVisible())
            continue;
        // Both corners in screen coordinates give the place inside the window: an overlay at (500,
        // 300) over a window at (100, 100) is painted at (400, 200).
        const QPoint offset = overlay->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
        if (QRect(offset, overlay->size()).intersects(window->rect()))
            painter.drawPixmap(offset, overlay->grab());
    }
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
    // The default QRect() is not valid and keeps the whole picture.
    if (clip.isValid()) {
        const QRect part = clip.intersected(window->rect());
        if (part.isEmpty()) {
            *error = QStringLiteral("%1: the clip lies outside the window").arg(path);
            return false;
        }
        // The clip counts in window units, copy() in device pixels: at ratio 2, a 100x50 clip at
        // (10, 20) becomes 200x100 at (20, 40).
        const qreal ratio = picture.devicePixelRatio();
        picture = picture.copy(QRect(part.topLeft() * ratio, part.size() * ratio));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Stops at the first failure; without commit() a file already at path stays unchanged.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        *error
            = QStringLiteral("%1: cannot write the screenshot: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
