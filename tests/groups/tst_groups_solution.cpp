// The solution group: pages of app buttons with page-up and page-down, the page announced on
// every turn, rebuilds coalesced by their timer, the scenario name and the skin's looks.

#include "commandstestenv.h"
#include "eventcounter.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/ksolutionappwrapperwidget.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "groups/vezuzedorudedverticalsolutionwidget.h"
#include "groupwidgettest.h"

#include <corva/kapplication.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/khostevent.h>
#include <corva/ktoolbutton.h>
#include <corva/kxmainwindow.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Theme class under which this file looks up its expected colours. The skin test compares them
// with the widget's style sheets, so this has to be the name the widget's own colours are stored
// under.
const QString kClassName = QStringLiteral("VEzuZedorudedVerticalSolutionWidget");

// Writes the current theme colour as the widget's style sheets do: "#" and the ARGB value in hex,
// so opaque red gives "#ffff0000". The theme is read at the time of the call, so a value taken
// before a skin change keeps the old colour and has to be asked for again afterwards.
QString styleSheetColor(const char *key)
{
    const QColor color = KDrawHelpFunc::getColorFromTheme(nullptr, kClassName, QLatin1String(key));
    return QLatin1Char('#') + QString::number(color.rgba(), 16);
}

// Button captions written "App 1|App 2".
QStringList names(const char *joined)
{
    // An empty string would split into a list of one empty caption, not into an empty list, so
    // tests that expect no buttons use isEmpty() instead of this helper.
    return QString::fromLatin1(joined).split(QLatin1Char('|'));
}

// Stands in for the real group in hostEvents(), where the number of update() calls matters.
class CountingSolutionCommand : public VEzuZedorudedVerticalSolutionCommand
{
public:
    using VEzuZedorudedVerticalSolutionCommand::VEzuZedorudedVerticalSolutionCommand;
    // Does not call the base class: an update request is counted and has no other effect.
    void update() override { ++updates; }
    int updates = 0;
};

} // namespace

// Runs the group through its real widget. Each test gets a new window and a new parent widget from
// init(), while the environment lives as long as the test object. Buttons are rebuilt by a timer,
// so tests wait with QTRY_ macros for buttons to appear but check signals, page buttons and timer
// state directly after the call that changes them.
class TestGroupsSolution : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sevenAppsThreeAtATime();
    void noPagingNeeded_data();
    void noPagingNeeded();
    void withoutMaxShowCountNothingShows();
    void unusablePageSizeNeverMovesThePage_data();
    void unusablePageSizeNeverMovesThePage();
    void insertionsWithinTheDelayRebuildOnce();
    void insertionBeyondTheFirstPageKeepsTheButtons();
    void removalRebuildsTheShownPage();
    void nameElidedThenWhole();
    void appsFrameHoldsTheButtonsWithSpacing();
    void skinChangeIsReapplied();
    void commandCarriesThePageSignal();
    void hostEvents();
    void cloneKeepsClassAndState();

private:
    // A solution group of count apps named "App 1", "App 2", ...; maxShowCount empty for none.
    VEzuZedorudedVerticalSolutionCommand *newGroup(int count, const QString &maxShowCount);
    VEzuZedorudedVerticalSolutionWidget *shownWidget(VEzuZedorudedVerticalSolutionCommand *group);
    static QStringList shownCaptions(const VEzuZedorudedVerticalSolutionWidget *widget);

    // Declared first, so it is constructed before the other members and destroyed after them;
    // widgets need the application for as long as they exist.
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_solution");
    // Deleted by cleanup(). The QPointer turns null if the window goes earlier, and deleting null
    // does nothing.
    QPointer<KxMainWindow> m_window;
    std::unique_ptr<QWidget> m_parent;
};

void TestGroupsSolution::init()
{
    // The tests parent their commands to this window, so the commands of one test do not reach the
    // next.
    m_window = m_env->app()->createMainWindow();
    m_parent = std::make_unique<QWidget>();
}

void TestGroupsSolution::cleanup()
{
    // Widgets go before the window, because the window owns the commands those widgets show.
    m_parent.reset();
    delete m_window.data();
    // Reset here and not in the skin test, because a failed QVERIFY returns from the test at once
    // and would leave the dark skin on for the tests that follow.
    m_env->app()->skin()->setDarkSkin(false);
}

