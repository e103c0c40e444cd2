#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>
#include <QPointer>

class KicSettings;

// Access to the switch service; settings() may be null when switches never arrived.
class CORVALITE_EXPORT KicWrapper : public QObject
{
    Q_OBJECT
public:
    // Creates its own switch settings unless withSettings is false.
    explicit KicWrapper(QObject *parent = nullptr, bool withSettings = true);

    KicSettings *settings() const;
    // Adopts settings without a parent; null removes them.
    void setSettings(KicSettings *settings);

private:
    QPointer<KicSettings> m_settings;
};
