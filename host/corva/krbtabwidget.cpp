#include "corva/krbtabwidget.h"

#include <corva/kappskin.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/klistcommand.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabcontent.h>
#include <corva/kvexastyle.h>

#include <QApplication>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace {
constexpr qreal kContentMinimumHeight = 72.0;
} // namespace

KRbTabWidget::KRbTabWidget(QWidget *parent)
    : QWidget(parent)
    , m_tabList(new KListCommand(this, this))
    , m_subTabBar(new KRbSubTabBar(this))
    , m_stack(new QStackedWidget(this))
{
    m_tabList->setProperty("id", QStringLiteral("KRbTabListCmd"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_subTabBar);
    layout->addWidget(m_stack);
    // Room for a row of large buttons, so the documents below do not jump between tabs.
    m_stack->setMinimumHeight(int(KVEXAStyle::dpiScaled(kContentMinimumHeight)));
    m_emptyPage = new QWidget(m_stack);
    m_stack->addWidget(m_emptyPage);
    // As high as the current tab's row asks for, lower only when the window has no more room
    // for it: the header bar never makes its window grow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setAutoFillBackground(true);

    connect(m_tabList, &KListCommand::subCommandInsert, this, &KRbTabWidget::onTabInserted);
    connect(m_tabList, &KListCommand::subCommandRemove, this, &KRbTabWidget::onTabRemoved);
    connect(m_subTabBar, &KRbSubTabBar::tabClicked, this, &KRbTabWidget::onTabClicked);
    if (KAppSkin *skin = KAppSkin::current())
        connect(skin, &KAppSkin::skinChanged, this, &KRbTabWidget::applySkin);
    applySkin();
}

KRbTabWidget::~KRbTabWidget()
{
    // The tab list goes with this widget and the tab commands outlive it; none of them may
    // reach the header bar while its parts are being destroyed.
    disconnect(m_tabList, nullptr, this, nullptr);
    const QList<KCommand *> tabs = m_tabList->children();
    for (KCommand *tab : tabs) {
        if (tab)
            disconnect(tab, nullptr, this, nullptr);
    }
}

KListCommand *KRbTabWidget::tabListCommand() const
{
    return m_tabList;
}

KRbSubTabBar *KRbTabWidget::subTabBar() const
{
    return m_subTabBar;
}

int KRbTabWidget::currentIndex() const
{
    // Gives -1 also for a command that still lives but has left the list.
    return m_current ? m_tabList->indexOf(m_current.data()) : -1;
}

KCommand *KRbTabWidget::currentCommand() const
{
    return currentIndex() >= 0 ? m_current.data() : nullptr;
}

bool KRbTabWidget::setCurrentItem(int index)
{
    KCommand *command = m_tabList->childAt(index);
    if (!command || !command->isVisible())
        return false;
    if (command == currentCommand()) {
        syncTabs();
        return true;
    }
    // Must be set before syncTabs(), which reads the current index and command from it. Listeners
    // of categoryChanged() then find the bar and the content already switched.
    m_current = command;
    syncTabs();
    showCurrentContent();
    emit categoryChanged();
    return true;
}

KRbTabContent *KRbTabWidget::contentOf(const KCommand *tabCommand) const
{
    KRbTabContent *content = m_contents.value(tabCommand).data();
    // A content made for a destroyed command has a null tab command, so it is not handed out for a
    // new command at the same address.
    return content && tabCommand && content->tabCommand() == tabCommand ? content : nullptr;
}

KRbTabContent *KRbTabWidget::currentContent() const
{
    return contentOf(currentCommand());
}

void KRbTabWidget::updateCurrentTab()
{
    QPointer<KCommand> tab = currentCommand();
    if (!tab)
        return;
    QSet<const KCommand *> seen;
    QList<QPointer<KCommand>> pending { tab };
    while (!pending.isEmpty()) {
        // An update may change or delete other commands; guarded pointers skip what went.
        QPointer<KCommand> command = pending.takeFirst();
        // A command that is reachable twice, or that contains itself, is updated once, so the loop
        // ends.
        if (!command || seen.contains(command.data()))
            continue;
        seen.insert(command.data());
        command->update();
        // The update may have deleted the command itself; the cast of the then null pointer gives
        // null and its children are skipped.
        auto *list = qobject_cast<KListCommand *>(command.data());
        if (!list)
            continue;
        const QList<KCommand *> children = list->children();
        // Going backwards while prepending keeps the children in order ahead of what was waiting:
        // with children A and B and C pending, the queue becomes A, B, C.
        for (int i = children.size() - 1; i >= 0; --i) {
            if (children.at(i))
                pending.prepend(children.at(i));
        }
    }
}

void KRbTabWidget::onTabClicked(int index)
{
    // A click activates the tab header: the tab comes to the front and its command is
    // triggered, as for any command the user activates.
    if (!setCurrentItem(index))
        return;
    // Asked for again after the selection, because a listener of categoryChanged() may have moved
    // to another tab.
    if (KCommand *command = currentCommand())
        command->trigger();
}

void KRbTabWidget::applySkin()
{
    // The ribbon takes the skin's common colours; everything inside inherits the palette.
    const QPalette base = QApplication::palette(this);
    QPalette pal = base;
    const QColor background = KDrawHelpFunc::getColorFromTheme(
        this, QStringLiteral("Common"), QStringLiteral("background"), base.color(QPalette::Window));
    const QColor text = KDrawHelpFunc::getCommonTextColor(nullptr);
    QColor hover = text;
    // An alpha of 0x20 is 32 of 255, about an eighth, which makes the hover colour a faint tint of
    // the text colour.
    hover.setAlpha(0x20);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Button, background);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        pal.setColor(role, text);
    pal.setColor(QPalette::Midlight, hover);
    setPalette(pal);
    update();
}

