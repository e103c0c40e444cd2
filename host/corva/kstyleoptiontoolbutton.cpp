/*
 * Copies a tool button's look and current state into a style option for drawing; a null button
 * leaves the option as it was.
 */
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/ktoolbutton.h>

KStyleOptionToolButton::KStyleOptionToolButton() = default;

KStyleOptionToolButton::KStyleOptionToolButton(const KToolButton *button)
{
    initFrom(button);
}

void KStyleOptionToolButton::initFrom(const KToolButton *button)
{
    if (!button)
        return;
    // Comes first because it sets the basic state, to which the flags below are added.
    QStyleOption::initFrom(button);
    icon = button->icon();
    iconSize = button->iconSize();
    text = button->text();
    toolButtonStyle = button->toolButtonStyle();
    arrowType = button->arrowType();
    features = QStyleOptionToolButton::None;
    subControls = QStyle::SC_ToolButton;
    activeSubControls = QStyle::SC_None;
    // Either kind of press draws the button as sunken.
    if (button->isDown() || button->isPressed()) {
        state |= QStyle::State_Sunken;
        activeSubControls = QStyle::SC_ToolButton;
    }
    if (button->isChecked())
        state |= QStyle::State_On;
    if (button->autoRaise())
        state |= QStyle::State_AutoRaise;
    if (!button->underMouse())
        state &= ~QStyle::State_MouseOver;
}
