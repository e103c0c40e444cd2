// Slots of a group row in a window already on screen: those out of the row's view skip their
// queued first paint, and every slot is painted once it comes into view.

#include "commands/krbappitemwidget.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendlayoutwidget.h"
#include "commandstestenv.h"
#include "eventcounter.h"

#include <corva/ktriggercommand.h>

#include <QtTest>

#include <memory>

// Checks the clipping rule on bare widgets first, then its effect on a real row of forty commands.
// The second test counts paint events on the first and the last button: the first must be painted
// while the last gets none, until the row is moved so that its end comes into view. Commands live
// under m_owner until cleanup(); windows and rows end with the test function.
class TestCommandsSlotPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void isClippedOut_data();
    void isClippedOut();
    void slotScrolledIntoViewIsPainted();

private:
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_commands_slotpaint");
    QObject m_owner;
};

void TestCommandsSlotPaint::cleanup()
{
    qDeleteAll(m_owner.children());
}

// The child's rectangle is in its parent's coordinates, the parent's in those of the window above
// it.
void TestCommandsSlotPaint::isClippedOut_data()
{
    QTest::addColumn<QRect>("parentGeometry");
    QTest::addColumn<QRect>("childGeometry");
    QTest::addColumn<bool>("clippedOut");

    // The grandparent is 100 × 50.
    QTest::newRow("inside") << QRect(0, 0, 100, 50) << QRect(10, 10, 20, 20) << false;
    // Columns 90 to 99 of the child remain visible, which is enough.
    QTest::newRow("partly out on the right")
        << QRect(0, 0, 100, 50) << QRect(90, 10, 20, 20) << false;
    // The parent's last column is 99, so a child starting at 100 shows nothing.
    QTest::newRow("wholly right of the parent")
        << QRect(0, 0, 100, 50) << QRect(100, 10, 20, 20) << true;
    QTest::newRow("wholly left of the parent")
        << QRect(0, 0, 100, 50) << QRect(-20, 10, 20, 20) << true;
    // The child lies inside its parent but at -300 + 10 = -290 in the window, so testing against
    // the direct parent alone would miss it.
    QTest::newRow("inside a parent scrolled out of the grandparent")
        << QRect(-300, 0, 200, 50) << QRect(10, 10, 20, 20) << true;
    // -300 + 310 = 10, back inside the window.
    QTest::newRow("scrolled into the grandparent with its parent")
        << QRect(-300, 0, 400, 50) << QRect(310, 10, 20, 20) << false;
    QTest::newRow("empty") << QRect(0, 0, 100, 50) << QRect(10, 10, 0, 20) << true;
}

void TestCommandsSlotPaint::isClippedOut()
{
    QFETCH(QRect, parentGeometry);
    QFETCH(QRect, childGeometry);
    QFETCH(bool, clippedOut);

    // Never shown, so the answer has to come from the geometry and not from visibility.
    QWidget window;
    window.resize(100, 50);
    auto *parent = new QWidget(&window);
    parent->setGeometry(parentGeometry);
    auto *child = new QWidget(parent);
    child->setGeometry(childGeometry);
    QCOMPARE(KRbAppItemWidget::isClippedOut(child), clippedOut);
    // A window has no parent that could clip it.
    QVERIFY(!KRbAppItemWidget::isClippedOut(&window));
}

void TestCommandsSlotPaint::slotScrolledIntoViewIsPainted()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    for (int i = 0; i < 40; ++i) {
        auto *cmd = new KTriggerCommand(nullptr, &m_owner);
        cmd->setText(QStringLiteral("App %1").arg(i));
        cmd->setProperty("type", QStringLiteral("KAppPanelCommand"));
        list->append(cmd);
    }
    QWidget window;
    window.resize(200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // As the ribbon adds a group to a tab already on screen, wider than its view.
    auto *group = new KRbAppRecommendLayoutWidget(list, &window);
    group->sizeHint();
    const int last = group->slotCount() - 1;
    QVERIFY(last > 0);
    KRbAppItemWidget *first = group->slotAt(0);
    KRbAppItemWidget *far = group->slotAt(last);
    // Both counters are installed before the group is shown, so that the very first paint is
    // counted. They watch the buttons, not the slots around them.
    EventCounter firstPaints(QEvent::Paint);
    EventCounter farPaints(QEvent::Paint);
    first->itemWidget()->installEventFilter(&firstPaints);
    far->itemWidget()->installEventFilter(&farPaints);
    // The window has no layout, and a child added to a visible window stays hidden until shown, so
    // both steps are done by hand.
    group->resize(group->sizeHint());
    group->show();
    QVERIFY(group->width() > window.width());
    QVERIFY(KRbAppItemWidget::isClippedOut(far));

    QTRY_VERIFY(firstPaints.count > 0);
    // Meaningful because the first button has been painted by now: a paint pass has run, and it
    // left the last one out.
    QCOMPARE(farPaints.count, 0);

    // Scrolled to its end, as the row moves a group.
    group->move(window.width() - group->width(), 0);
    QVERIFY(!KRbAppItemWidget::isClippedOut(far));
    // The group's right edge now meets the window's: a group 1000 wide in a window of 200 would
    // sit at x = -800.
    QTRY_VERIFY(farPaints.count > 0);
}

QTEST_APPLESS_MAIN(TestCommandsSlotPaint)
#include "tst_commands_slotpaint.moc"
