#pragma once

#include <QObject>
#include <QString>

class KRbAppRecommendTabProxy;

// The add-in's root object: installs the add-in's translation and skin package into the host
// and owns the tab proxy. At most one lives at a time; the entry point creates it on the first
// host message that is not a lifecycle query.
class VEzuZedorudedMgr : public QObject
{
    Q_OBJECT
public:
    // The live manager, created (child of the application object) when there is none.
    // Null only when it cannot be allocated.
    static VEzuZedorudedMgr *obtain();
    // The live manager or null; never creates one.
    static VEzuZedorudedMgr *instance();
    // Deletes the live manager, if any.
    static void destroy();

    ~VEzuZedorudedMgr() override;

    // Adds the skin package, installs the translation and lets the proxy attach to the windows
    // and build. Runs again for every load message.
    void start();

    // The feedback page address of the tab proxy; empty without a proxy.
    QString feedbackUrl() const;
    KRbAppRecommendTabProxy *tabProxy() const;

    // Where start() finds the skin package and the translation.
    static QString skinPackageName();
    static QString skinPackagePath();
    static QString translationDirectory();
    static QStringList translationFiles();

public Q_SLOTS:
    void onAppQuit();

private:
    explicit VEzuZedorudedMgr(QObject *parent);

    KRbAppRecommendTabProxy *m_tabProxy = nullptr;
};
