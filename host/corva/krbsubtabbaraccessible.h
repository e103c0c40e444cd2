#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>

class KRbSubTabBar;

// What screen readers see of the sub-tab bar, which paints its tabs itself: a page tab list
// whose children are the shown tabs in the order of KRbSubTabBar::tabs(), so child i is the tab
// at position i there. The children are not QObjects: they are made when first asked for, kept
// per position so their ids stay stable, and deleted when the shown tabs change or the bar goes.
//
// The factory that makes this interface is installed when the host library is loaded (by a
// static object in the source file) and removed when it is unloaded: every program and add-in
// on the host layer gets it before any tab bar exists, without a call of its own, and Qt's list
// of factories never keeps a function of a library that is gone.
class KRbSubTabBarAccessible : public QAccessibleWidget
{
public:
    explicit KRbSubTabBarAccessible(KRbSubTabBar *bar);
    ~KRbSubTabBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    KRbSubTabBar *bar() const;
    void deleteChildren();

    mutable QHash<int, QAccessible::Id> m_children;
    QMetaObject::Connection m_tabsChanged;
};
