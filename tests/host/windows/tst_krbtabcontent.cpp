#include <corva/klistcommand.h>
#include <corva/krbrowgeometry.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/kseparatorwidget.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdirs.h>

#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// A group of a fixed wish: it asks for its width and takes the focus, as ribbon groups do.
class KWideGroup : public QWidget
{
public:
    KWideGroup(int width, QWidget *parent, int height = 60)
        : QWidget(parent)
        , m_width(width)
        , m_height(height)
    {
        setFocusPolicy(Qt::TabFocus);
        setMinimumWidth(width / 3);
    }
    QSize sizeHint() const override { return QSize(m_width, m_height); }
    void setWish(int width)
    {
        m_width = width;
        updateGeometry();
    }

private:
    int m_width;
    int m_height;
};

class KWideCommand : public KCommand
{
public:
    KWideCommand(int width, QObject *parent, int height = 60)
        : KCommand(parent, parent)
        , m_width(width)
        , m_height(height)
    { }
    QWidget *requestWidget(QWidget *parent, int) override
    {
        return new KWideGroup(m_width, parent, m_height);
    }

private:
    int m_width;
    int m_height;
};

// A main window of the host at its start size with one tab of groups wider than the window.
struct WideRibbon
{
    QPointer<KxMainWindow> window = KxApplication::instance()->createMainWindow();
    KRbTabWidget *header = window->createHeaderBar();
    KRbTabCommand *home = new KRbTabCommand(window, window);
    KRbTabCommand *wide = new KRbTabCommand(window, window);
    QList<KWideCommand *> groups;

    explicit WideRibbon(int groupCount, int groupWidth = 400, int groupHeight = 60)
    {
        home->setText(QStringLiteral("Home"));
        wide->setText(QStringLiteral("Wide"));
        header->tabListCommand()->append(home);
        header->tabListCommand()->append(wide);
        for (int i = 0; i < groupCount; ++i) {
            if (i > 0)
                wide->appendSeparator();
            auto *group = new KWideCommand(groupWidth, window, groupHeight);
            wide->append(group);
            groups.append(group);
        }
        window->resize(1280, 560);
    }
    ~WideRibbon() { delete window.data(); }

    KRbTabContent *showWide()
    {
        header->setCurrentItem(1);
        KRbTabContent *content = header->currentContent();
        content->layoutNow();
        QCoreApplication::processEvents();
        return content;
    }
};

QString overlapOf(const QList<QWidget *> &widgets)
{
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            if (widgets.at(i)->geometry().intersects(widgets.at(j)->geometry()))
                return QStringLiteral("%1 and %2").arg(i).arg(j);
        }
    }
    return QString();
}
} // namespace

class TstKRbTabContent : public QObject
{
    Q_OBJECT
private slots:
    void rowGeometry_data()
    {
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<int>("areaWidth");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<int>("maximumOffset");
        // margin 4, spacing 2, buttons 16: content = 8 + widths + 2 per gap.
        QTest::newRow("fits") << QVector<int> { 100, 1, 100 } << 300 << false << 0;
        QTest::newRow("fits exactly") << QVector<int> { 100, 1, 100 } << 213 << false << 0;
        QTest::newRow("one pixel short") << QVector<int> { 100, 1, 100 } << 212 << true << 33;
        QTest::newRow("empty row") << QVector<int>() << 50 << false << 0;
        QTest::newRow("narrower than the buttons") << QVector<int> { 400 } << 30 << false << 0;
    }

