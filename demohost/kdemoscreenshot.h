#pragma once

#include <QString>

class QWidget;

// Saves a main window as PNG, offscreen as well: the ribbon's pending layout is done first,
// and the file is written through a temporary file, so a reader never sees half a picture.
class KDemoScreenshot
{
public:
    static bool save(QWidget *window, const QString &path, QString *error);
};
