#include "kdemoscreenshot.h"

#include <corva/kmainwindow.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

bool KDemoScreenshot::save(QWidget *window, const QString &path, QString *error)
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
    const QPixmap picture = window->grab();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        *error
            = QStringLiteral("%1: cannot write the screenshot: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
