/*
 * Lays out and paints the chart of a simulation report as an image. forGrid derives the measures
 * from the number of rows and days, and the other layout methods turn a row or a day into a
 * rectangle from them, so they need a layout that forGrid has filled. render draws the captions
 * and grid lines first, then the marks day by day, and the legend last. Positions are whole
 * pixels, and the ring, the inner square and the dot scale with the cell.
 */
#include "kdemosimulationchart.h"

#include "kdemosimulationreport.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

// The cells, the strips and the legend paint with the same constants, so a changed colour stays
// matched by its legend entry.
const QColor KDemoSimulationChart::kPlaced(0xdb, 0xe4, 0xee);
const QColor KDemoSimulationChart::kShown(0x1c, 0x7e, 0xd6);
const QColor KDemoSimulationChart::kLit(0xf0, 0x8c, 0x00);
const QColor KDemoSimulationChart::kClicked(0x2f, 0x9e, 0x44);
const QColor KDemoSimulationChart::kAutoSelected(0x70, 0x48, 0xe8);
const QColor KDemoSimulationChart::kTabShown(0x49, 0x50, 0x57);
const QColor KDemoSimulationChart::kBackground(Qt::white);

// Up to 60 days use 22-pixel cells; 61 days give 1320 / 61 = 21 and 100 days give 13. For 366 days
// the division gives 3, which the lower bound lifts to 4, so the grid becomes 1464 pixels wide.
KDemoSimulationChartLayout KDemoSimulationChartLayout::forGrid(int rows, int days)
{
    KDemoSimulationChartLayout layout;
    layout.rows = std::max(rows, 0);
    // A report without days still gets one empty column, so the grid keeps a width.
    layout.days = std::max(days, 1);
    // Long runs get narrower columns, so that a year stays about 1700 pixels wide.
    layout.cell = layout.days <= 60 ? 22 : std::max(4, 1320 / layout.days);
    const int gridLeft = kMargin + kLabelWidth;
    const int gridTop = kMargin + kTitleHeight + 2 * (kStripHeight + 2) + 4;
    layout.grid = QRect(gridLeft, gridTop, layout.days * layout.cell, layout.rows * layout.cell);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. Ten days need 216 +
    // 220 + 16 = 452 pixels, which the minimum raises to 720; 366 days need 216 + 1464 + 16 =
    // 1696.
    const int width = std::max(kMinimumWidth, layout.grid.right() + 1 + kMargin);
    const int height = layout.grid.bottom() + 1 + kDatesHeight + kLegendHeight + kMargin;
    layout.size = QSize(width, height);
    layout.title = QRect(kMargin, kMargin, width - 2 * kMargin, kTitleHeight);
    return layout;
}

QRect KDemoSimulationChartLayout::cellRect(int row, int day) const
{
    return QRect(grid.left() + day * cell, grid.top() + row * cell, cell, cell);
}

QRect KDemoSimulationChartLayout::labelRect(int row) const
{
    return QRect(kMargin, grid.top() + row * cell, kLabelWidth - 8, cell);
}

QRect KDemoSimulationChartLayout::autoSelectedRect(int day) const
{
    return QRect(grid.left() + day * cell + 1, kMargin + kTitleHeight, cell - 2, kStripHeight);
}

QRect KDemoSimulationChartLayout::tabShownRect(int day) const
{
    return autoSelectedRect(day).translated(0, kStripHeight + 2);
}

QRect KDemoSimulationChartLayout::stripLabelRect(int strip) const
{
    // Strip 0 starts at pixel 44 and strip 1 at 60, in step with autoSelectedRect and
    // tabShownRect. A change of the spacing has to be made in all three and in the grid top of
    // forGrid.
    return QRect(kMargin, kMargin + kTitleHeight + strip * (kStripHeight + 2), kLabelWidth - 8,
                 kStripHeight);
}

QRect KDemoSimulationChartLayout::dateRect(int day) const
{
    return QRect(grid.left() + day * cell, grid.bottom() + 1, cell, kDatesHeight);
}

