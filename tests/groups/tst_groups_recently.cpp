// The recently-used group: the first buttons up to the cap, the more strip only beyond it,
// the head button growing while the apps are hidden, captions cut at a fixed width, and the
// skin's looks.

#include "commandstestenv.h"
#include "groups/krecentlyappwrappercommand.h"
#include "groups/krecentlyappwrapperwidget.h"
#include "groups/krecentlymorewidget.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "groups/vezuzedorudedrecentlywidget.h"
#include "groupwidgettest.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/ktoolbutton.h>
#include <corva/kvexastyle.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdrawhelper.h>

#include <QFrame>
#include <QHelpEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Builds recently-used groups with chosen app counts and caps and checks what their widgets show,
// how wide they are and how they follow the skin. A test makes the command with newGroup(), gets
// the widget from shownWidget() and then waits with the QTRY macros, since the buttons are built
// by a timer after the widget is made. The expected sizes are worked out from the theme's hints
// through scaled() and buttonHint(), so they follow the screen's scale. init() and cleanup() give
// each test a fresh window and parent.
QStringList names(const char *joined)
{
    return QString::fromLatin1(joined).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// The cast cuts the fraction off: a scaled 13.75 becomes 13. The expected sizes match only while
// the widgets round in the same way.
int scaled(qreal value)
{
    return int(KVEXAStyle::dpiScaled(value));
}

int buttonHint(const char *key)
{
    return scaled(KDrawHelpFunc::getHintFromTheme(
        nullptr, QStringLiteral("KRecentlyAppWrapperWidget"), QLatin1String(key)));
}

} // namespace

class TestGroupsRecently : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void capFiveWithSevenApps();
    void removal_data();
    void removal();
    void moreStripOnlyBeyondTheCap_data();
    void moreStripOnlyBeyondTheCap();
    void withoutCapNothingShows_data();
    void withoutCapNothingShows();
    void longNameCountsAsTheFixedWidth();
    void recentAppButtonCutsItsCaption();
    void captionFitsItsButton_data();
    void captionFitsItsButton();
    void recentAppButtonShowsNoToolTip();
    void skinSwitchRestylesFrameStripAndSeparator();
    void moreRequestsFromStripAndHeadButton();
    void commandMakesItsOwnWidgets();

private:
    // A group of count apps named "App 1", "App 2", ...; maxShowCount null for none.
    VEzuZedorudedRecentlyCommand *newGroup(int count, const QString &maxShowCount);
    VEzuZedorudedRecentlyWidget *shownWidget(VEzuZedorudedRecentlyCommand *group);
    static QStringList shownCaptions(const VEzuZedorudedRecentlyWidget *widget);

    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_recently");
    QPointer<KxMainWindow> m_window;
    std::unique_ptr<QWidget> m_parent;
};

void TestGroupsRecently::init()
{
    m_window = m_env->app()->createMainWindow();
    m_parent = std::make_unique<QWidget>();
}

// The skin belongs to the shared environment. A test that fails while the dark skin is on would
// otherwise leave it on for the tests that follow, which take the light skin as their start.
void TestGroupsRecently::cleanup()
{
    m_parent.reset();
    delete m_window.data();
    m_env->app()->skin()->setDarkSkin(false);
}

VEzuZedorudedRecentlyCommand *TestGroupsRecently::newGroup(int count, const QString &maxShowCount)
{
    return grouptest::newGroup<VEzuZedorudedRecentlyCommand, KRecentlyAppWrapperCommand>(
        m_window, count, maxShowCount);
}

VEzuZedorudedRecentlyWidget *TestGroupsRecently::shownWidget(VEzuZedorudedRecentlyCommand *group)
{
    return grouptest::shownWidget<VEzuZedorudedRecentlyWidget>(group, m_parent.get());
}

QStringList TestGroupsRecently::shownCaptions(const VEzuZedorudedRecentlyWidget *widget)
{
    return grouptest::shownCaptions(widget->shownButtons());
}

