/*
 * Gives command widgets the focus and turns key sequence text into press and release events for
 * the focused widget. The two methods are linked only by the application's focus: focus() sets it,
 * and type() looks it up again for every key.
 */
#include "kdemokeyboard.h"

#include "kdemocommandwidget.h"
#include "kdemologging.h"

#include <corva/kcommand.h>
#include <corva/kmainwindow.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

// Checks first that the widget could take the focus, then asks for it, then verifies the outcome;
// each stage has its own problem text.
bool KDemoKeyboard::focus(KMainWindow *window, const KCommand *command, QString *problem)
{
    // A null command is tolerated here and yields an empty id for the message.
    const QString id = command ? command->property("id").toString() : QString();
    QWidget *widget = KDemoCommandWidget::find(window, command);
    if (!widget || !widget->isVisible()) {
        *problem = QStringLiteral("command \"%1\" shows no widget to focus").arg(id);
        return false;
    }
    // TabFocus is one bit of the policy, so StrongFocus passes while a widget with ClickFocus
    // alone is refused.
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled()) {
        *problem = QStringLiteral("the widget of command \"%1\" takes no keyboard focus").arg(id);
        return false;
    }
    // Focus lands only in the active window; the offscreen platform activates on request.
    QApplication::setActiveWindow(widget->window());
    widget->setFocus(Qt::TabFocusReason);
    // setFocus() returns nothing, so the widget itself is asked whether it worked.
    if (!widget->hasFocus()) {
        *problem = QStringLiteral("the widget of command \"%1\" did not take the focus").arg(id);
        return false;
    }
    return true;
}

namespace {
// One key of a sequence with its modifiers, as one number.
int combinedKey(const QKeySequence &sequence, int i)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 gives a QKeyCombination, whose conversion to int is deprecated.
    return sequence[i].toCombined();
#else
    return sequence[i];
#endif
}
} // namespace

// A QKeySequence holds at most four keys, which bounds what one call can type.
bool KDemoKeyboard::type(const QString &keys, QString *problem)
{
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (sequence.isEmpty() || combinedKey(sequence, 0) == Qt::Key_unknown) {
        *problem = QStringLiteral("\"%1\" is not a key sequence").arg(keys);
        return false;
    }
    for (int i = 0; i < sequence.count(); ++i) {
        const int combined = combinedKey(sequence, i);
        // Key and modifiers share one number and are split by mask: Ctrl+A is 0x04000041, giving
        // key 0x41 and modifier 0x04000000.
        const int key = combined & ~int(Qt::KeyboardModifierMask);
        const auto modifiers = Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask));
        // Asked anew for each key: in "Tab, Return" the Return goes to the widget that Tab moved
        // to. If the focus vanishes midway, the remaining keys are dropped and those already sent
        // stand.
        QWidget *target = QApplication::focusWidget();
        if (!target) {
            qCWarning(lcDemoScenario, "key: nothing has the keyboard focus, \"%s\" ignored",
                      qPrintable(keys));
            return true;
        }
        qCDebug(lcDemoScenario, "key: %s to %s", qPrintable(QKeySequence(combined).toString()),
                target->metaObject()->className());
        // Only Space carries text; for other keys the receiver has just the key code and modifiers
        // to go by.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        // The release goes where the press moved the focus to, as with a real keyboard.
        QWidget *releaseTarget = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(releaseTarget, &release);
    }
    return true;
}
