/*
 * Supplies Qt's accessibility layer with an interface for the two group widgets. Once
 * ensureFactoryInstalled() has run, Qt calls groupsFactory() with a class name and an object, and
 * the KGroupAccessible made there answers text() from the live widget.
 */
#include "groups/kgroupaccessible.h"

#include "groups/krecentlymorewidget.h"
#include "groups/vezuzedorudedrecentlywidget.h"
#include "groups/vezuzedorudedverticalsolutionwidget.h"

#include <QAccessible>

namespace {

QAccessibleInterface *groupsFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("VEzuZedorudedVerticalSolutionWidget")
        || className == QLatin1String("VEzuZedorudedRecentlyWidget"))
        return new KGroupAccessible(widget);
    // Null tells Qt that this factory does not serve the class, so it goes on looking elsewhere.
    return nullptr;
}

// Ties the factory to an object's lifetime; copying is barred because each copy's destructor would
// remove the factory again.
struct FactoryRegistration
{
    FactoryRegistration() { QAccessible::installFactory(groupsFactory); }
    FactoryRegistration(const FactoryRegistration &) = delete;
    FactoryRegistration &operator=(const FactoryRegistration &) = delete;
    ~FactoryRegistration() { QAccessible::removeFactory(groupsFactory); }
};

} // namespace

KGroupAccessible::KGroupAccessible(QWidget *group)
    : QAccessibleWidget(group, QAccessible::Grouping)
{ }

void KGroupAccessible::ensureFactoryInstalled()
{
    static const FactoryRegistration registration;
}

QString KGroupAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name && t != QAccessible::Description && t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    // A name set on the widget itself wins over the derived one.
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    if (auto *solution = qobject_cast<VEzuZedorudedVerticalSolutionWidget *>(widget()))
        return t == QAccessible::Name ? solution->scenarioName() : solution->pageText();
    // The recently-used group has no pages, so its description and value are empty.
    if (qobject_cast<VEzuZedorudedRecentlyWidget *>(widget()))
        return t == QAccessible::Name ? KRecentlyMoreWidget::caption() : QString();
    return QAccessibleWidget::text(t);
}
