#pragma once

#include <corvalite/corvalite_global.h>

// How KDrawHelper::drawText picks a theme text colour. With followState, the key's state
// variants "<key>_disabled", "<key>_pressed", "<key>_checked", "<key>_hover" are used when the
// theme has them (they are optional and not reported when missing).
class CORVALITE_EXPORT KDrawTextColorArgs
{
public:
    KDrawTextColorArgs() = default;

    bool followState = true;
};
