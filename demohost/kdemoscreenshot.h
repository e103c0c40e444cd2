#pragma once

#include <QString>

class QPixmap;
class QWidget;

// Saves a main window as PNG, offscreen as well: the ribbon's pending layout is done first, a
// shown rich tooltip is painted over the window where it stands, and the file is written
// through a temporary file, so a reader never sees half a picture.
class KDemoScreenshot
{
public:
    static bool save(QWidget *window, const QString &path, QString *error);
    static void overlayToolTip(QWidget *window, QPixmap *picture);
};
