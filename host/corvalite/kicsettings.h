#pragma once

#include <corvalite/corvalite_global.h>

#include <QHash>
#include <QObject>

// Feature switches delivered to the host, by type and name.
class CORVALITE_EXPORT KicSettings : public QObject
{
    Q_OBJECT
public:
    explicit KicSettings(QObject *parent = nullptr);

    // The switch's value, or defaultValue when the host has no such switch.
    bool querySwitchWithType(const QString &type, const QString &name, bool defaultValue) const;
    bool hasSwitch(const QString &type, const QString &name) const;

    void setSwitch(const QString &type, const QString &name, bool value);
    void removeSwitch(const QString &type, const QString &name);
    void clear();

Q_SIGNALS:
    void switchesChanged();

private:
    static QString key(const QString &type, const QString &name);

    QHash<QString, bool> m_switches;
};