    void rowGeometry()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(int, areaWidth);
        QFETCH(bool, overflows);
        QFETCH(int, maximumOffset);
        const KRbRowGeometry g = KRbRowGeometry::compute(widths, QSize(areaWidth, 80), 4, 2, 16);
        QCOMPARE(g.overflows(), overflows);
        QCOMPARE(g.maximumOffset(), maximumOffset);
        const QVector<QRect> items = g.items();
        QCOMPARE(items.size(), widths.size());
        for (int i = 0; i < items.size(); ++i) {
            // Never squeezed, never over a neighbour.
            QCOMPARE(items.at(i).width(), widths.at(i));
            QCOMPARE(items.at(i).height(), 72);
            if (i > 0)
                QCOMPARE(items.at(i).left(), items.at(i - 1).left() + items.at(i - 1).width() + 2);
        }
        if (overflows) {
            QCOMPARE(g.backButton(), QRect(0, 0, 16, 80));
            QCOMPARE(g.forwardButton(), QRect(areaWidth - 16, 0, 16, 80));
            QCOMPARE(g.viewport(), QRect(16, 0, areaWidth - 32, 80));
        } else {
            QCOMPARE(g.viewport(), QRect(0, 0, areaWidth, 80));
            QVERIFY(g.backButton().isNull());
        }
    }

    void scrollStepsByItem()
    {
        // Viewport 100 wide between the buttons; items of 60 at 4, 66, 128, 190.
        const KRbRowGeometry g
            = KRbRowGeometry::compute({ 60, 60, 60, 60 }, QSize(132, 80), 4, 2, 16);
        QCOMPARE(g.viewport().width(), 100);
        QCOMPARE(g.maximumOffset(), 154);
        // The second item, cut at the right, comes whole into view.
        QCOMPARE(g.nextOffset(0), 26);
        QCOMPARE(g.nextOffset(26), 88);
        // The last item takes the end margin with it.
        QCOMPARE(g.nextOffset(88), 154);
        QCOMPARE(g.nextOffset(154), 154);
        QCOMPARE(g.previousOffset(154), 128);
        QCOMPARE(g.previousOffset(128), 66);
        QCOMPARE(g.previousOffset(66), 0);
        QCOMPARE(g.previousOffset(0), 0);
        // The least move that shows an item; one wider than the view shows its left edge.
        QCOMPARE(g.offsetShowing(QRect(128, 4, 60, 72), 0), 88);
        QCOMPARE(g.offsetShowing(QRect(66, 4, 60, 72), 88), 66);
        QCOMPARE(g.offsetShowing(QRect(66, 4, 60, 72), 30), 30);
        QCOMPARE(g.offsetShowing(QRect(10, 4, 150, 72), 60), 10);
        QCOMPARE(g.clampedOffset(-5), 0);
        QCOMPARE(g.clampedOffset(1000), 154);
    }

    void windowKeepsItsSize_data()
    {
        QTest::addColumn<int>("groups");
        QTest::newRow("narrower than the window") << 2;
        QTest::newRow("twice the window") << 7;
        QTest::newRow("far wider than the screen") << 40;
    }

    void windowKeepsItsSize()
    {
        QFETCH(int, groups);
        WideRibbon ribbon(groups);
        ribbon.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(ribbon.window));
        const QSize start = ribbon.window->size();
        QCOMPARE(start, QSize(1280, 560));

        KRbTabContent *content = ribbon.showWide();
        QCOMPARE(ribbon.window->size(), start);
        // A rebuild: a group more, then the tab front again after Home.
        ribbon.wide->append(new KWideCommand(500, ribbon.window));
        content->layoutNow();
        QCoreApplication::processEvents();
        QCOMPARE(ribbon.window->size(), start);
        QVERIFY(ribbon.header->setCurrentItem(0));
        QCoreApplication::processEvents();
        QVERIFY(ribbon.header->setCurrentItem(1));
        QCoreApplication::processEvents();
        QCOMPARE(ribbon.window->size(), start);

        // Nothing in the window asks for more than the screen has.
        const int screenWidth = ribbon.window->screen()->availableGeometry().width();
        QVERIFY(ribbon.window->minimumSizeHint().width() <= screenWidth);
        QVERIFY(ribbon.header->sizeHint().width() <= screenWidth);
        QVERIFY(content->sizeHint().width() <= screenWidth);
    }

    void windowKeepsItsHeightForARowTallerThanIt_data()
    {
        QTest::addColumn<int>("groupHeight");
        QTest::newRow("row fits") << 90;
        // As a row of large buttons at scale 4 in a window of 560.
        QTest::newRow("row as high as the window") << 560;
        QTest::newRow("row twice the window") << 1200;
    }

    void windowKeepsItsHeightForARowTallerThanIt()
    {
        QFETCH(int, groupHeight);
        WideRibbon ribbon(3, 300, groupHeight);
        ribbon.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(ribbon.window));
        QCOMPARE(ribbon.window->size(), QSize(1280, 560));

        KRbTabContent *content = ribbon.showWide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCOMPARE(ribbon.window->size(), QSize(1280, 560));
        QVERIFY(ribbon.window->minimumSizeHint().height() <= 560);
        // Back to Home and to the tab again: still the same.
        QVERIFY(ribbon.header->setCurrentItem(0));
        QCoreApplication::processEvents();
        QVERIFY(ribbon.header->setCurrentItem(1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCOMPARE(ribbon.window->size(), QSize(1280, 560));

        // Each group keeps the height it asks for, cut at the row's bottom when the row is
        // lower; none is drawn over another, and a row that fits is shown whole.
        const QList<QWidget *> row = content->rowWidgets();
        for (QWidget *widget : row) {
            if (!qobject_cast<KSeparatorWidget *>(widget))
                QCOMPARE(widget->height(), groupHeight);
        }
        QCOMPARE(overlapOf(row), QString());
        QVERIFY(ribbon.header->geometry().bottom() < ribbon.window->height());
        if (groupHeight + 8 < 300)
            QCOMPARE(content->height(), content->sizeHint().height());
    }

    void controlsKeepTheirWidthWhenNarrowed_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("start size") << 1280;
        QTest::newRow("1000 wide") << 1000;
        QTest::newRow("narrow") << 500;
    }

    void controlsKeepTheirWidthWhenNarrowed()
    {
        QFETCH(int, width);
        WideRibbon ribbon(5);
        ribbon.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(ribbon.window));
        KRbTabContent *content = ribbon.showWide();
        ribbon.window->resize(width, 560);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCOMPARE(ribbon.window->width(), width);

        const QList<QWidget *> row = content->rowWidgets();
        QCOMPARE(row.size(), 9);
        for (QWidget *widget : row)
            QCOMPARE(widget->width(), widget->sizeHint().width());
        QCOMPARE(overlapOf(row), QString());
        for (QWidget *widget : row) {
            auto *line = qobject_cast<KSeparatorWidget *>(widget);
            if (line)
                QCOMPARE(line->width(), 1);
        }
        // What is not in view is behind the scroll buttons, which cover no group.
        QVERIFY(content->isScrollable());
        QVERIFY(content->backButton()->isVisible());
        QVERIFY(content->forwardButton()->isVisible());
        QVERIFY(!content->backButton()->isEnabled());
        QVERIFY(content->forwardButton()->isEnabled());
        QVERIFY(content->isInView(row.first()));
        QVERIFY(!content->isInView(row.last()));
        const QRect visible = content->visibleRect();
        QVERIFY(!visible.intersects(content->backButton()->geometry()));
        QVERIFY(!visible.intersects(content->forwardButton()->geometry()));
    }

    void scrollButtonsWheelAndFocusReachTheRest()
    {
        WideRibbon ribbon(5);
        ribbon.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(ribbon.window));
        KRbTabContent *content = ribbon.showWide();
        ribbon.window->resize(600, 560);
        QCoreApplication::processEvents();
        QVERIFY(content->isScrollable());
        const QList<QWidget *> row = content->rowWidgets();

        // The forward button brings the next group whole into view, then to the end.
        content->forwardButton()->click();
        QVERIFY(content->scrollOffset() > 0);
        QVERIFY(content->isInView(row.at(2)));
        while (content->forwardButton()->isEnabled())
            content->forwardButton()->click();
        QCOMPARE(content->scrollOffset(), content->maximumScrollOffset());
        QVERIFY(content->isInView(row.last()));
        QVERIFY(content->backButton()->isEnabled());
        content->backButton()->click();
        QVERIFY(content->scrollOffset() < content->maximumScrollOffset());

        // The wheel turns the row; a notch down goes further along.
        content->setScrollOffset(0);
        const QPoint at = content->rect().center();
        QWheelEvent down(at, content->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent events do not travel to parents as the window system's do; the content is
        // where a notch over any group ends up.
        QApplication::sendEvent(content, &down);
        QVERIFY(content->scrollOffset() > 0);
        QWheelEvent up(at, content->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(content, &up);
        QCOMPARE(content->scrollOffset(), 0);

        // A group that gets the keyboard focus scrolls into view.
        ribbon.window->activateWindow();
        row.last()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(content->isInView(row.last()));
        row.first()->setFocus(Qt::BacktabFocusReason);
        QTRY_VERIFY(content->isInView(row.first()));

        // Wide enough again: no buttons, nothing scrolled away.
        ribbon.window->resize(3000, 560);
        QCoreApplication::processEvents();
        QVERIFY(!content->isScrollable());
        QVERIFY(!content->forwardButton()->isVisible());
        QCOMPARE(content->scrollOffset(), 0);
        for (QWidget *widget : row)
            QVERIFY(content->isInView(widget));
    }

    void aGroupThatGrowsKeepsTheRowWhole()
    {
        WideRibbon ribbon(3, 200);
        ribbon.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(ribbon.window));
        KRbTabContent *content = ribbon.showWide();
        const QList<QWidget *> row = content->rowWidgets();
        // A group changes its wish after it was laid out (a solution group turning its page).
        static_cast<KWideGroup *>(row.first())->setWish(900);
        QTRY_COMPARE(row.first()->width(), 900);
        QCOMPARE(overlapOf(row), QString());
        QCOMPARE(ribbon.window->size(), QSize(1280, 560));
        QVERIFY(content->isScrollable());
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir home;
    dirs::setOfficeHome(home.path());
    KxApplication app(argc, argv);
    TstKRbTabContent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_krbtabcontent.moc"