// Rounds 16 / cell up: 22-pixel cells date each day, 13-pixel cells every second and 4-pixel cells
// every fourth.
int KDemoSimulationChartLayout::dateStep() const
{
    // a rotated label is about one line high
    return std::max(1, (16 + cell - 1) / cell);
}

QRect KDemoSimulationChartLayout::legendRect() const
{
    return QRect(kMargin, grid.bottom() + 1 + kDatesHeight, size.width() - 2 * kMargin,
                 kLegendHeight);
}

QRect KDemoSimulationChartLayout::placedRect(int row, int day) const
{
    // One pixel is left free on each side, so the grid lines stay visible between filled cells.
    return cellRect(row, day).adjusted(1, 1, -1, -1);
}

int KDemoSimulationChartLayout::litRingWidth() const
{
    // A 22-pixel cell gets a ring of 3 pixels; narrow cells would round down to 0 and lose the
    // ring, so it is at least 1.
    return std::max(1, cell * 3 / 22);
}

QRect KDemoSimulationChartLayout::litRing(int row, int day) const
{
    return placedRect(row, day);
}

QRect KDemoSimulationChartLayout::shownRect(int row, int day) const
{
    // In a 22-pixel cell the inset is 6 and the square 10 pixels wide, which leaves the ring
    // around it in view.
    const int inset = std::max(1, cell * 6 / 22);
    return cellRect(row, day).adjusted(inset, inset, -inset, -inset);
}

QRect KDemoSimulationChartLayout::clickedDot(int row, int day) const
{
    const int radius = std::max(1, cell * 4 / 22);
    const QPoint center = cellRect(row, day).center();
    // center() rounds down, to pixel 10 of a 22-pixel cell. With radius 4 the + 1 makes the dot
    // cover pixels 7 to 14, leaving 7 free on either side.
    return QRect(center.x() - radius + 1, center.y() - radius + 1, 2 * radius, 2 * radius);
}

namespace {
// Four filled bars instead of a pen stroke, so the ring stays exactly inside the outer rectangle.
// The bars overlap in the corners, which does not show with opaque colours.
void fillRing(QPainter &painter, const QRect &outer, int width, const QColor &color)
{
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), color);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), color);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), color);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), color);
}

void drawSwatchLegend(QPainter &painter, const QRect &area)
{
    struct Entry
    {
        const char *text;
        QColor color;
        bool ring;
    };
    const Entry entries[] = {
        { "placed", KDemoSimulationChart::kPlaced, false },
        { "showing recorded", KDemoSimulationChart::kShown, false },
        { "lit up", KDemoSimulationChart::kLit, true },
        { "clicked", KDemoSimulationChart::kClicked, false },
        { "auto-selected", KDemoSimulationChart::kAutoSelected, false },
        { "tab in front", KDemoSimulationChart::kTabShown, false },
    };
    // Measures with the font the painter has now, so the caller must have set the legend's font
    // before.
    const QFontMetrics metrics(painter.font());
    int x = area.left();
    for (const Entry &entry : entries) {
        const QRect swatch(x, area.top() + (area.height() - 12) / 2, 12, 12);
        if (entry.ring)
            fillRing(painter, swatch, 3, entry.color);
        else
            painter.fillRect(swatch, entry.color);
        const QString text = QString::fromLatin1(entry.text);
        const int textWidth = metrics.horizontalAdvance(text);
        painter.drawText(QRect(swatch.right() + 5, area.top(), textWidth + 2, area.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text);
        // The next entry starts 18 pixels after this text; the entries stand in one line and do
        // not wrap.
        x = swatch.right() + 5 + textWidth + 18;
    }
}
} // namespace

