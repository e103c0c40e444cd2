/*
 * Presents the self-painted tab bar to assistive tools as a list of page tabs. Qt calls the
 * installed factory, which makes an interface for the bar; child() then makes each tab's interface
 * on demand and remembers just its id by position. A change of tabs drops all of them, and later
 * queries make new ones.
 */
#include "corva/krbsubtabbaraccessible.h"

#include <corva/krbsubtabbar.h>
#include <corva/krbsubtabbartabaccessible.h>

#include <utility>

namespace {

struct FactoryRegistration
{
    FactoryRegistration() { QAccessible::installFactory(&KRbSubTabBarAccessible::create); }
    // A copy's destructor would remove the factory while the first object still needs it.
    FactoryRegistration(const FactoryRegistration &) = delete;
    FactoryRegistration &operator=(const FactoryRegistration &) = delete;
    ~FactoryRegistration() { QAccessible::removeFactory(&KRbSubTabBarAccessible::create); }
};

const FactoryRegistration registration;

} // namespace

KRbSubTabBarAccessible::KRbSubTabBarAccessible(KRbSubTabBar *bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList)
{
    // This class is no QObject, so the bar serves as context. The bar can outlive the interface,
    // which is why the connection is kept and cut in the destructor.
    m_tabsChanged
        = QObject::connect(bar, &KRbSubTabBar::tabsChanged, bar, [this] { deleteChildren(); });
}

KRbSubTabBarAccessible::~KRbSubTabBarAccessible()
{
    QObject::disconnect(m_tabsChanged);
    deleteChildren();
}

QAccessibleInterface *KRbSubTabBarAccessible::create(const QString &className, QObject *object)
{
    if (className != QLatin1String("KRbSubTabBar"))
        return nullptr;
    auto *bar = qobject_cast<KRbSubTabBar *>(object);
    return bar ? new KRbSubTabBarAccessible(bar) : nullptr;
}

KRbSubTabBar *KRbSubTabBarAccessible::bar() const
{
    // The constructor accepts no other type of widget, so the static cast holds.
    return static_cast<KRbSubTabBar *>(object());
}

int KRbSubTabBarAccessible::childCount() const
{
    return bar()->count();
}

QAccessibleInterface *KRbSubTabBarAccessible::child(int index) const
{
    if (index < 0 || index >= bar()->count())
        return nullptr;
    if (const QAccessible::Id id = m_children.value(index))
        return QAccessible::accessibleInterface(id);
    auto *tab = new KRbSubTabBarTabAccessible(bar(), index);
    // Registering passes ownership to Qt, so the interface is later freed through its id and not
    // with delete.
    m_children.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int KRbSubTabBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Searches only the children made so far and makes none; an unknown interface gives -1.
    for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    return -1;
}

QAccessibleInterface *KRbSubTabBarAccessible::childAt(int x, int y) const
{
    // tabAt returns a list index, but children go by position: with list indices 0, 2 and 5, a hit
    // on 5 is child 2.
    const int listIndex = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
    if (listIndex < 0)
        return nullptr;
    const QVector<KRbSubTabBar::Tab> tabs = bar()->tabs();
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).listIndex == listIndex)
            return child(i);
    }
    return nullptr;
}

void KRbSubTabBarAccessible::deleteChildren()
{
    // The hash is emptied first, so a lookup during the deletions cannot find an id that is going
    // away.
    const QHash<int, QAccessible::Id> children = std::exchange(m_children, {});
    for (const QAccessible::Id id : children)
        QAccessible::deleteAccessibleInterface(id);
}
