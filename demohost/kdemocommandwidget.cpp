/*
 * Looks for a command's widget in three stages and stops at the first match. A hidden tool button
 * is remembered while a visible one is sought, and it still beats a widget found by name.
 */
#include "kdemocommandwidget.h"

#include <corva/kcommand.h>
#include <corva/kmainwindow.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/ktoolbutton.h>

#include <QVariant>

QWidget *KDemoCommandWidget::find(KMainWindow *window, const KCommand *command)
{
    if (!window || !command)
        return nullptr;
    if (KRbTabWidget *header = window->headerBar()) {
        if (KRbTabContent *content = header->currentContent()) {
            content->layoutNow();
            if (QWidget *widget = content->widgetOf(command))
                return widget;
        }
    }
    QWidget *hidden = nullptr;
    const QList<KToolButton *> buttons = window->findChildren<KToolButton *>();
    for (KToolButton *button : buttons) {
        if (button->command() != command)
            continue;
        if (button->isVisible())
            return button;
        // Keeps the first hidden match, not the last.
        hidden = hidden ? hidden : button;
    }
    if (hidden)
        return hidden;
    // A widget the command made through requestWidget carries its id as object name; the
    // group widgets of a tab's rows are found that way.
    const QString id = command->property("id").toString();
    // Without this return a null id would make findChildren() match every widget in the window.
    if (id.isEmpty())
        return nullptr;
    const QList<QWidget *> named = window->findChildren<QWidget *>(id);
    for (QWidget *widget : named) {
        if (widget->isVisible())
            return widget;
    }
    return named.isEmpty() ? nullptr : named.first();
}
