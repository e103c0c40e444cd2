#pragma once

#include <QString>

class QWidget;

// Theme hints of the class "VEzuZedorudedVerticalSolutionWidget", scaled; read once.
struct KSolutionGroupMetrics
{
    int borderRadius = 0;
    int tipWidth = 0;
    int tipHeight = 0;
    int textWidth = 0;
    int appSpacing = 0;
    int appBtnHeight = 0;
    int pageBtnSize = 0;
    int pageBtnIconSize = 0;

    static KSolutionGroupMetrics fromTheme(const QWidget *widget);
    // The theme class that the solution group's hints, colours and font come from.
    static QString themeClass();
};