// Two of the seven apps stay behind the cap, which is what brings out the more strip. Without the
// wait for the captions, the loop at the end could run over an empty list and check nothing.
void TestGroupsRecently::capFiveWithSevenApps()
{
    VEzuZedorudedRecentlyWidget *widget = shownWidget(newGroup(7, QStringLiteral("5")));
    QVERIFY(widget);
    QCOMPARE(widget->cap(), 5);
    QTRY_COMPARE(shownCaptions(widget), names("App 1|App 2|App 3|App 4|App 5"));
    QVERIFY(!widget->rightArea()->isHidden());
    QVERIFY(!widget->stripHolder()->isHidden());
    QVERIFY(widget->paintsBackground());
    QVERIFY(widget->moreButton()->appsShown());
    for (QWidget *button : widget->shownButtons())
        QVERIFY(qobject_cast<KRecentlyAppWrapperWidget *>(button));
}

// The index counts from 0 and the cap is 5, so 0 to 4 are shown and 5 and 6 are hidden. Taking out
// index 4 removes App 5, and App 6 moves up into its place.
void TestGroupsRecently::removal_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("rebuilds");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("the sixth, behind the shown ones")
        << 5 << false << names("App 1|App 2|App 3|App 4|App 5");
    QTest::newRow("the last, behind the shown ones")
        << 6 << false << names("App 1|App 2|App 3|App 4|App 5");
    QTest::newRow("the first, the sixth comes into view")
        << 0 << true << names("App 2|App 3|App 4|App 5|App 6");
    QTest::newRow("the fifth, the sixth comes into view")
        << 4 << true << names("App 1|App 2|App 3|App 4|App 6");
}

void TestGroupsRecently::removal()
{
    QFETCH(int, index);
    QFETCH(bool, rebuilds);
    QFETCH(QStringList, captions);

    VEzuZedorudedRecentlyCommand *group = newGroup(7, QStringLiteral("5"));
    VEzuZedorudedRecentlyWidget *widget = shownWidget(group);
    QTRY_COMPARE(widget->shownButtons().size(), 5);
    // The first build must be over, or the timer check after the removal would see that build's
    // timer instead of one started by the removal.
    QVERIFY(!widget->rebuildTimer()->isActive());
    const QList<QWidget *> before = widget->shownButtons();

    group->remove(index);
    // Checked without a wait: remove() must start the timer before it returns, and must leave it
    // alone when a hidden app goes.
    QCOMPARE(widget->rebuildTimer()->isActive(), rebuilds);
    // Compares pointers, so the same button objects must still be there, not new ones with the
    // same captions.
    if (!rebuilds)
        QCOMPARE(widget->shownButtons(), before);
    QTRY_COMPARE(shownCaptions(widget), captions);
    // Six apps are still more than the cap.
    QVERIFY(!widget->stripHolder()->isHidden());

    // The strip goes with the next removal behind the shown buttons.
    group->remove(5);
    // Six apps were left, so index 5 was the last. Five remain, as many as the cap, and the strip
    // must be hidden at once, without waiting for a timer.
    QVERIFY(widget->stripHolder()->isHidden());
}

void TestGroupsRecently::moreStripOnlyBeyondTheCap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("strip");
    QTest::newRow("no apps") << 0 << false;
    QTest::newRow("fewer apps than the cap") << 3 << false;
    QTest::newRow("as many apps as the cap") << 5 << false;
    QTest::newRow("one app more than the cap") << 6 << true;
}

void TestGroupsRecently::moreStripOnlyBeyondTheCap()
{
    QFETCH(int, count);
    QFETCH(bool, strip);
    QCOMPARE(VEzuZedorudedRecentlyWidget::moreStripShown(count, 5), strip);
    VEzuZedorudedRecentlyWidget *widget = shownWidget(newGroup(count, QStringLiteral("5")));
    QTRY_COMPARE(widget->shownButtons().size(), std::min(count, 5));
    QCOMPARE(!widget->stripHolder()->isHidden(), strip);
    // The right area hangs on the cap and not on the app count, so it stays even with no apps;
    // withoutCapNothingShows() has three apps and hides it.
    QVERIFY(!widget->rightArea()->isHidden());
}

