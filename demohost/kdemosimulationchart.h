#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class KDemoSimulationReport;

// Where everything of the chart stands: one row per command, one column per day, the days the
// tab selected itself and came to the front in two strips above, the dates below, the legend
// at the bottom. Fixed sizes, so the picture of a report has the same size on every machine.
struct KDemoSimulationChartLayout
{
    static constexpr int kMargin = 16;
    static constexpr int kTitleHeight = 28;
    static constexpr int kStripHeight = 14;
    static constexpr int kLabelWidth = 200;
    static constexpr int kDatesHeight = 48;
    static constexpr int kLegendHeight = 28;
    static constexpr int kMinimumWidth = 720;

    int rows = 0;
    int days = 0;
    int cell = 22;
    QSize size;
    QRect title;
    QRect grid;

    static KDemoSimulationChartLayout forGrid(int rows, int days);

    QRect cellRect(int row, int day) const;
    QRect labelRect(int row) const;
    QRect autoSelectedRect(int day) const;
    QRect tabShownRect(int day) const;
    QRect stripLabelRect(int strip) const;
    // The rotated date label of a day stands in this rectangle before rotation.
    QRect dateRect(int day) const;
    // Dates are written every this many days, so that they do not overlap.
    int dateStep() const;
    QRect legendRect() const;

    // The parts of a cell that each mark paints.
    QRect placedRect(int row, int day) const;
    QRect litRing(int row, int day) const;
    int litRingWidth() const;
    QRect shownRect(int row, int day) const;
    QRect clickedDot(int row, int day) const;
};

// Draws a simulation report as a PNG picture with QPainter.
class KDemoSimulationChart
{
public:
    static const QColor kPlaced;
    static const QColor kShown;
    static const QColor kLit;
    static const QColor kClicked;
    static const QColor kAutoSelected;
    static const QColor kTabShown;
    static const QColor kBackground;

    static QImage render(const KDemoSimulationReport &report, const QString &title);
};
