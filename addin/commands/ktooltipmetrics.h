#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

class QWidget;

// Theme hints of the class "KAppPanelCommandToolTip", scaled; read when the window is made.
// The "Use Now" button's size grows to what its label needs in the widget's font.
struct KToolTipMetrics
{
    int width = 0;
    int height = 0;
    int margin = 0;
    int picWidth = 0;
    int picHeight = 0;
    int borderRadius = 0;
    int borderGraphicsEffect = 0;
    int picTextSpacing = 0;
    int textHeight = 0;
    int useNowBtnWidth = 0;
    int useNowBtnHeight = 0;
    int useNowBtnBorderWidth = 0;
    int useNowBtnBorderRadius = 0;

    static KToolTipMetrics fromTheme(const QWidget *widget);
    // The theme class that the tooltip's hints and colours come from.
    static QString themeClass();

    // The longest picture side taken from a button, in pixels before and after scaling.
    static constexpr int maxPictureSide = 4096;
    // side bounded to [0, maxPictureSide]; not a number gives 0.
    static int boundedPictureSide(qreal side);

    // A picture size with both sides positive replaces the picture size of m and resizes the
    // tooltip around it; otherwise m is kept as it is.
    static KToolTipMetrics withPictureSize(KToolTipMetrics m, int picWidth, int picHeight);
};

// Where the parts of the tooltip go for the metrics.
struct KToolTipGeometry
{
    QSize size;
    QRect titleRect;
    QRect useNowRect;
    QRect tipRect;

    static KToolTipGeometry of(const KToolTipMetrics &m);
};
