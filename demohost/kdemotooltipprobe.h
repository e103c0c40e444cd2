#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class QWidget;

// The add-in's rich tooltip as the demo host sees it. The tooltip is a top-level window of the
// add-in's own class; the host knows it only by that class name and reads what it shows through
// its properties, so it needs none of the add-in's headers.
class KDemoToolTipProbe
{
public:
    // The tooltip window; null before the first tooltip of the process and after it is gone.
    static QWidget *toolTip();

    // null without a tooltip, else {"visible", "title", "command", "picture", "placeholder"};
    // "command" is the served command's id, "picture" the tip picture's state and
    // "placeholder" which placeholder shows ("loading", "unavailable"), each null when there is
    // none.
    static QJsonValue describe();

    // Whether a tooltip exists and every key of expected has the value that describe() gives it.
    static bool matches(const QJsonObject &expected);

    // Checks a condition for matches(): known keys, values of their types, picture states that
    // exist. False with problem set otherwise.
    static bool checkCondition(const QJsonObject &condition, QString *problem);
};
