#pragma once

#include <corva/corva_global.h>
#include <corva/ktoolbutton.h>

#include <QPointer>

class KListCommand;
class QMenu;

// The drop-down button of a list command. A click emits the list's sigSubCommandBeforePopup()
// first (so the list may still be filled or changed), then builds the menu from the
// sub-commands as they are at that moment and opens it below the button.
class CORVA_EXPORT KAutoHideListWidget : public KToolButton
{
    Q_OBJECT
public:
    KAutoHideListWidget(KListCommand *command, QWidget *parent);
    ~KAutoHideListWidget() override;

    KListCommand *listCommand() const;
    // The menu of the last popup (null before the first one).
    QMenu *menu() const;

public slots:
    void popupMenu();

private:
    QPointer<KListCommand> m_list;
    QPointer<QMenu> m_menu;
};
