#pragma once

#include <QAccessibleWidget>

class KAppPanelCommandWidget;

// What a screen reader is told about an app button the add-in paints itself: a button named
// by its app, described by its recommendation, pressed through the same click as the mouse.
// The rich tooltip, its tip media and the group rows answer with their own roles through the
// same factory.
class KAppButtonAccessible : public QAccessibleWidget
{
public:
    explicit KAppButtonAccessible(KAppPanelCommandWidget *button);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QAccessible::State state() const override;

    // Installs the factory for the add-in's painted command widgets once; it is removed again
    // when the module is unloaded, since it points into the module's code.
    static void ensureFactoryInstalled();

private:
    KAppPanelCommandWidget *button() const;
};
