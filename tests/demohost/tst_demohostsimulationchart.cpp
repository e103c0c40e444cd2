// The simulation chart drawn from a report made by hand: its size follows from the rows and
// days alone, and each cell carries the marks of its day and command, nothing else.
#include "kdemosimulationchart.h"
#include "kdemosimulationreport.h"

#include <QGuiApplication>
#include <QtTest>

namespace {
KDemoSimulationDay day(int number, const QStringList &placed, const QStringList &shown,
                       const QStringList &lit, const QStringList &clicked, bool autoSelected)
{
    KDemoSimulationDay result;
    result.day = number;
    result.date = QDate(2027, 1, 4).addDays(number);
    result.placed = placed;
    result.shown = shown;
    result.lit = lit;
    result.clicked = clicked;
    result.autoSelected = autoSelected;
    result.tabShown = !shown.isEmpty();
    return result;
}

// Where each mark is read: the ring near the corner, the inner square beside the centre,
// the dot at the centre.
QColor ringOf(const QImage &image, const QRect &cell)
{
    return image.pixelColor(cell.topLeft() + QPoint(2, 2));
}
QColor innerOf(const QImage &image, const QRect &cell)
{
    return image.pixelColor(cell.topLeft() + QPoint(7, 7));
}
QColor centreOf(const QImage &image, const QRect &cell)
{
    return image.pixelColor(cell.center());
}
} // namespace

class TstDemoHostSimulationChart : public QObject
{
    Q_OBJECT
private slots:
    void sizeFollowsRowsAndDays_data();
    void sizeFollowsRowsAndDays();
    void cellsCarryTheirDaysMarks();
};

void TstDemoHostSimulationChart::sizeFollowsRowsAndDays_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("days");
    QTest::addColumn<QSize>("size");
    // 16 margin + 200 labels + days x cell + 16; rows x cell between 80 above and 92 below
    QTest::newRow("a week of three commands") << 3 << 7 << QSize(720, 238);
    QTest::newRow("thirty days of five commands") << 5 << 30 << QSize(892, 282);
    // past 60 days the columns narrow to 1320 / days pixels, at least 4
    QTest::newRow("a year of two commands") << 2 << 366 << QSize(1696, 180);
}

void TstDemoHostSimulationChart::sizeFollowsRowsAndDays()
{
    QFETCH(int, rows);
    QFETCH(int, days);
    QFETCH(QSize, size);
    QCOMPARE(KDemoSimulationChartLayout::forGrid(rows, days).size, size);
}

void TstDemoHostSimulationChart::cellsCarryTheirDaysMarks()
{
    const QStringList both { QStringLiteral("a"), QStringLiteral("b") };
    // day 0: both placed and shown, "a" lit, auto-selected; day 1: "b" clicked as well;
    // day 2: placed only
    const KDemoSimulationReport report({ day(0, both, both, { QStringLiteral("a") }, {}, true),
                                         day(1, both, both, {}, { QStringLiteral("b") }, false),
                                         day(2, both, {}, {}, {}, false) },
                                       { { QStringLiteral("a"), QStringLiteral("PDF to Word") } });
    QCOMPARE(report.rows().size(), 2);
    QCOMPARE(report.rows().at(0).text, QStringLiteral("PDF to Word"));
    QCOMPARE(report.rows().at(1).text, QStringLiteral("b"));

    const QImage image = KDemoSimulationChart::render(report, QStringLiteral("fixture"));
    const KDemoSimulationChartLayout layout = KDemoSimulationChartLayout::forGrid(2, 3);
    QCOMPARE(image.size(), QSize(720, 216));

    QCOMPARE(ringOf(image, layout.cellRect(0, 0)), KDemoSimulationChart::kLit);
    QCOMPARE(innerOf(image, layout.cellRect(0, 0)), KDemoSimulationChart::kShown);
    QCOMPARE(centreOf(image, layout.cellRect(0, 0)), KDemoSimulationChart::kShown);
    QCOMPARE(ringOf(image, layout.cellRect(1, 0)), KDemoSimulationChart::kPlaced);

    QCOMPARE(ringOf(image, layout.cellRect(1, 1)), KDemoSimulationChart::kPlaced);
    QCOMPARE(innerOf(image, layout.cellRect(1, 1)), KDemoSimulationChart::kShown);
    QCOMPARE(centreOf(image, layout.cellRect(1, 1)), KDemoSimulationChart::kClicked);
    QCOMPARE(centreOf(image, layout.cellRect(0, 1)), KDemoSimulationChart::kShown);

    QCOMPARE(innerOf(image, layout.cellRect(0, 2)), KDemoSimulationChart::kPlaced);
    QCOMPARE(centreOf(image, layout.cellRect(1, 2)), KDemoSimulationChart::kPlaced);

    QCOMPARE(image.pixelColor(layout.autoSelectedRect(0).center()),
             KDemoSimulationChart::kAutoSelected);
    QCOMPARE(image.pixelColor(layout.autoSelectedRect(1).center()),
             KDemoSimulationChart::kBackground);
    QCOMPARE(image.pixelColor(layout.tabShownRect(1).center()), KDemoSimulationChart::kTabShown);
    QCOMPARE(image.pixelColor(layout.tabShownRect(2).center()), KDemoSimulationChart::kBackground);
}

QTEST_MAIN(TstDemoHostSimulationChart)
#include "tst_demohostsimulationchart.moc"