// maxShowCount is passed as text, as the "maxShowCount" property holds it, which lets the tests
// hand in a null string, zero, negative numbers and the limits of int.
VEzuZedorudedVerticalSolutionCommand *TestGroupsSolution::newGroup(int count,
                                                                   const QString &maxShowCount)
{
    auto *group
        = grouptest::newGroup<VEzuZedorudedVerticalSolutionCommand, KSolutionAppWrapperCommand>(
            m_window, count, maxShowCount);
    group->setText(QStringLiteral("Office scanning"));
    // The name is also set through the property, the way nameElidedThenWhole() later changes it.
    group->setProperty("text", QStringLiteral("Office scanning"));
    return group;
}

VEzuZedorudedVerticalSolutionWidget *
TestGroupsSolution::shownWidget(VEzuZedorudedVerticalSolutionCommand *group)
{
    return grouptest::shownWidget<VEzuZedorudedVerticalSolutionWidget>(group, m_parent.get());
}

// Gives the captions in button order, so one comparison covers which apps are on the page and how
// they are arranged.
QStringList TestGroupsSolution::shownCaptions(const VEzuZedorudedVerticalSolutionWidget *widget)
{
    return grouptest::shownCaptions(widget->shownButtons());
}

// With seven apps and a page of three, the pages start at indexes 0, 3 and 6, and the last one
// holds 7 - 6 = 1 app. The test walks down to the end and back up to the start.
void TestGroupsSolution::sevenAppsThreeAtATime()
{
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(7, QStringLiteral("3"));
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(group);
    QVERIFY(widget);
    QCOMPARE(widget->pageSize(), 3);
    // The spy is attached once the widget exists, and its count is compared after each click, so a
    // turn that reported twice or not at all would fail at the click that caused it.
    QSignalSpy pages(widget, &VEzuZedorudedVerticalSolutionWidget::pageShowChange);

    // The first page may still be waiting for the rebuild timer, hence the retrying comparison.
    QTRY_COMPARE(shownCaptions(widget), names("App 1|App 2|App 3"));
    QCOMPARE(widget->pageStart(), 0);
    // The page column and the spacer take turns: when there is something to page the column shows
    // and the spacer hides, otherwise the reverse.
    QVERIFY(!widget->pageColumn()->isHidden());
    QVERIFY(widget->spacer()->isHidden());
    QVERIFY(!widget->pageUpButton()->isEnabled());
    QVERIFY(widget->pageDownButton()->isEnabled());

    widget->pageDownButton()->click();
    QCOMPARE(pages.count(), 1);
    // The signal carries the index of the first app on the new page, not a page number: 0 + 3 = 3.
    // It must have been sent by the time click() returns, while the new buttons may follow later.
    QCOMPARE(pages.last().first().toInt(), 3);
    QTRY_COMPARE(shownCaptions(widget), names("App 4|App 5|App 6"));
    QVERIFY(widget->pageUpButton()->isEnabled());
    QVERIFY(widget->pageDownButton()->isEnabled());

    widget->pageDownButton()->click();
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.last().first().toInt(), 6);
    QTRY_COMPARE(shownCaptions(widget), names("App 7"));
    QVERIFY(widget->pageUpButton()->isEnabled());
    // The next page would start at 6 + 3 = 9, past the seven apps, so there is no way further
    // down.
    QVERIFY(!widget->pageDownButton()->isEnabled());
    // The column stays although a single app is showing, because paging depends on the whole group
    // and not on how full the current page is.
    QVERIFY(!widget->pageColumn()->isHidden());

    widget->pageUpButton()->click();
    QCOMPARE(pages.count(), 3);
    QCOMPARE(pages.last().first().toInt(), 3);
    QTRY_COMPARE(shownCaptions(widget), names("App 4|App 5|App 6"));

    widget->pageUpButton()->click();
    QCOMPARE(pages.count(), 4);
    QCOMPARE(pages.last().first().toInt(), 0);
    QTRY_COMPARE(shownCaptions(widget), names("App 1|App 2|App 3"));
    QVERIFY(!widget->pageUpButton()->isEnabled());
}