// All three must come out as a cap of 0, so text that is no number counts like no cap at all.
void TestGroupsRecently::withoutCapNothingShows_data()
{
    QTest::addColumn<QString>("maxShowCount");
    QTest::newRow("no maxShowCount") << QString();
    QTest::newRow("maxShowCount 0") << QStringLiteral("0");
    QTest::newRow("maxShowCount not a number") << QStringLiteral("five");
}

void TestGroupsRecently::withoutCapNothingShows()
{
    QFETCH(QString, maxShowCount);
    VEzuZedorudedRecentlyCommand *group = newGroup(3, maxShowCount);
    // The widget is requested here and not through shownWidget(), because the spy must be
    // connected before the parent is shown.
    auto *widget
        = qobject_cast<VEzuZedorudedRecentlyWidget *>(group->requestWidget(m_parent.get()));
    QVERIFY(widget);
    QCOMPARE(widget->cap(), 0);
    QSignalSpy shown(widget, &VEzuZedorudedRecentlyWidget::appWidgetShowChange);
    m_parent->show();

    QTRY_VERIFY(!shown.isEmpty());
    for (const QList<QVariant> &args : qAsConst(shown))
        QCOMPARE(args.first().toBool(), false);
    QVERIFY(widget->rightArea()->isHidden());
    QVERIFY(widget->shownButtons().isEmpty());
    QVERIFY(!widget->paintsBackground());

    // The head button grows by a fixed margin and shows the arrow at its caption's right end.
    KRecentlyMoreWidget *more = widget->moreButton();
    QVERIFY(!more->appsShown());
    const KRecentlyMoreWidget::Geometry g = more->geometry();
    const int width = scaled(KDrawHelpFunc::getHintFromTheme(
        more, QStringLiteral("KRecentlyMoreWidget"), QStringLiteral("width")));
    QCOMPARE(g.fixedSize.width(), width + scaled(11));
    QVERIFY(!g.arrowRect.isEmpty());
    QCOMPARE(g.arrowRect.right(), g.captionRect.right());
    QCOMPARE(g.arrowRect.size(), QSize(scaled(10), scaled(10)));
}

void TestGroupsRecently::longNameCountsAsTheFixedWidth()
{
    const QString longName = QStringLiteral("Scanning, recognising and converting contracts");
    VEzuZedorudedRecentlyCommand *group = newGroup(0, QStringLiteral("5"));
    auto *app = new KRecentlyAppWrapperCommand(m_window, m_window);
    app->setText(longName);
    group->append(app);
    VEzuZedorudedRecentlyWidget *widget = shownWidget(group);
    QTRY_COMPARE(widget->shownButtons().size(), 1);

    const QFontMetrics metrics(KRecentlyAppWrapperWidget::captionFont());
    // The name has to be wider than the limit, or the test would not show that the width stops at
    // 72.
    QVERIFY(metrics.horizontalAdvance(longName) > scaled(72));
    const int spacing = widget->metrics().spacing;
    // The sum of the separator, a gap, the one button with its text borders, and a second gap. The
    // button's inner part is the wider of the caption limit and the icon.
    const int expected = scaled(1) + spacing + scaled(2 * buttonHint("textBorder"))
        + std::max(scaled(72), buttonHint("iconWidth")) + spacing;
    QCOMPARE(VEzuZedorudedRecentlyWidget::appsFrameWidth(widget, { longName }, spacing), expected);
    QCOMPARE(widget->appsFrame()->size(), QSize(expected, widget->metrics().appBtnHeight));
}

