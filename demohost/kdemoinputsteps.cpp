/*
 * Plays pointer and keyboard steps by sending Qt events straight to widgets, without moving the
 * real cursor. The step context remembers the hovered widget from one step to the next: hover()
 * sets it, and leave() sends the matching event and clears it. useNow() needs a tooltip that is
 * already visible, normally from an earlier hover. Focus and key steps are passed on to
 * KDemoKeyboard.
 */
#include "kdemoinputsteps.h"

#include "kdemocommandwidget.h"
#include "kdemokeyboard.h"
#include "kdemostepcontext.h"
#include "kdemotooltipprobe.h"

#include <corva/kcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/kxmainwindow.h>

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPushButton>

// The order imitates a pointer: scroll into view, leave the old widget, enter the new one, then
// ask for the tooltip. findCommand() is given the problem pointer, so its failure is returned
// without further text.
bool KDemoInputSteps::hover(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    KCommand *command
        = context.findCommand(step.args.value(QStringLiteral("command")).toString(), problem);
    if (!command)
        return false;
    QWidget *widget = KDemoCommandWidget::find(context.currentWindow(), command);
    if (!widget) {
        *problem = QStringLiteral("command \"%1\" has no widget in the current tab")
                       .arg(command->property("id").toString());
        return false;
    }
    // A pointer reaches only what is on screen: a widget scrolled out of the ribbon comes into
    // view first, as the user would scroll to it.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        // The search upwards ends at the nearest tab content. Scrolling comes before the events so
        // that the global position below is taken from where the widget ends up.
        if (auto *content = qobject_cast<KRbTabContent *>(parent)) {
            content->ensureWidgetVisible(widget);
            break;
        }
    }
    QWidget *hovered = context.hovered();
    // Hovering the same widget again sends no Leave, but Enter and the tooltip request are sent
    // once more.
    if (hovered && hovered != widget) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(hovered, &leave);
    }
    context.setHovered(widget);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    // A help event carries the point in both widget and screen coordinates. For a widget of 100x40
    // the centre is (49, 19), as QRect rounds down from its last pixel.
    const QPoint center = widget->rect().center();
    QHelpEvent tip(QEvent::ToolTip, center, widget->mapToGlobal(center));
    QApplication::sendEvent(widget, &tip);
    return true;
}

// With nothing hovered this sends no event and still succeeds, so a scenario may leave twice.
bool KDemoInputSteps::leave(KDemoStepContext &context, const KDemoStep &, QString *)
{
    if (QWidget *hovered = context.hovered()) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(hovered, &leave);
    }
    context.setHovered(nullptr);
    return true;
}

bool KDemoInputSteps::useNow(KDemoStepContext &, const KDemoStep &, QString *problem)
{
    QWidget *toolTip = KDemoToolTipProbe::toolTip();
    // A hidden tooltip counts as none. Only a button directly under the tooltip is taken; one
    // nested in a child widget is not found.
    auto *button = toolTip && toolTip->isVisible()
        ? toolTip->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)
        : nullptr;
    if (!button) {
        *problem = QStringLiteral("no rich tooltip is open");
        return false;
    }
    button->click();
    return true;
}

bool KDemoInputSteps::focus(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    KCommand *command
        = context.findCommand(step.args.value(QStringLiteral("command")).toString(), problem);
    // The && keeps a null command away from the keyboard; the problem then is the one passed to
    // findCommand().
    return command && KDemoKeyboard::focus(context.currentWindow(), command, problem);
}

// Missing "keys" become an empty string, which KDemoKeyboard::type() refuses as no key sequence.
bool KDemoInputSteps::key(KDemoStepContext &, const KDemoStep &step, QString *problem)
{
    return KDemoKeyboard::type(step.args.value(QStringLiteral("keys")).toString(), problem);
}