void TestGroupsSolution::noPagingNeeded_data()
{
    // Three apps on a page of three is the boundary: paging starts with the first app that does
    // not fit, so 3 apps need none and 4 would.
    QTest::addColumn<int>("count");
    QTest::newRow("as many apps as the page size") << 3;
    QTest::newRow("fewer apps than the page size") << 2;
}

void TestGroupsSolution::noPagingNeeded()
{
    QFETCH(int, count);
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(newGroup(count, QStringLiteral("3")));
    QTRY_COMPARE(widget->shownButtons().size(), count);
    // Once the buttons are there no further rebuild may be pending, or the checks below would look
    // at a state about to change.
    QVERIFY(!widget->rebuildTimer()->isActive());
    QVERIFY(widget->pageColumn()->isHidden());
    QVERIFY(!widget->spacer()->isHidden());
    QVERIFY(!widget->pageUpButton()->isEnabled());
    QVERIFY(!widget->pageDownButton()->isEnabled());
}

void TestGroupsSolution::withoutMaxShowCountNothingShows()
{
    // A null string leaves the page size at 0. The group then holds more apps than a page, yet the
    // page column must stay hidden, since turning pages of no size would lead nowhere.
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(newGroup(4, QString()));
    QCOMPARE(widget->pageSize(), 0);
    // Nothing on the first page: the insertions only settle the page buttons.
    QVERIFY(!widget->rebuildTimer()->isActive());
    QVERIFY(widget->shownButtons().isEmpty());
    QVERIFY(widget->pageColumn()->isHidden());
    QVERIFY(!widget->spacer()->isHidden());
}

void TestGroupsSolution::unusablePageSizeNeverMovesThePage_data()
{
    QTest::addColumn<QString>("maxShowCount");
    QTest::addColumn<int>("shown");
    // How many of the four page turns below send pageShowChange. Four apps are more than a page of
    // 0, -3 or -2147483648, giving 4 reports; they are not more than 2147483647, giving 0.
    QTest::addColumn<int>("reports");
    // A group that holds more than a page reports each turn, even one that cannot move.
    QTest::newRow("zero") << QStringLiteral("0") << 0 << 4;
    QTest::newRow("negative") << QStringLiteral("-3") << 0 << 4;
    // Page arithmetic must cope with this one: 0 - (-2147483648) does not fit in an int.
    QTest::newRow("lowest int") << QStringLiteral("-2147483648") << 0 << 4;
    QTest::newRow("highest int") << QStringLiteral("2147483647") << 4 << 0;
}

void TestGroupsSolution::unusablePageSizeNeverMovesThePage()
{
    QFETCH(QString, maxShowCount);
    QFETCH(int, shown);
    QFETCH(int, reports);

    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(newGroup(4, maxShowCount));
    // Where no button is expected this passes at once, so the count is compared again after the
    // page turns.
    QTRY_COMPARE(widget->shownButtons().size(), shown);
    QSignalSpy pages(widget, &VEzuZedorudedVerticalSolutionWidget::pageShowChange);
    // The page buttons stay disabled here; the slots are reached as any connection would.
    for (const char *slot : { "onPageTurnUp", "onPageTurnDown", "onPageTurnDown", "onPageTurnUp" })
        QVERIFY(QMetaObject::invokeMethod(widget, slot));
    // The turns go up, down, down, up, so a start that moved below 0 or past the end at any step
    // would show here or in the reported values.
    QCOMPARE(widget->pageStart(), 0);
    QCOMPARE(pages.count(), reports);
    for (const QList<QVariant> &report : qAsConst(pages))
        QCOMPARE(report.at(0).toInt(), 0);
    // A turn that does not move must not schedule a rebuild either, or the same buttons would be
    // torn down and made again for nothing.
    QVERIFY(!widget->rebuildTimer()->isActive());
    QCOMPARE(widget->shownButtons().size(), shown);
}

