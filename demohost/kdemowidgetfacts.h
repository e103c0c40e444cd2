#pragma once

#include <QJsonObject>
#include <QJsonValue>

class QWidget;

// What the dump tells of a widget as drawn: where it lies in a main window, whether it is in
// the visible part of its ribbon, where its icon goes and whether its text fits its box.
//
// Widgets that draw text or an icon themselves tell it through read-only properties:
// "textFits" (bool) and "iconRect" (QRect in the widget's coordinates). For plain labels and
// buttons the text is measured against their box with the widget's font.
class KDemoWidgetFacts
{
public:
    // {"geometry", "inView", "iconGeometry", "textFits"}; geometry and icon geometry as
    // [x, y, width, height] in window's coordinates, null where the widget tells nothing.
    static QJsonObject describe(const QWidget *widget, const QWidget *window);
    static QJsonValue geometry(const QWidget *widget, const QWidget *window);
    static bool inView(const QWidget *widget, const QWidget *window);
    static QJsonValue iconGeometry(const QWidget *widget, const QWidget *window);
    static QJsonValue textFits(const QWidget *widget);
};
