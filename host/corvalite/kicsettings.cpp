/*
 * Stores the switches in one hash under a key joined from type and name, and signals changes so
 * that listeners can query again.
 */
#include <corvalite/kicsettings.h>

KicSettings::KicSettings(QObject *parent)
    : QObject(parent)
{ }

QString KicSettings::key(const QString &type, const QString &name)
{
    // The line break keeps pairs apart: without it "ab" with "c" and "a" with "bc" would share a
    // key.
    return type + QLatin1Char('\n') + name;
}

bool KicSettings::querySwitchWithType(const QString &type, const QString &name,
                                      bool defaultValue) const
{
    return m_switches.value(key(type, name), defaultValue);
}

bool KicSettings::hasSwitch(const QString &type, const QString &name) const
{
    return m_switches.contains(key(type, name));
}

void KicSettings::setSwitch(const QString &type, const QString &name, bool value)
{
    m_switches.insert(key(type, name), value);
    Q_EMIT switchesChanged();
}

void KicSettings::removeSwitch(const QString &type, const QString &name)
{
    // Removing an unknown switch stays silent, whereas setSwitch() and clear() emit even if
    // nothing changed.
    if (m_switches.remove(key(type, name)))
        Q_EMIT switchesChanged();
}

void KicSettings::clear()
{
    m_switches.clear();
    Q_EMIT switchesChanged();
}
