/*
 * Lets Return and Enter click a tool button, leaving other keys to KToolButton.
 */
#include "commands/krbappactionbutton.h"

#include <QKeyEvent>

KRbAppActionButton::KRbAppActionButton(QWidget *parent)
    : KToolButton(parent)
{ }

KRbAppActionButton *KRbAppActionButton::create(KCommand *command, const QString &description,
                                               QWidget *parent)
{
    auto *button = new KRbAppActionButton(parent);
    button->setDefaultCommand(command);
    button->setAccessibleDescription(description);
    return button;
}

void KRbAppActionButton::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter goes to the base
    // class.
    if (enter && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // The mouse's path: clicked() triggers the command.
        if (!e->isAutoRepeat())
            click();
        // Repeats are accepted without a click, so holding the key triggers once.
        e->accept();
        return;
    }
    KToolButton::keyPressEvent(e);
}
