#pragma once

#include <QString>
#include <QVariant>

namespace usersetting {

// Stores value under key in the user's plug-in settings; an invalid value removes the key, so
// a test can also check what happens when the setting is missing.
void set(const QString &key, const QVariant &value);

} // namespace usersetting
