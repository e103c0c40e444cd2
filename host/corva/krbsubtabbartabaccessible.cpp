/*
 * Answers accessibility queries about one painted tab. It stores only the bar and a position, and
 * listIndex() resolves these against the bar's present tabs at each query. Validity, name,
 * rectangle, state and the press action all depend on that result: when the bar is gone or has too
 * few tabs it is -1, and they report an invalid, empty tab or do nothing.
 */
#include "corva/krbsubtabbartabaccessible.h"

#include <corva/krbsubtabbar.h>

#include <QWidget>
#include <QWindow>

KRbSubTabBarTabAccessible::KRbSubTabBarTabAccessible(KRbSubTabBar *bar, int position)
    : m_bar(bar)
    , m_position(position)
{ }

int KRbSubTabBarTabAccessible::listIndex() const
{
    if (!m_bar || m_position < 0 || m_position >= m_bar->count())
        return -1;
    return m_bar->tabs().at(m_position).listIndex;
}

bool KRbSubTabBarTabAccessible::isValid() const
{
    return listIndex() >= 0;
}

QObject *KRbSubTabBarTabAccessible::object() const
{
    return nullptr;
}

QWindow *KRbSubTabBarTabAccessible::window() const
{
    // The tab has no QObject to find a window from, so it reports the bar's.
    QAccessibleInterface *bar = parent();
    return bar ? bar->window() : nullptr;
}

QAccessibleInterface *KRbSubTabBarTabAccessible::parent() const
{
    return m_bar ? QAccessible::queryAccessibleInterface(m_bar.data()) : nullptr;
}

QAccessibleInterface *KRbSubTabBarTabAccessible::child(int) const
{
    return nullptr;
}

int KRbSubTabBarTabAccessible::childCount() const
{
    return 0;
}

int KRbSubTabBarTabAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *KRbSubTabBarTabAccessible::childAt(int, int) const
{
    return nullptr;
}

QString KRbSubTabBarTabAccessible::text(QAccessible::Text t) const
{
    // Only the name is provided; other kinds of text are empty. The validity test also guards the
    // at() below.
    if (t != QAccessible::Name || !isValid())
        return QString();
    return m_bar->tabs().at(m_position).text;
}

void KRbSubTabBarTabAccessible::setText(QAccessible::Text, const QString &)
{
    // The caption is the tab command's text; a screen reader does not rename it.
}

QRect KRbSubTabBarTabAccessible::rect() const
{
    const int index = listIndex();
    if (index < 0)
        return QRect();
    // tabRect is in the bar's coordinates, while accessibility clients expect screen coordinates.
    const QRect local = m_bar->tabRect(index);
    return QRect(m_bar->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role KRbSubTabBarTabAccessible::role() const
{
    return QAccessible::PageTab;
}

QAccessible::State KRbSubTabBarTabAccessible::state() const
{
    QAccessible::State s;
    const int index = listIndex();
    // Has to return before the lines below use m_bar, which may be null here.
    if (index < 0) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    // currentIdx() counts in the tab list, so it is compared with the list index and not with
    // m_position.
    s.selected = index == m_bar->currentIdx();
    s.disabled = !m_bar->isEnabled();
    s.invisible = !m_bar->isVisible();
    return s;
}

void *KRbSubTabBarTabAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The action interface is a second base class, so its address may differ from that of this
    // object; the cast adjusts the pointer before it becomes a void pointer.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList KRbSubTabBarTabAccessible::actionNames() const
{
    return QStringList(pressAction());
}

void KRbSubTabBarTabAccessible::doAction(const QString &actionName)
{
    const int index = listIndex();
    // A non-negative index implies that m_bar is not null, so that test must come before
    // isEnabled(). The press only emits tabClicked; the selected state changes once the bar's
    // current index does.
    if (actionName == pressAction() && index >= 0 && m_bar->isEnabled())
        m_bar->clickTab(index);
}

QStringList KRbSubTabBarTabAccessible::keyBindingsForAction(const QString &) const
{
    return QStringList();
}