void KRbTabWidget::onTabInserted(int, KCommand *command)
{
    // A command that is inserted again while still connected does not get a second connection.
    if (command)
        connect(command, &KCommand::changed, this, &KRbTabWidget::onTabChanged,
                Qt::UniqueConnection);
    onTabChanged();
}

void KRbTabWidget::onTabRemoved(int, bool)
{
    // A removed tab command that lives on no longer drives this header bar.
    for (auto it = m_contents.begin(); it != m_contents.end();) {
        auto *content = it.value().data();
        KListCommand *tab = content ? content->tabCommand() : nullptr;
        if (!content || !tab || m_tabList->indexOf(tab) < 0) {
            if (tab)
                disconnect(tab, &KCommand::changed, this, &KRbTabWidget::onTabChanged);
            if (content) {
                // Taken off the stack at once, while the deletion waits for the event loop.
                m_stack->removeWidget(content);
                content->deleteLater();
            }
            it = m_contents.erase(it);
        } else {
            ++it;
        }
    }
    if (m_current && m_tabList->indexOf(m_current.data()) < 0) {
        disconnect(m_current.data(), &KCommand::changed, this, &KRbTabWidget::onTabChanged);
        m_current.clear();
    }
    onTabChanged();
}

void KRbTabWidget::onTabChanged()
{
    KCommand *before = m_current.data();
    // The current tab stays as long as it is listed and visible; otherwise the first visible one
    // in list order takes over.
    if (!m_current || m_tabList->indexOf(m_current.data()) < 0 || !m_current->isVisible()) {
        m_current.clear();
        const QList<KCommand *> tabs = m_tabList->children();
        for (KCommand *tab : tabs) {
            if (tab && tab->isVisible()) {
                m_current = tab;
                break;
            }
        }
    }
    syncTabs();
    // A changed caption or another tab's visibility refreshes the bar only; the content and the
    // signal follow just when the current command differs.
    if (m_current.data() != before) {
        showCurrentContent();
        emit categoryChanged();
    }
}

void KRbTabWidget::syncTabs()
{
    QVector<KRbSubTabBar::Tab> tabs;
    const QList<KCommand *> commands = m_tabList->children();
    for (int i = 0; i < commands.size(); ++i) {
        KCommand *command = commands.at(i);
        // Hidden commands are left out but the rest keep their list index: with the middle one of
        // three hidden, the bar gets indexes 0 and 2.
        if (command && command->isVisible())
            tabs.append({ i, command->text() });
    }
    m_subTabBar->setTabs(tabs);
    m_subTabBar->setCurrent(currentIndex(), currentCommand());
}

void KRbTabWidget::showPage(QWidget *page)
{
    if (m_stack->currentWidget() == page)
        return;
    // A shown stack re-enables its updates after a switch, which updates every widget of the new
    // page one by one; the repaint that follows walks each one's siblings, quadratic for a row
    // of a thousand buttons. Switched hidden, the page is drawn as a whole. A focus inside the
    // stack is left to the stack's own hand-over.
    const QWidget *focus = QApplication::focusWidget();
    if (!m_stack->isVisible() || (focus && m_stack->isAncestorOf(focus))) {
        m_stack->setCurrentWidget(page);
        return;
    }
    m_stack->hide();
    m_stack->setCurrentWidget(page);
    m_stack->show();
}

void KRbTabWidget::showCurrentContent()
{
    auto *tab = qobject_cast<KListCommand *>(currentCommand());
    if (!tab) {
        showPage(m_emptyPage);
        return;
    }
    KRbTabContent *content = contentOf(tab);
    if (!content) {
        if (KRbTabContent *stale = m_contents.value(tab).data()) {
            m_stack->removeWidget(stale);
            stale->deleteLater();
        }
        content = new KRbTabContent(tab, m_stack);
        m_stack->addWidget(content);
        m_contents.insert(tab, content);
    }
    showPage(content);
}
