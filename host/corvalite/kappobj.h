#pragma once

#include <corvalite/corvalite_global.h>

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

// One app of the host's catalog. Its record {id, name, icon, mappingAppId, available, ...}
// is kept whole; every member is readable as a text attribute by name.
class CORVALITE_EXPORT KAppObj : public QObject
{
    Q_OBJECT
public:
    explicit KAppObj(const QJsonObject &record, QObject *parent = nullptr);

    QString appId() const;
    QString name() const;
    // The record member as text ("name", "icon", "mappingAppId", ...); numbers and booleans
    // are given in their JSON spelling; empty when absent.
    QString getAttribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    // Whether the app may be offered: the record's "available", true when absent.
    bool isAvailable() const;
    void setAvailable(bool available);
    QJsonObject record() const;

private:
    QJsonObject m_record;
};