void TestGroupsRecently::recentAppButtonCutsItsCaption()
{
    const QString longName = QStringLiteral("Scanning, recognising and converting contracts");
    KRecentlyAppWrapperCommand app(m_window, nullptr);
    app.setText(longName);
    // Declared after the command, so the button is destroyed before the command it belongs to.
    std::unique_ptr<QWidget> widget(app.requestWidget(nullptr));
    auto *button = qobject_cast<KRecentlyAppWrapperWidget *>(widget.get());
    QVERIFY(button);
    const KSolutionAppWrapperWidget::PaintPlan plan = button->paintPlan();
    // 0x2026 is the ellipsis character. With it taken off, what is left must be the beginning of
    // the name.
    QVERIFY(plan.caption.endsWith(QChar(0x2026)));
    QVERIFY(longName.startsWith(plan.caption.chopped(1)));
    // A cut caption can be narrower than the limit, since whole characters are dropped, so this is
    // an upper bound.
    QVERIFY(plan.fixedSize.width() <= scaled(2 * buttonHint("textBorder")) + scaled(72));
    QCOMPARE(plan.fixedSize.height(), buttonHint("height"));

    app.setText(QStringLiteral("Notes"));
    QCOMPARE(button->paintPlan().caption, QStringLiteral("Notes"));
}

// Captions whose width is not a whole number show rounding errors: 50.4 pixels need a rectangle of
// 51, and at 50 the caption could lose its end.
void TestGroupsRecently::captionFitsItsButton_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short caption") << QStringLiteral("Notes") << false;
    QTest::newRow("caption of a fractional width") << QStringLiteral("PDF Tools") << false;
    QTest::newRow("another caption of a fractional width") << QStringLiteral("Mind Map") << false;
    QTest::newRow("cut caption of a fractional width")
        << QStringLiteral("Reference Manager") << true;
    QTest::newRow("long caption") << QStringLiteral(
        "Scanning, recognising and converting contracts")
                                  << true;
}

void TestGroupsRecently::captionFitsItsButton()
{
    QFETCH(QString, caption);
    QFETCH(bool, cut);
    VEzuZedorudedRecentlyCommand *group = newGroup(0, QStringLiteral("5"));
    auto *app = new KRecentlyAppWrapperCommand(m_window, m_window);
    app->setText(caption);
    group->append(app);
    VEzuZedorudedRecentlyWidget *widget = shownWidget(group);
    QTRY_COMPARE(widget->shownButtons().size(), 1);
    auto *button = qobject_cast<KRecentlyAppWrapperWidget *>(widget->shownButtons().first());
    QVERIFY(button);

    // What the button draws fits its caption rectangle whole: it is cut only to the fixed width.
    const KSolutionAppWrapperWidget::PaintPlan plan = button->paintPlan();
    QCOMPARE(plan.caption != caption, cut);
    // Cutting the planned caption once more to its own rectangle must change nothing; a rectangle
    // a pixel too narrow would put in an ellipsis.
    QCOMPARE(KDrawHelper::elidedText(plan.caption, KRecentlyAppWrapperWidget::captionFont(),
                                     plan.captionRect.width(), Qt::ElideRight),
             plan.caption);
    // Left out for cut captions: there the frame counts the full limit, while the button can be
    // narrower.
    if (!cut) {
        // The frame keeps the room the button takes, with the separator and the gaps.
        const int spacing = widget->metrics().spacing;
        QCOMPARE(VEzuZedorudedRecentlyWidget::appsFrameWidth(widget, { caption }, spacing),
                 scaled(1) + spacing + plan.fixedSize.width() + spacing);
    }
}

void TestGroupsRecently::recentAppButtonShowsNoToolTip()
{
    KRecentlyAppWrapperCommand app(m_window, nullptr);
    app.setText(QStringLiteral("Notes"));
    std::unique_ptr<QWidget> widget(app.requestWidget(m_parent.get()));
    // Without a tooltip text Qt would show nothing anyway and the test would prove nothing.
    widget->setToolTip(QStringLiteral("A plain tooltip"));
    m_parent->show();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QVERIFY(QCoreApplication::sendEvent(widget.get(), &help));
    QVERIFY(!QToolTip::isVisible());
}

