#pragma once

// What the tooltip tests ask of the shared rich tooltip: the one instance, whether it shows, and
// the hover delay the style gives it.

#include "commands/kapppanelcommandtooltip.h"

#include <corva/kvexastyle.h>

#include <QApplication>
#include <QStyle>

namespace tooltiptest {

inline KAppPanelCommandToolTip *toolTip()
{
    return KAppPanelCommandToolTip::instance();
}

inline bool toolTipVisible()
{
    return toolTip() && toolTip()->isVisible();
}

inline int toolTipDelay()
{
    return QApplication::style()->styleHint(
        static_cast<QStyle::StyleHint>(KVEXAStyle::SH_ToolTipDelay), nullptr, nullptr, nullptr);
}

} // namespace tooltiptest
