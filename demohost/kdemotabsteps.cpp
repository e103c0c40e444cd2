#include "kdemotabsteps.h"

#include "kdemostepcontext.h"

#include <corva/kcommand.h>
#include <corva/klistcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/kxmainwindow.h>

#include <QWidget>

namespace {
const char kSolutionWidgetClass[] = "VEzuZedorudedVerticalSolutionWidget";

// When this returns null the callers return false without a text of their own, so the explanation
// in problem is left to findCommand().
KCommand *commandOf(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    return context.findCommand(step.args.value(QStringLiteral("command")).toString(), problem);
}
} // namespace

bool KDemoTabSteps::selectTab(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    const QString id = step.args.value(QStringLiteral("id")).toString();
    KxMainWindow *window = context.currentWindow();
    KRbTabWidget *header = window ? window->headerBar() : nullptr;
    if (!header) {
        *problem = QStringLiteral("the current window has no header bar");
        return false;
    }
    KListCommand *tabs = header->tabListCommand();
    for (int i = 0; i < tabs->childCount(); ++i) {
        KCommand *tab = tabs->childAt(i);
        if (tab && tab->property("id").toString() == id) {
            // The position in the tab list doubles as the index in the header bar. A tab that is
            // already current succeeds without a call; otherwise a refusal by setCurrentItem() is
            // reported as a hidden tab.
            if (header->currentIndex() == i || header->setCurrentItem(i))
                return true;
            *problem = QStringLiteral("tab \"%1\" is hidden").arg(id);
            return false;
        }
    }
    *problem = QStringLiteral("the header bar has no tab \"%1\"").arg(id);
    return false;
}

bool KDemoTabSteps::trigger(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    KCommand *command = commandOf(context, step, problem);
    if (!command)
        return false;
    command->trigger();
    return true;
}

// Opens no menu: it emits the signal by name, and slots connected directly have run when the step
// returns.
bool KDemoTabSteps::popup(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    KCommand *command = commandOf(context, step, problem);
    if (!command)
        return false;
    if (!qobject_cast<KListCommand *>(command)) {
        *problem = QStringLiteral("command \"%1\" is not a list")
                       .arg(command->property("id").toString());
        return false;
    }
    // what the drop-down button announces right before its menu opens
    QMetaObject::invokeMethod(command, "sigSubCommandBeforePopup", Qt::DirectConnection);
    return true;
}

bool KDemoTabSteps::pageDown(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    return turnPage(context, step, "onPageTurnDown", problem);
}

bool KDemoTabSteps::pageUp(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    return turnPage(context, step, "onPageTurnUp", problem);
}

bool KDemoTabSteps::turnPage(KDemoStepContext &context, const KDemoStep &step, const char *slot,
                             QString *problem)
{
    KCommand *command = commandOf(context, step, problem);
    if (!command)
        return false;
    QWidget *widget = findGroupWidget(context, command, kSolutionWidgetClass);
    if (!widget) {
        *problem = QStringLiteral("command \"%1\" shows no solution group")
                       .arg(command->property("id").toString());
        return false;
    }
    // Fails when the widget has no slot of that name without arguments. The direct connection
    // means that the slot has run by the time the step returns.
    if (!QMetaObject::invokeMethod(widget, slot, Qt::DirectConnection)) {
        *problem = QStringLiteral("the solution group cannot turn pages");
        return false;
    }
    return true;
}

QWidget *KDemoTabSteps::findGroupWidget(KDemoStepContext &context, KCommand *command,
                                        const char *className)
{
    KxMainWindow *window = context.currentWindow();
    if (!window || !command)
        return nullptr;
    QList<QWidget *> candidates;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->inherits(className))
            candidates.append(widget);
    }
    // A single group is taken without comparing texts. With several, the first one with the
    // command's text wins: for groups "Icons" and "Charts" and a command "Charts", the second is
    // returned.
    if (candidates.size() == 1)
        return candidates.first();
    // Group widgets carry their command's text (the widget bridge copies it).
    for (QWidget *widget : candidates) {
        if (widget->property("text").toString() == command->text())
            return widget;
    }
    return nullptr;
}

bool KDemoTabSteps::scrollRibbon(KDemoStepContext &context, const KDemoStep &step, QString *problem)
{
    KxMainWindow *window = context.currentWindow();
    KRbTabWidget *header = window ? window->headerBar() : nullptr;
    KRbTabContent *content = header ? header->currentContent() : nullptr;
    if (!content) {
        *problem = QStringLiteral("the current window shows no tab to scroll");
        return false;
    }
    content->layoutNow();
    content->setScrollOffset(step.args.value(QStringLiteral("offset")).toInt());
    return true;
}