void TestGroupsSolution::insertionsWithinTheDelayRebuildOnce()
{
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(0, QStringLiteral("3"));
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(group);
    // The widget is built while the group is still empty, so the three apps below arrive as
    // insertions into a finished widget and not as part of its first build.
    QVERIFY(widget->isBuilt());
    // Counts the timer's own timeouts, each of which stands for one rebuild.
    QSignalSpy rebuilds(widget->rebuildTimer(), &QTimer::timeout);

    for (int i = 0; i < 3; ++i) {
        auto *app = new KSolutionAppWrapperCommand(m_window, m_window);
        app->setText(QStringLiteral("Late %1").arg(i + 1));
        // An app button command starts hidden, so it has to be made visible by hand before it can
        // get a button.
        app->setVisible(true);
        group->append(app);
    }
    // All three appends have returned and there is still no button: the work has been put off, not
    // done once per app.
    QVERIFY(widget->rebuildTimer()->isActive());
    QVERIFY(widget->shownButtons().isEmpty());

    // Returns at the first timeout. The timer being idle afterwards shows that the three
    // insertions left no second rebuild behind.
    QVERIFY(rebuilds.wait());
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(shownCaptions(widget), names("Late 1|Late 2|Late 3"));
    QVERIFY(!widget->rebuildTimer()->isActive());
}

// With a page of three, indexes 0 to 2 are on the first page. The fourth app gets index 3, so it
// changes what can be paged to but not what is showing.
void TestGroupsSolution::insertionBeyondTheFirstPageKeepsTheButtons()
{
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(3, QStringLiteral("3"));
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(group);
    QTRY_COMPARE(widget->shownButtons().size(), 3);
    QVERIFY(widget->pageColumn()->isHidden());
    // Holds the widgets themselves. Comparing pointers later proves that the same buttons were
    // kept, which equal captions would not.
    const QList<QWidget *> before = widget->shownButtons();

    auto *app = new KSolutionAppWrapperCommand(m_window, m_window);
    app->setText(QStringLiteral("App 4"));
    group->append(app);
    // Without a pending rebuild the page column has to be brought up to date within append()
    // itself, so it is checked without waiting.
    QVERIFY(!widget->rebuildTimer()->isActive());
    QCOMPARE(widget->shownButtons(), before);
    QVERIFY(!widget->pageColumn()->isHidden());
    QVERIFY(widget->pageDownButton()->isEnabled());
}

// Removing index 0 of four moves the others up by one, so the app that was on the second page
// enters the first. The 3 that remain fit one page, and paging disappears.
void TestGroupsSolution::removalRebuildsTheShownPage()
{
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(4, QStringLiteral("3"));
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(group);
    QTRY_COMPARE(shownCaptions(widget), names("App 1|App 2|App 3"));
    QVERIFY(!widget->pageColumn()->isHidden());

    group->remove(0);
    QVERIFY(widget->rebuildTimer()->isActive());
    QTRY_COMPARE(shownCaptions(widget), names("App 2|App 3|App 4"));
    QVERIFY(widget->pageColumn()->isHidden());
    QVERIFY(!widget->spacer()->isHidden());
}

void TestGroupsSolution::nameElidedThenWhole()
{
    const QString longName = QStringLiteral(
        "Scanning, recognising and converting paper contracts into editable documents");
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(1, QStringLiteral("3"));
    group->setProperty("text", longName);
    // Asked for without a parent, so the pointer owns the widget and deletes it at the end of the
    // test, before cleanup() deletes the window and with it the group.
    std::unique_ptr<QWidget> widget(group->requestWidget(nullptr));
    auto *solution = qobject_cast<VEzuZedorudedVerticalSolutionWidget *>(widget.get());
    QVERIFY(solution);
    QLabel *label = solution->nameLabel();
    QVERIFY(label->wordWrap());
    QCOMPARE(label->width(), solution->metrics().textWidth);
    QVERIFY(label->text() != longName);
    // U+2026 is the single ellipsis character. Chopping that one character must leave a prefix of
    // the full name, which means text was cut at the end and nowhere else.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(longName.startsWith(label->text().chopped(1)));

    // Any change of the command puts the name up again, fitted to the panel.
    const QString fitted = label->text();
    // Disabling the group serves as the change here. Fitting the name a second time has to give
    // the same text and must not shorten it further.
    group->setEnabled(false);
    QCOMPARE(label->text(), fitted);
    QVERIFY(!solution->isEnabled());
    // What shows takes at most two lines of the label's width, wrapped at words.
    const QFontMetrics metrics(label->font());
    // The rectangle is as wide as the label but 1000 high, so the wrapped text is measured at its
    // full height.
    const QRect drawn = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                             int(Qt::TextWordWrap) | int(Qt::AlignCenter), fitted);
    QVERIFY(drawn.width() <= label->width());
    // Two lines take one line spacing plus one font height, as no leading follows the last line.
    // With a height of 16 and a leading of 2 the limit is 18 + 16 = 34.
    QVERIFY(drawn.height() <= metrics.lineSpacing() + metrics.height());
    QVERIFY(drawn.height() <= solution->tipPanel()->height());

    // A short name changed at run time shows whole.
    group->setProperty("text", QStringLiteral("Scanning"));
    // Enabling the group again is the change that makes the label take up the new name.
    group->setEnabled(true);
    QCOMPARE(label->text(), QStringLiteral("Scanning"));
}

