#include "commands/kappbuttonaccessible.h"

#include "commands/kappbuttontexts.h"
#include "commands/kapppanelcommandwidget.h"

#include <QAccessible>

namespace {

QAccessibleInterface *commandsFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("KAppPanelCommandWidget")) {
        if (auto *button = qobject_cast<KAppPanelCommandWidget *>(widget))
            return new KAppButtonAccessible(button);
    }
    // These keep their accessible name and description up to date themselves.
    if (className == QLatin1String("KAppPanelCommandToolTip"))
        return new QAccessibleWidget(widget, QAccessible::ToolTip);
    if (className == QLatin1String("KAppPanelTipStackedWidget"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("KRbAppRecommendLayoutWidget"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    // Null lets Qt try other factories and then the base class name, so a subclass of these
    // widgets is still matched.
    return nullptr;
}

struct FactoryRegistration
{
    FactoryRegistration() { QAccessible::installFactory(commandsFactory); }
    FactoryRegistration(const FactoryRegistration &) = delete;
    FactoryRegistration &operator=(const FactoryRegistration &) = delete;
    ~FactoryRegistration() { QAccessible::removeFactory(commandsFactory); }
};

} // namespace

KAppButtonAccessible::KAppButtonAccessible(KAppPanelCommandWidget *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
    addControllingSignal(QStringLiteral("clicked()"));
}

void KAppButtonAccessible::ensureFactoryInstalled()
{
    // Built on the first call only, so every widget constructor may call this; its destructor
    // removes the factory.
    static const FactoryRegistration registration;
}

KAppPanelCommandWidget *KAppButtonAccessible::button() const
{
    // The cast holds because the constructor accepts no other widget type.
    return static_cast<KAppPanelCommandWidget *>(widget());
}

QString KAppButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        if (!button()->command())
            return button()->text();
        return KAppButtonTexts::accessibleName(button()->command());
    case QAccessible::Description:
        if (!button()->accessibleDescription().isEmpty())
            return button()->accessibleDescription();
        return KAppButtonTexts::accessibleDescription(button()->command());
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList KAppButtonAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void KAppButtonAccessible::doAction(const QString &actionName)
{
    // A press on a disabled button falls through to the base class and never reaches click().
    if (actionName == pressAction() && button()->isEnabled()) {
        button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QAccessible::State KAppButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isDown())
        s.pressed = true;
    return s;
}
