#pragma once

// Short delays for the add-in's timers, for tests that only wait for them to run out: the host
// style's tooltip delay through a theme package of the tests (the style reads it from theme
// data), the groups' coalesced rebuild and the light-up flash through their setters. Tests keep
// reading the delays where the code reads them, so they still wait for each timer in order; the
// tests that check the real delays do not call this.

#include "groups/kcoalescedlistwidget.h"
#include "tabproxy/krbapprecommendlightup.h"

#include <corva/kappskin.h>

#include <QString>

namespace quicktimers {

inline QString packageName()
{
    return QStringLiteral("tst_quicktimers");
}

// Long enough that a test acting right after a hover or a list change still acts first.
constexpr int kRebuildDelayMs = 20;
constexpr int kFlashIntervalMs = 20;

inline bool use(KAppSkin *skin)
{
    KCoalescedListWidget::setRebuildDelay(kRebuildDelayMs);
    KRbAppRecommendLightUp::setFlashInterval(kFlashIntervalMs);
    return skin
        && skin->addSubPackage(packageName(),
                               QStringLiteral(ER_SOURCE_DIR "/tests/support/quicktimers"));
}

} // namespace quicktimers
