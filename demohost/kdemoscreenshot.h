#pragma once

#include <QRect>
#include <QString>

class QPixmap;
class QWidget;

// Saves a main window as PNG, offscreen as well: the ribbon's pending layout is done first, a
// shown rich tooltip is painted over the window where it stands, and the file is written
// through a temporary file, so a reader never sees half a picture. A valid clip, in the window's
// coordinates, keeps only that part of it.
class KDemoScreenshot
{
public:
    static bool save(QWidget *window, const QString &path, QString *error,
                     const QRect &clip = QRect());
    static void overlayToolTip(QWidget *window, QPixmap *picture);
};