QImage KDemoSimulationChart::render(const KDemoSimulationReport &report, const QString &title)
{
    const KDemoSimulationChartLayout layout
        = KDemoSimulationChartLayout::forGrid(report.rows().size(), report.days().size());
    QImage image(layout.size, QImage::Format_ARGB32);
    // A new QImage holds uninitialized pixels, so it is filled before anything is drawn.
    image.fill(kBackground);
    QPainter painter(&image);
    QFont font = painter.font();
    // A size in pixels, unlike one in points, does not depend on the screen's resolution.
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.setPen(QColor(0x21, 0x25, 0x29));

    QFont titleFont = font;
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignTop, title);
    // Back to the plain font, which the metrics below were made for; elided captions would
    // otherwise be cut at the wrong width.
    painter.setFont(font);

    painter.drawText(layout.stripLabelRect(0), Qt::AlignVCenter | Qt::AlignRight,
                     QStringLiteral("auto-selected"));
    painter.drawText(layout.stripLabelRect(1), Qt::AlignVCenter | Qt::AlignRight,
                     QStringLiteral("tab in front"));

    const QList<KDemoSimulationReport::Row> &rows = report.rows();
    for (int row = 0; row < rows.size(); ++row) {
        const QRect label = layout.labelRect(row);
        painter.drawText(label, Qt::AlignVCenter | Qt::AlignRight,
                         metrics.elidedText(rows.at(row).text, Qt::ElideRight, label.width()));
    }

    // light lines between the days and the commands, under the marks
    const QColor lineColor(0xf1, 0xf3, 0xf5);
    // There is one line more than columns. The comparison counts as 1 for the last line and pulls
    // it back inside the grid: with ten 22-pixel days it stands at 216 + 220 - 1 = 435.
    for (int day = 0; day <= layout.days; ++day)
        painter.fillRect(QRect(layout.grid.left() + day * layout.cell - (day == layout.days),
                               layout.grid.top(), 1, layout.grid.height()),
                         lineColor);
    for (int row = 0; row <= layout.rows; ++row)
        painter.fillRect(QRect(layout.grid.left(),
                               layout.grid.top() + row * layout.cell - (row == layout.rows),
                               layout.grid.width(), 1),
                         lineColor);

    const QList<KDemoSimulationDay> &days = report.days();
    // Runs over the report's days, not layout.days, which is 1 even for an empty report.
    for (int day = 0; day < days.size(); ++day) {
        const KDemoSimulationDay &facts = days.at(day);
        if (facts.autoSelected)
            painter.fillRect(layout.autoSelectedRect(day), kAutoSelected);
        if (facts.tabShown)
            painter.fillRect(layout.tabShownRect(day), kTabShown);
        for (int row = 0; row < rows.size(); ++row) {
            const QString &id = rows.at(row).id;
            // The order of these four marks matters: each is painted over the ones before, from
            // the full square to the dot, so one cell can show them together.
            if (facts.placed.contains(id))
                painter.fillRect(layout.placedRect(row, day), kPlaced);
            if (facts.lit.contains(id))
                fillRing(painter, layout.litRing(row, day), layout.litRingWidth(), kLit);
            if (facts.shown.contains(id))
                painter.fillRect(layout.shownRect(row, day), kShown);
            if (facts.clicked.contains(id)) {
                // Without save and restore, the missing pen would carry over to the date captions,
                // which need one to be drawn.
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(kClicked);
                painter.drawEllipse(layout.clickedDot(row, day));
                painter.restore();
            }
        }
        if (day % layout.dateStep() == 0) {
            const QRect date = layout.dateRect(day);
            painter.save();
            // Whole pixels: the rotated caption sits on the pixel grid as the rest of the chart.
            const int halfAscent = metrics.ascent() / 2;
            // After the turn by 90 degrees the text runs downwards and its height extends to the
            // left of the origin. Moving the origin right by half the ascent centres the digits on
            // the column.
            painter.translate(date.center().x() + halfAscent - 1, date.top() + 4);
            painter.rotate(90);
            painter.drawText(QRect(0, 0, date.height() - 4, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             facts.date.toString(QStringLiteral("MM-dd")));
            painter.restore();
        }
    }

    drawSwatchLegend(painter, layout.legendRect());
    // Painting ends before the image is handed out, so no painter is still active on it.
    painter.end();
    return image;
}
