/*
 * Collects what the rich tooltip shows from the button's command and the application style. The
 * values build up in a local request, which is copied to the caller at the very end, so a failed
 * call leaves the caller's request untouched. A button without a command still yields a request,
 * with its title and picture fields empty.
 */
#include "commands/kapptooltiprequest.h"

#include "commands/ktooltipmetrics.h"

#include <corva/kcommand.h>
#include <corva/ktoolbutton.h>
#include <corva/kvexastyle.h>

#include <QApplication>
#include <QStyle>

namespace {

// A picture side from the command, bounded before scaling: an absurd value must not overflow.
int scaledPictureSide(const KCommand *cmd, const char *name)
{
    const qreal side = KToolTipMetrics::boundedPictureSide(cmd->property(name).toDouble());
    // Scaling can carry a side that was within the limit past it again, hence the second bound.
    return KToolTipMetrics::boundedPictureSide(KVEXAStyle::dpiScaled(side));
}

} // namespace

bool KAppToolTipRequest::forButton(const KToolButton *button, KAppToolTipRequest *request)
{
    if (!button)
        return false;
    KCommand *cmd = button->command();
    KAppToolTipRequest r;
    if (cmd) {
        r.title = cmd->property("tipTitle").toString();
        if (r.title.isEmpty())
            r.title = cmd->property("text").toString();
    }
    QStyle *appStyle = qApp ? QApplication::style() : nullptr;
    if (!appStyle)
        return false;
    r.delay = appStyle->styleHint(static_cast<QStyle::StyleHint>(KVEXAStyle::SH_ToolTipDelay),
                                  nullptr, nullptr, nullptr);
    if (cmd) {
        r.picName = cmd->property("tipPicName").toString();
        r.hoverTipLink = cmd->property("hoverTipLink").toString();
        r.duration = cmd->property("hoverTipDuration").toInt();
        r.picWidth = scaledPictureSide(cmd, "tipPicWidth");
        r.picHeight = scaledPictureSide(cmd, "tipPicHeight");
    }
    // QRect's bottom is the last row inside the button: at a height of 24 the anchor is at y 23.
    r.anchor = button->mapToGlobal(button->rect().bottomLeft());
    r.command = cmd;
    // A null request turns the call into a plain check.
    if (request)
        *request = r;
    return true;
}