// Checks the frame's size against the sum of its parts. Five apps with a page of three also show
// that the frame is sized for the buttons on the page, not for the whole group.
void TestGroupsSolution::appsFrameHoldsTheButtonsWithSpacing()
{
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(newGroup(5, QStringLiteral("3")));
    QTRY_COMPARE(widget->shownButtons().size(), 3);
    const int spacing = widget->metrics().appSpacing;
    QVERIFY(spacing > 0);

    QStringList captions = shownCaptions(widget);
    int buttonsWidth = 0;
    for (const QString &caption : qAsConst(captions))
        buttonsWidth += KSolutionAppWrapperWidget::buttonWidth(widget, caption);
    // Three buttons come with four spacings, one more than there are buttons. Buttons of 50 each
    // and a spacing of 4 would give 3 * 50 + 4 * 4 = 166.
    QCOMPARE(widget->appsFrame()->size(),
             QSize(buttonsWidth + 4 * spacing, widget->metrics().appBtnHeight));
    QCOMPARE(widget->height(), widget->metrics().tipHeight);
    QCOMPARE(widget->tipPanel()->size(),
             QSize(widget->metrics().tipWidth, widget->metrics().tipHeight));
}

void TestGroupsSolution::skinChangeIsReapplied()
{
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(newGroup(4, QStringLiteral("3")));
    // Taken while the light skin is on; the same lookup after the switch gives the dark colours.
    const QString lightFrame = styleSheetColor("appBtnWidgetBack");
    const QString lightText = styleSheetColor("text");
    // Compares the beginning alone, so the frame's style sheet may go on after the background
    // colour.
    QVERIFY(widget->appsFrame()->styleSheet().startsWith(
        QStringLiteral("background-color:%1;").arg(lightFrame)));
    QCOMPARE(widget->nameLabel()->styleSheet(), QStringLiteral("color:%1;").arg(lightText));
    QVERIFY(widget->tipPanel()->autoFillBackground());
    QVERIFY(!widget->pageUpButton()->icon().isNull());
    // The icon and the panel background are kept as images, because pixels are the way to tell
    // whether they were really drawn anew for the other skin.
    const QImage lightUp = widget->pageUpButton()->icon().pixmap(16).toImage();
    const QImage lightBack = widget->tipPanel()->grab().toImage();

    m_env->app()->skin()->setDarkSkin(true);
    const QString darkFrame = styleSheetColor("appBtnWidgetBack");
    // If both skins had the same frame colour, the next check would pass even for a widget that
    // ignored the change.
    QVERIFY(darkFrame != lightFrame);
    // Nothing runs the event loop after the switch, so the new looks must be in place when
    // setDarkSkin() returns.
    QVERIFY(widget->appsFrame()->styleSheet().startsWith(
        QStringLiteral("background-color:%1;").arg(darkFrame)));
    QCOMPARE(widget->nameLabel()->styleSheet(),
             QStringLiteral("color:%1;").arg(styleSheetColor("text")));
    QVERIFY(widget->pageUpButton()->icon().pixmap(16).toImage() != lightUp);
    QVERIFY(widget->tipPanel()->grab().toImage() != lightBack);
}