void TestGroupsRecently::skinSwitchRestylesFrameStripAndSeparator()
{
    VEzuZedorudedRecentlyWidget *widget = shownWidget(newGroup(7, QStringLiteral("5")));
    // The light looks are kept as the reference for the way back. The checks after each switch do
    // not wait, so setDarkSkin() has to restyle the widgets before it returns.
    const QString frame = widget->appsFrame()->styleSheet();
    const QString strip = widget->moreStrip()->styleSheet();
    const QString separator = widget->separator()->styleSheet();
    QVERIFY(frame.startsWith(QStringLiteral("background-color:#")));
    QVERIFY(strip.contains(QStringLiteral("recently_more_btn_normal.svg")));
    // The dark file's name contains the light one's, so the check above alone would pass for the
    // dark picture too.
    QVERIFY(!strip.contains(QStringLiteral("dark_")));
    QCOMPARE(separator, QStringLiteral("background-color:rgb(228, 230, 235);"));

    m_env->app()->skin()->setDarkSkin(true);
    QVERIFY(widget->appsFrame()->styleSheet() != frame);
    QVERIFY(widget->moreStrip()->styleSheet().contains(
        QStringLiteral("dark_recently_more_btn_normal.svg")));
    // The separator takes the dark skin's colour, as in a group made in the dark skin, and
    // the light one back.
    QCOMPARE(widget->separator()->styleSheet(),
             QStringLiteral("background-color:rgb(100, 100, 100);"));
    m_env->app()->skin()->setDarkSkin(false);
    QCOMPARE(widget->separator()->styleSheet(), separator);
    QCOMPARE(widget->appsFrame()->styleSheet(), frame);
}

// Both buttons must end in the command's one signal, exactly once per click: the count goes to 1
// and then to 2.
void TestGroupsRecently::moreRequestsFromStripAndHeadButton()
{
    VEzuZedorudedRecentlyCommand *group = newGroup(7, QStringLiteral("5"));
    VEzuZedorudedRecentlyWidget *widget = shownWidget(group);
    QSignalSpy requests(group, &VEzuZedorudedRecentlyCommand::moreBtnClicked);
    QTRY_VERIFY(!widget->stripHolder()->isHidden());

    widget->moreStrip()->click();
    QCOMPARE(requests.count(), 1);
    // click() works on the object directly, while the mouse click below is sent as events to a
    // position in the window, which has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    QTest::mouseClick(widget->moreButton(), Qt::LeftButton);
    QCOMPARE(requests.count(), 2);
}

void TestGroupsRecently::commandMakesItsOwnWidgets()
{
    VEzuZedorudedRecentlyCommand *group = newGroup(2, QStringLiteral("5"));
    QVERIFY(group->isCustomWidget());
    // Cloned with no parent, so the unique_ptr is the owner. maxShowCount has to come along, or
    // the copy would have a cap of 0 and show no apps.
    std::unique_ptr<KCommand> copy(group->clone(m_window, nullptr));
    auto *typed = qobject_cast<VEzuZedorudedRecentlyCommand *>(copy.get());
    QVERIFY(typed);
    QCOMPARE(typed->property("maxShowCount").toString(), QStringLiteral("5"));

    // A recent app is a solution app with its own button; its clone is a plain solution app.
    KRecentlyAppWrapperCommand app(m_window, nullptr);
    std::unique_ptr<KCommand> appCopy(app.clone(m_window, nullptr));
    QVERIFY(qobject_cast<KSolutionAppWrapperCommand *>(appCopy.get()));
}

QTEST_APPLESS_MAIN(TestGroupsRecently)

#include "tst_groups_recently.moc"
