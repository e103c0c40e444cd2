#pragma once

#include <corva/corva_global.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

class KCommand;
class KListCommand;
class KRbSubTabBar;
class KRbTabContent;
class QStackedWidget;

// The ribbon header bar of a main window. Its tab list command holds the tab commands
// (KRbTabCommand) in order; the sub-tab bar shows one tab per visible tab command and the
// content area below shows the current tab's groups in a row.
//
// The current index is an index into the tab list command. It always names a visible tab
// command, or is -1 when there is none. When the current tab is hidden or removed, the first
// visible tab becomes current. categoryChanged() is emitted whenever the current tab command
// changes (a click, setCurrentItem, or the current tab going away). A click on a tab also
// triggers its tab command (after it became current); setCurrentItem does not.
class CORVA_EXPORT KRbTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KRbTabWidget(QWidget *parent = nullptr);
    ~KRbTabWidget() override;

    // The list of tab commands; owned by the header bar.
    KListCommand *tabListCommand() const;
    KRbSubTabBar *subTabBar() const;

    int currentIndex() const;
    // The tab command at the current index, or null.
    KCommand *currentCommand() const;
    // Selects the tab command at index in the tab list. An index outside the list or of a
    // hidden tab command changes nothing (the current tab stays; false). Selecting the
    // current tab again refreshes the header (a changed title shows) without categoryChanged.
    bool setCurrentItem(int index);

    // The host's update pass over the current tab: update() of the tab command and of every
    // command in it, depth first (hidden ones too, so commands that wait for something can show
    // up). The host program runs it when it wants commands re-evaluated; switching tabs does
    // not, so state that code set on commands stays until their own update.
    void updateCurrentTab();

    // The content area of a tab command (made when it first becomes current), or null.
    KRbTabContent *contentOf(const KCommand *tabCommand) const;
    KRbTabContent *currentContent() const;

Q_SIGNALS:
    void categoryChanged();

private:
    void applySkin();
    void onTabClicked(int index);
    void onTabInserted(int index, KCommand *command);
    void onTabRemoved(int index, bool destruct);
    void onTabChanged();
    void syncTabs();
    void showCurrentContent();
    void showPage(QWidget *page);

    KListCommand *m_tabList = nullptr;
    KRbSubTabBar *m_subTabBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    // Shown when the current tab has no content of its own (or there is no current tab).
    QWidget *m_emptyPage = nullptr;
    QPointer<KCommand> m_current;
    QHash<const KCommand *, QPointer<KRbTabContent>> m_contents;
};
