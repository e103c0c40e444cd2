/*
 * Keeps the switch settings in a QPointer, so settings() becomes null if they are deleted
 * elsewhere; replaced settings are not deleted here.
 */
#include "corvalite/kicwrapper.h"

#include <corvalite/kicsettings.h>

KicWrapper::KicWrapper(QObject *parent, bool withSettings)
    : QObject(parent)
{
    if (withSettings)
        m_settings = new KicSettings(this);
}

KicSettings *KicWrapper::settings() const
{
    return m_settings;
}

void KicWrapper::setSettings(KicSettings *settings)
{
    if (settings && !settings->parent())
        settings->setParent(this);
    m_settings = settings;
}
