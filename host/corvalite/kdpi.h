#pragma once

#include <corvalite/corvalite_global.h>

#include <QtGlobal>

// The host's DPI scale factor, shared by both host libraries (corva's KVEXAStyle reads and
// sets this one value), so fonts drawn by corvalite and sizes scaled by corva agree.
namespace dpi {
CORVALITE_EXPORT qreal scaleFactor();
// Values at or below 0 and NaN are ignored.
CORVALITE_EXPORT void setScaleFactor(qreal factor);
CORVALITE_EXPORT qreal scaled(qreal value);
} // namespace dpi
