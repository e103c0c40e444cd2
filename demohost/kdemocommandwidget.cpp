#include "kdemocommandwidget.h"

#include <corva/kcommand.h>
#include <corva/kmainwindow.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/ktoolbutton.h>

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
        hidden = hidden ? hidden : button;
    }
    return hidden;
}
