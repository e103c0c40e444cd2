#pragma once

#include <QString>

class QWidget;

// Theme hints of the class "VEzuZedorudedRecentlyWidget", scaled; read once.
struct KRecentlyGroupMetrics
{
    int borderRadius = 0;
    int headWidth = 0;
    int headHeight = 0;
    int spacing = 0;
    int appBtnHeight = 0;
    int moreStripWidth = 0;

    static KRecentlyGroupMetrics fromTheme(const QWidget *widget);
    // The theme class that the recently-used group's hints and colours come from.
    static QString themeClass();
};
