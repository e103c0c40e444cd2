#pragma once

#include <QAccessibleWidget>

// What a screen reader is told about the solution and recently-used groups: a grouping named
// by its scenario (or "Recent Use"); a paged solution group also gives its current page as its
// description and value.
class KGroupAccessible : public QAccessibleWidget
{
public:
    explicit KGroupAccessible(QWidget *group);

    QString text(QAccessible::Text t) const override;

    // Installs the factory for the group widgets once; it is removed again when the module is
    // unloaded, since it points into the module's code.
    static void ensureFactoryInstalled();
};
