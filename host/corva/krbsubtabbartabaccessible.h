#pragma once

#include <QAccessible>
#include <QPointer>

class KRbSubTabBar;

// One shown tab of the sub-tab bar for screen readers: a page tab named by its caption,
// selectable and selected while current, whose press action is a click on it. It stands for
// the tab at a position in KRbSubTabBar::tabs() and is made and deleted by the bar's interface.
class KRbSubTabBarTabAccessible
    : public QAccessibleInterface
    , public QAccessibleActionInterface
{
public:
    KRbSubTabBarTabAccessible(KRbSubTabBar *bar, int position);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // The tab list index of the tab at this position, or -1 when the tabs no longer reach it.
    int listIndex() const;

    QPointer<KRbSubTabBar> m_bar;
    int m_position = -1;
};