void TestGroupsSolution::commandCarriesThePageSignal()
{
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(4, QStringLiteral("3"));
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(group);
    // Listens on the command while the button of the widget is clicked, so the signal counts only
    // if it is passed on from widget to command.
    QSignalSpy pages(group, &VEzuZedorudedVerticalSolutionCommand::pageShowChange);
    QTRY_COMPARE(widget->shownButtons().size(), 3);
    widget->pageDownButton()->click();
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.first().first().toInt(), 3);
}

void TestGroupsSolution::hostEvents()
{
    // Built by hand instead of through newGroup(), because the test needs the counting subclass.
    auto *group = new CountingSolutionCommand(m_window, m_window);
    group->setProperty("maxShowCount", QStringLiteral("3"));
    for (int i = 0; i < 2; ++i) {
        auto *app = new KSolutionAppWrapperCommand(m_window, m_window);
        app->setText(QStringLiteral("App %1").arg(i + 1));
        app->setVisible(true);
        group->append(app);
    }
    VEzuZedorudedVerticalSolutionWidget *widget = shownWidget(group);
    QVERIFY(KApplication::instance()->screenModeChangeWidgets().contains(widget));
    QTRY_COMPARE(widget->shownButtons().size(), 2);
    // Building and showing the widget may already have asked for updates, so the test compares
    // against this number and not against zero.
    const int updatesBefore = group->updates;

    QEvent update(KHostEvent::type(KHostEvent::UpdateCommand));
    QVERIFY(QCoreApplication::sendEvent(widget, &update));
    QCOMPARE(group->updates, updatesBefore + 1);

    // The screen-mode change reaches the shown buttons that are visible.
    EventCounter visible(KHostEvent::type(KHostEvent::ScreenModeChanged));
    EventCounter hidden(KHostEvent::type(KHostEvent::ScreenModeChanged));
    // The filters see events on their way to the buttons. Both counters are local and are
    // destroyed before the buttons, and Qt drops a filter when its object goes.
    widget->shownButtons().at(0)->installEventFilter(&visible);
    widget->shownButtons().at(1)->installEventFilter(&hidden);
    // Hidden before the event is sent, so the two buttons differ in nothing but visibility when it
    // is handed on.
    widget->shownButtons().at(1)->hide();
    QEvent screenMode(KHostEvent::type(KHostEvent::ScreenModeChanged));
    QVERIFY(QCoreApplication::sendEvent(widget, &screenMode));
    QCOMPARE(visible.count, 1);
    QCOMPARE(hidden.count, 0);

    // A gone command leaves the widget as it is.
    delete group;
    // The widget must notice the deletion by itself. The same update event is then sent again and
    // still counts as handled, with no command left to update.
    QVERIFY(!widget->command());
    QVERIFY(QCoreApplication::sendEvent(widget, &update));
    QCOMPARE(widget->shownButtons().size(), 2);
}

void TestGroupsSolution::cloneKeepsClassAndState()
{
    VEzuZedorudedVerticalSolutionCommand *group = newGroup(2, QStringLiteral("3"));
    QVERIFY(group->isCustomWidget());
    // The copy has no parent, so the pointer owns it. The cast below fails if clone() returns a
    // plain list command instead of the group's own class.
    std::unique_ptr<KCommand> copy(group->clone(m_window, nullptr));
    auto *typed = qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(copy.get());
    QVERIFY(typed);
    QCOMPARE(typed->text(), group->text());
    QCOMPARE(typed->property("maxShowCount").toString(), QStringLiteral("3"));
    QCOMPARE(typed->children(), group->children());

    // Only a solution group takes a solution group's state.
    KListCommand other(nullptr, nullptr);
    // The target is a list command but not a solution group, so the call must leave it untouched:
    // no name and no children.
    group->copyProperties(&other);
    QVERIFY(other.text().isEmpty());
    QCOMPARE(other.childCount(), 0);
}

// This main creates no application object; the tests work with the one they reach through m_env,
// which is built along with the test object.
QTEST_APPLESS_MAIN(TestGroupsSolution)

#include "tst_groups_solution.moc"
