/*
 * Shows the sub-commands of a list command as a drop-down menu under a tool button. A click leads
 * to popupMenu(), which announces the popup, clears the one reused QMenu and has fillMenu() copy
 * the current command state into it, recursing into nested lists. The actions are snapshots: a
 * later change of a command shows at the next popup, while triggering an action runs its command
 * directly.
 */
#include <corva/kautohidelistwidget.h>
#include <corva/klistcommand.h>
#include <corva/kseparatorcommand.h>

#include <QAction>
#include <QMenu>

namespace {
void fillMenu(QMenu *menu, const KListCommand *list)
{
    const int n = list->childCount();
    for (int i = 0; i < n; ++i) {
        KCommand *child = list->childAt(i);
        if (!child)
            continue;
        if (KSeparatorCommand::isSeparator(child)) {
            menu->addSeparator();
            continue;
        }
        if (auto *sub = qobject_cast<KListCommand *>(child)) {
            QMenu *subMenu = menu->addMenu(sub->icon(), sub->text());
            subMenu->menuAction()->setVisible(sub->isVisible());
            subMenu->setEnabled(sub->isEnabled());
            QObject::connect(subMenu, &QMenu::aboutToShow, sub,
                             &KListCommand::sigSubCommandBeforePopup);
            fillMenu(subMenu, sub);
            continue;
        }
        QAction *action = menu->addAction(child->icon(), child->text());
        action->setVisible(child->isVisible());
        action->setEnabled(child->isEnabled());
        // QAction ignores setChecked(true) while it is not checkable, so this has to come before
        // the next call. An unchecked command gives a plain entry without a check box.
        action->setCheckable(child->checkedHint());
        action->setChecked(child->checkedHint());
        action->setToolTip(child->detail());
        QObject::connect(action, &QAction::triggered, child, &KCommand::trigger);
    }
}
} // namespace

KAutoHideListWidget::KAutoHideListWidget(KListCommand *command, QWidget *parent)
    : KToolButton(parent)
    , m_list(command)
{
    setDefaultCommand(command);
    connect(this, &KToolButton::clicked, this, &KAutoHideListWidget::popupMenu);
}

KAutoHideListWidget::~KAutoHideListWidget()
{
    // Null when no popup ever took place, and deleting null does nothing.
    delete m_menu.data();
}

KListCommand *KAutoHideListWidget::listCommand() const
{
    return m_list.data();
}

QMenu *KAutoHideListWidget::menu() const
{
    return m_menu.data();
}

void KAutoHideListWidget::popupMenu()
{
    if (!m_list)
        return;
    QPointer<KAutoHideListWidget> self(this);
    emit m_list->sigSubCommandBeforePopup();
    // A handler of the signal may have deleted the list or this widget.
    if (!self || !m_list)
        return;
    if (!m_menu)
        m_menu = new QMenu(this);
    m_menu->clear();
    fillMenu(m_menu, m_list);
    m_menu->popup(mapToGlobal(rect().bottomLeft()));
}
