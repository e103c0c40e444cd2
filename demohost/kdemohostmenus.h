#pragma once

#include <QObject>
#include <QString>

class KDemoHost;
class KxApplication;
class KxMainWindow;

// The menus of a demo host window: new windows, the example records, watching a record file,
// the skin, the recommendation switch and the demo user's account.
class KDemoHostMenus : public QObject
{
    Q_OBJECT
public:
    KDemoHostMenus(KxApplication *app, KDemoHost *host);

    // Where the example records the menu offers live.
    void setExamplesDir(const QString &dir);
    void install(KxMainWindow *window);

private:
    void openExampleDocument(const QString &recordPath);

    KxApplication *m_app;
    KDemoHost *m_host;
    QString m_examplesDir;
    int m_menuDocuments = 0;
};
