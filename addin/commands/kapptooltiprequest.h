#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>

class KCommand;
class KToolButton;

// What an app button's tooltip event hands to the shared rich tooltip.
struct KAppToolTipRequest
{
    QString title;
    QString picName;
    QString hoverTipLink;
    int duration = 0; // seconds, never scaled
    // Scaled, and bounded before and after scaling (KToolTipMetrics::maxPictureSide).
    int picWidth = 0;
    int picHeight = 0;
    QPoint anchor; // bottom-left corner of the button, global
    int delay = 0; // milliseconds
    QPointer<KCommand> command;

    // The request for any button of a command; false when there is no application style to
    // ask for the tooltip delay.
    static bool forButton(const KToolButton *button, KAppToolTipRequest *request);
};
