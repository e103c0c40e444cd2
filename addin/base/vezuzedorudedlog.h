#pragma once

#include <QString>

namespace vezuzedoruded {

// Writes one info line to the host log under the add-in's module name "VEzuZedoruded".
void logInfo(const QString &text);

} // namespace vezuzedoruded
