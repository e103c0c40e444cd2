// A skin switched at run time draws what a start in that skin draws: each of the add-in's
// widgets is made in one skin, switched to the other and grabbed, and compared pixel for pixel
// with the same widget made in the other skin, in both directions.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/krbapprecommendclosecommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "commandstestenv.h"
#include "groups/kcoalescedlistwidget.h"
#include "groups/krecentlyappwrappercommand.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "groupwidgettest.h"

#include <corva/kapplication.h>
#include <corva/kxmainwindow.h>

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<QWidget *(QObject *window, QWidget *parent)>;

// Draws each widget twice, once made in the wanted skin and once made in the other skin and then
// switched, and compares the two images. A data row carries a Maker, a function that builds one
// kind of widget for a given window and parent. draw() calls it in a new window, lets settle()
// wait out delayed rebuilds, switches if asked and grabs the widget. The tooltip is a single
// shared instance shown through static calls, so it has a test of its own that does not use
// draw(). cleanup() destroys it and goes back to the light skin.
QWidget *recentlyGroup(QObject *window, QWidget *parent, const QString &maxShowCount)
{
    auto *group = grouptest::newGroup<VEzuZedorudedRecentlyCommand, KRecentlyAppWrapperCommand>(
        window, 7, maxShowCount);
    return group->requestWidget(parent, KCommand::PurposeRibbonGroup);
}

QWidget *panelButton(QObject *window, QWidget *parent)
{
    auto *panel = new KAppPanelCommand(window, window);
    panel->setText(QStringLiteral("PDF to Word"));
    panel->setDetail(QStringLiteral("Convert a PDF into a document"));
    auto *button = new KAppPanelCommandWidget(parent);
    button->setDefaultCommand(panel);
    return button;
}

void settle(QWidget *widget)
{
    // Group widgets build their buttons after a short delay and drop the old ones later.
    if (auto *group = qobject_cast<KCoalescedListWidget *>(widget))
        QTRY_VERIFY(!group->rebuildTimer()->isActive());
    // processEvents() leaves deferred deletions alone, so they are sent by hand, with null
    // standing for any receiver. Otherwise the old buttons could still be in the grabbed image.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// Needed for QTest::addColumn() and QFETCH to carry a std::function; the macro must stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Maker)

class TestGroupsSkinSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void switchDrawsAsAStart_data();
    void switchDrawsAsAStart();
    void toolTipSwitchDrawsAsAStart_data();
    void toolTipSwitchDrawsAsAStart();

private:
    // The widget made by make in the skin made, grabbed after a switch to the skin shown when
    // switched is true, else right away.
    QImage draw(const Maker &make, bool dark, bool switched);

    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_skinswitch");
};

void TestGroupsSkinSwitch::cleanup()
{
    KAppPanelCommandToolTip::destroyToolTip();
    m_env->app()->skin()->setDarkSkin(false);
}

// dark names the skin the image is taken in. With dark and switched both true, the widget is made
// in the light skin and turned dark before the grab. Returns a null image when make gives no
// widget.
QImage TestGroupsSkinSwitch::draw(const Maker &make, bool dark, bool switched)
{
    KAppSkin *skin = m_env->app()->skin();
    // Set before the window and the widget exist, so that they are made in the start skin and not
    // restyled into it.
    skin->setDarkSkin(switched ? !dark : dark);
    QPointer<KxMainWindow> window = m_env->app()->createMainWindow();
    QWidget parent;
    QWidget *widget = make(window, &parent);
    if (!widget)
        return QImage();
    parent.show();
    settle(widget);
    // The ribbon gives each group its size hint.
    widget->resize(widget->sizeHint());
    if (switched) {
        skin->setDarkSkin(dark);
        // The switch can start another rebuild, so the wait is needed again before the grab.
        settle(widget);
    }
    const QImage image = widget->grab().toImage();
    // Deleted before the window that its command was made with, and before parent leaves scope,
    // which then has no such child left to delete.
    delete widget;
    delete window.data();
    return image;
}

void TestGroupsSkinSwitch::switchDrawsAsAStart_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<bool>("dark");

    // Each maker is copied into its rows, so the rows outlive this array. Six widgets in two
    // directions make twelve rows.
    const struct
    {
        const char *name;
        Maker make;
    } widgets[] = {
        { "recently group with apps",
          [](QObject *window, QWidget *parent) {
              return recentlyGroup(window, parent, QStringLiteral("5"));
          } },
        { "recently group without apps",
          [](QObject *window, QWidget *parent) {
              // A null maxShowCount means a cap of 0, so the group keeps its seven apps hidden.
              return recentlyGroup(window, parent, QString());
          } },
        { "solution group",
          [](QObject *window, QWidget *parent) {
              return grouptest::newScanningSolution(window, 5)->requestWidget(
                  parent, KCommand::PurposeRibbonGroup);
          } },
        { "panel button", &panelButton },
        { "close action",
          [](QObject *window, QWidget *parent) {
              return (new KRbAppRecommendCloseCommand(window, window))->requestWidget(parent);
          } },
        { "feedback action",
          [](QObject *window, QWidget *parent) {
              return (new KRbAppRecommendFeedbackCommand(window, window))->requestWidget(parent);
          } },
    };
    for (const auto &widget : widgets) {
        QTest::addRow("%s, light to dark", widget.name) << widget.make << true;
        QTest::addRow("%s, dark to light", widget.name) << widget.make << false;
    }
}

void TestGroupsSkinSwitch::switchDrawsAsAStart()
{
    QFETCH(Maker, make);
    QFETCH(bool, dark);

    const QImage started = draw(make, dark, false);
    const QImage switched = draw(make, dark, true);
    // Two null images would compare equal, so a maker that gave no widget has to be caught first.
    QVERIFY(!started.isNull());
    QCOMPARE(switched.size(), started.size());
    QVERIFY2(switched == started, "the switched widget draws otherwise than one made in the skin");
}

void TestGroupsSkinSwitch::toolTipSwitchDrawsAsAStart_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light to dark") << true;
    QTest::newRow("dark to light") << false;
}

void TestGroupsSkinSwitch::toolTipSwitchDrawsAsAStart()
{
    QFETCH(bool, dark);
    KAppSkin *skin = m_env->app()->skin();
    const auto shownToolTip = [] {
        KAppPanelCommandToolTip::showToolTip(QStringLiteral("PDF to Word"), QString(), QString(), 0,
                                             0, 0, QPoint(0, 0), 0, nullptr);
        KAppPanelCommandToolTip *tip = KAppPanelCommandToolTip::instance();
        QTRY_VERIFY(tip && tip->isVisible());
    };

    skin->setDarkSkin(dark);
    shownToolTip();
    const QImage started = KAppPanelCommandToolTip::instance()->grab().toImage();
    // Without this the second half would reuse the tooltip already made in the wanted skin, and
    // the comparison would prove nothing.
    KAppPanelCommandToolTip::destroyToolTip();

    skin->setDarkSkin(!dark);
    shownToolTip();
    skin->setDarkSkin(dark);
    QCoreApplication::processEvents();
    const QImage switched = KAppPanelCommandToolTip::instance()->grab().toImage();
    QCOMPARE(switched.size(), started.size());
    QVERIFY2(switched == started, "the switched tooltip draws otherwise than one made in the skin");
}

QTEST_APPLESS_MAIN(TestGroupsSkinSwitch)
#include "tst_groups_skinswitch.moc"
