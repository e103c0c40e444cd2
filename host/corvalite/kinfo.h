#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

namespace info {
// The host's version string; "1.0.0.0" until the host program sets it.
CORVALITE_EXPORT QString version();
CORVALITE_EXPORT void setVersion(const QString &version);
} // namespace info
