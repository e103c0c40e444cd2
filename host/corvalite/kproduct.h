#pragma once

#include <corvalite/corvalite_global.h>

namespace product {
// Whether the host runs as an independent (single-component) product. The argument is the
// answer while the host program has not said.
CORVALITE_EXPORT bool isIndependentMode(bool defaultValue = false);
CORVALITE_EXPORT void setIndependentMode(bool independent);
CORVALITE_EXPORT void resetIndependentMode();
} // namespace product
