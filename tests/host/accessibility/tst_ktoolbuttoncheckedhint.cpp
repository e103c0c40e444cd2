// A command's checked hint is how its button looks, not a toggle: flipping it repaints the
// button and tells screen readers nothing.

#include "accessibleeventrecorder.h"

#include <corva/kcommand.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/ktoolbutton.h>

#include <QAccessible>
#include <QtTest>

namespace {
// Keeps the look of its last paint, as the style option drawing it had it.
class PaintWatchingButton : public KToolButton
{
public:
    using KToolButton::KToolButton;

    // Repaints arrive later through the event loop, so the test compares this count before and
    // after a change to know that a new paint has happened.
    int paints = 0;
    bool paintedOn = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        // Builds a style option from this same button at paint time, so the value is the look of
        // this paint and not of an earlier or later one.
        paintedOn = KStyleOptionToolButton(this).state & QStyle::State_On;
        KToolButton::paintEvent(event);
    }
};
} // namespace

class TstKToolButtonCheckedHint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hintIsDrawnNotAnnounced_data();
    void hintIsDrawnNotAnnounced();
};

void TstKToolButtonCheckedHint::initTestCase()
{
    // Without a working recorder, the count of zero state changes below would pass without proving
    // anything.
    QVERIFY(AccessibleEventRecorder::isAvailable());
}

// An odd number of flips ends on the opposite hint and an even number on the initial one: false
// with 3 flips ends true, true with 6 ends true again.
void TstKToolButtonCheckedHint::hintIsDrawnNotAnnounced_data()
{
    QTest::addColumn<bool>("initialHint");
    QTest::addColumn<int>("flips");

    QTest::newRow("one flip on") << false << 1;
    QTest::newRow("one flip off") << true << 1;
    QTest::newRow("a flash of six flips") << false << 6;
    QTest::newRow("a flash over a checked command") << true << 6;
    QTest::newRow("three flips end checked") << false << 3;
}

void TstKToolButtonCheckedHint::hintIsDrawnNotAnnounced()
{
    QFETCH(bool, initialHint);
    QFETCH(int, flips);

    QWidget window;
    KCommand command(&window, nullptr);
    command.setText(QStringLiteral("Scan"));
    command.setCheckedHint(initialHint);
    auto *button = new PaintWatchingButton(&window);
    button->setDefaultCommand(&command);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(button->paints > 0);
    QCOMPARE(button->paintedOn, initialHint);

    // Recording starts after the first paint, so events from setting up and showing the button are
    // not counted.
    AccessibleEventRecorder recorder;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    // Gathers the accessible state over the whole run, so a flip that is checkable for a moment is
    // caught even if the final state looks right.
    bool everCheckable = iface->state().checkable || iface->state().checked;
    for (int i = 0; i < flips; ++i) {
        const bool hint = !command.checkedHint();
        const int paintsBefore = button->paints;
        command.setCheckedHint(hint);
        // isChecked() follows the hint although isCheckable() stays false, so the drawn state does
        // not depend on the button being a toggle.
        QCOMPARE(button->isChecked(), hint);
        QTRY_VERIFY(button->paints > paintsBefore);
        QCOMPARE(button->paintedOn, hint);
        everCheckable = everCheckable || iface->state().checkable || iface->state().checked;
    }

    QCOMPARE(recorder.stateChanges(button), 0);
    QVERIFY(!everCheckable);
    QVERIFY(!button->isCheckable());
}

QTEST_MAIN(TstKToolButtonCheckedHint)
#include "tst_ktoolbuttoncheckedhint.moc"
