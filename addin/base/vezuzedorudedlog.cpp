/*
 * Passes text on to the host's logger under one fixed module name.
 */
#include "base/vezuzedorudedlog.h"

#include <corvalite/kxloggerlite.h>

namespace vezuzedoruded {

void logInfo(const QString &text)
{
    KxLoggerLite::writeInfo(QStringLiteral("VEzuZedoruded"), text);
}

} // namespace vezuzedoruded
