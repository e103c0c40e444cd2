#pragma once

// The host the in-process benchmarks run in: the application's services, the delegate, the
// content service and an app catalog of generated apps, settings and log under a temporary
// home, like a host process that has just started.

#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kcommands.h>
#include <corva/krbapprecommendinfo.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kdirs.h>
#include <corvalite/klitepellumcoremgr.h>
#include <corvalite/kxloggerlite.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace benchhost {

inline QString appId(int index)
{
    return QStringLiteral("app%1").arg(index);
}

// Records {id, name} of the apps app0 .. app<count - 1>.
inline QJsonArray catalog(int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject { { QStringLiteral("id"), appId(i) },
                                     { QStringLiteral("name"), QStringLiteral("App %1").arg(i) } });
    return records;
}

// A record of one group whose item holds count commands of the type, one per app, with a
// budget that shows them all; prefix tells the ids of one record from another's.
inline KRbAppRecommendInfo buttonRecord(int count, const QString &type, const QString &prefix)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        const QJsonObject entry {
            { QStringLiteral("id"), QString(prefix + QString::number(i)) },
            { QStringLiteral("type"), type },
            { QStringLiteral("appId"), appId(i) },
            { QStringLiteral("text"), QStringLiteral("App %1").arg(i) },
            { QStringLiteral("icon"), QStringLiteral("icon_app_normal") },
        };
        entries.append(QJsonObject { { QStringLiteral("entry"), entry } });
    }
    const QJsonObject item { { QStringLiteral("object"),
                               QJsonObject { { QStringLiteral("name"), QStringLiteral("app") },
                                             { QStringLiteral("maxNum"), 3 * count } } },
                             { QStringLiteral("entries"), entries } };
    const QJsonObject group {
        { QStringLiteral("object"),
          QJsonObject { { QStringLiteral("groupName"), QStringLiteral("bench") } } },
        { QStringLiteral("items"), QJsonArray { item } },
    };
    const QJsonObject record {
        { QStringLiteral("config"), QJsonObject { { QStringLiteral("maxNum"), 3 * count } } },
        { QStringLiteral("groups"), QJsonArray { group } },
    };
    return KRbAppRecommendInfo::fromJson(record);
}

class Host
{
public:
    explicit Host(int apps)
    {
        dirs::setOfficeHome(m_home.path());
        KxLoggerLite::setLogFilePath(m_home.filePath(QStringLiteral("host.log")));
        QCoreApplication::setApplicationName(QStringLiteral("vexa"));
        KxApplication *app = KxApplication::instance();
        app->installDefaultServices();
        app->setUrlOpeningEnabled(false);
        app->setAppCenterDelegate(new KxAppCenterDelegate);
        auto *contentService = new pellum::KLitePellumCoreMgr(app);
        contentService->setPellumCoreInited(true);
        m_appMgr = new KAppMgr(app);
        m_appMgr->loadCatalog(catalog(apps));
        m_appMgr->setLoaded();
    }

    ~Host() { delete m_appMgr; }

    // A window with its header bar holding a "home" tab that is current.
    static KxMainWindow *newWindow()
    {
        KxMainWindow *window = KxApplication::instance()->createMainWindow();
        KRbTabWidget *headerBar = window->createHeaderBar();
        auto *home = new KRbTabCommand(window, window);
        home->setText(QStringLiteral("Home"));
        home->setProperty("id", QStringLiteral("CT_Home"));
        window->commands()->addCommand(QStringLiteral("CT_Home"), home);
        headerBar->tabListCommand()->append(home);
        headerBar->setCurrentItem(0);
        return window;
    }

private:
    QTemporaryDir m_home;
    KAppMgr *m_appMgr = nullptr;
};

// The main of a benchmark program whose application object is an App.
template<typename App> int runBenchmarks(int argc, char **argv)
{
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchhost
