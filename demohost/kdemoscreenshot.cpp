#include "kdemoscreenshot.h"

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
    // The tooltip is a window of its own, which grabbing the main window leaves out.
    QWidget *tip = KDemoToolTipProbe::toolTip();
    if (!tip || !tip->isVisible())
        return;
    const QPoint offset = tip->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
    if (!QRect(offset, tip->size()).intersects(window->rect()))
        return;
    QPainter painter(picture);
    painter.drawPixmap(offset, tip->grab());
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
        const QRect part = clip.intersected(window->rect());
        if (part.isEmpty()) {
            *error = QStringLiteral("%1: the clip lies outside the window").arg(path);
            return false;
        }
        const qreal ratio = picture.devicePixelRatio();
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
