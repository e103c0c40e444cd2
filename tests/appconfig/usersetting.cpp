/*
 * Writes a test's setting into user scope through a store object that lives for one call.
 */
#include "usersetting.h"

#include <corvalite/kpluginssettings.h>

namespace usersetting {

void set(const QString &key, const QVariant &value)
{
    KPluginsSettings settings(QSettings::UserScope);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

} // namespace usersetting
