#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

// How an app is launched: the launch mode (1 = launched from a recommendation surface), the
// source that asked for it, the main window it belongs to and extra parameters.
class CORVALITE_EXPORT KAppContext : public QObject
{
    Q_OBJECT
public:
    explicit KAppContext(QObject *parent = nullptr);

    int launchMode() const;
    void setLaunchMode(int mode);
    QString source() const;
    void setSource(const QString &source);
    QWidget *mainWindow() const;
    void setMainWindow(QWidget *window);
    QVariantMap params() const;
    void setParams(const QVariantMap &params);

private:
    int m_launchMode = 0;
    QString m_source;
    QPointer<QWidget> m_mainWindow;
    QVariantMap m_params;
};
