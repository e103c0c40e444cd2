#pragma once

#include <corva/kcommandwidgetbridge.h>

#include <QList>
#include <QPointer>

class KCommand;
class KListCommand;
class QTimer;

// A group widget that shows buttons for the first sub-commands of its list command. It mirrors
// the list's sub-commands, follows the command, the skin and the screen mode, and coalesces
// changes to the list into one rebuild of the shown buttons a short delay later; a change behind
// the shown buttons only re-evaluates what depends on the number of sub-commands.
class KCoalescedListWidget : public KCommandWidgetBridge<QWidget>
{
    Q_OBJECT
public:
    ~KCoalescedListWidget() override;

    const QTimer *rebuildTimer() const;

    // The delay of the coalesced rebuild for widgets made from now on (200 ms unless set), so
    // that tests need not wait out the real delay.
    static void setRebuildDelay(int ms);
    static int rebuildDelay();

protected:
    KCoalescedListWidget(KListCommand *command, QWidget *parent);

    // How many sub-commands, from the start of the list, a rebuild turns into buttons.
    virtual int shownLimit() const = 0;
    virtual void rebuildButtons() = 0;
    virtual void refreshShownState() = 0;
    virtual void onSkinChanged() = 0;

    void scheduleRebuild();

    QList<QPointer<KCommand>> m_subCommands;
    QTimer *m_rebuildTimer = nullptr;

protected Q_SLOTS:
    void onCommandInserted(int idx, KCommand *cmd) override;
    void onCommandRemoved(int idx, bool bDestruct) override;
    void onCommandConnected() override;

private:
    void afterListChange(int idx);
};
