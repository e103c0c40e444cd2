/*
 * Sets up the surroundings a tab proxy test runs in and turns the outcome into strings that
 * compare in one line. A Host is made once the KxApplication exists; a test then takes a window
 * from newWindow(), attaches a proxy and feeds it a record, written as JSON text for record().
 * structure() flattens the tab that was built and addinLog() picks the add-in's own lines out of
 * the shared log. The settings file and the log stay in place between tests, so resetHome() has to
 * run before each one, or clearLog() when just the earlier log lines would disturb.
 */
#pragma once

// A small host for the tab proxy tests: the application with its services, the delegate, the
// content service and an app catalog, a main window with a header bar, settings and log under a
// temporary home, and helpers to read what the proxy built and logged.

#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendlightup.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbapprecommendinfo.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/kseparatorcommand.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kdirs.h>
#include <corvalite/klitepellumcoremgr.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace tabtest {

inline QJsonObject json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    // A mistyped record would otherwise read as an empty object and pass for a valid record
    // without groups, so the whole run is aborted here.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", qPrintable(error.errorString()));
    // An array at the top level parses without error but comes back from object() as an empty
    // object.
    return document.object();
}

inline KRbAppRecommendInfo record(const char *text)
{
    return KRbAppRecommendInfo::fromJson(json(text));
}

// The host's catalog of the tests: apps a to h are offered, "off" is not available.
inline const char *catalog()
{
    return R"([{"id": "a", "name": "App A"}, {"id": "b", "name": "App B"},
               {"id": "c", "name": "App C"}, {"id": "d", "name": "App D"},
               {"id": "e", "name": "App E"}, {"id": "f", "name": "App F"},
               {"id": "g", "name": "App G"}, {"id": "h", "name": "App H"},
               {"id": "off", "name": "Off", "available": false}])";
}

inline void resetHome()
{
    // QFile::remove() just returns false when the file does not exist, so this also works before
    // anything was written.
    QFile::remove(KPluginsSettings::filePath(QSettings::UserScope));
    QFile::remove(KxLoggerLite::logFilePath());
}

inline QStringList addinLog()
{
    QFile file(KxLoggerLite::logFilePath());
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Each line is "<date> <time> [<module>] <text>".
    const QString prefix = QStringLiteral("[VEzuZedoruded] ");
    for (const QString &line : all) {
        // Fields 0 and 1 are the date and the time, so the entry starts at the module. Spaces
        // inside the text survive, because section() without an end returns the rest of the line.
        const QString entry = line.section(QLatin1Char(' '), 2);
        if (entry.startsWith(prefix))
            lines.append(entry.mid(prefix.size()));
    }
    return lines;
}

inline void clearLog()
{
    QFile::remove(KxLoggerLite::logFilePath());
}

// The tab's children: group ids (without the group prefix) with their children's ids in
// brackets, "|" for a separator, "AUX" for the auxiliary group.
inline QString structure(KListCommand *tab)
{
    QStringList parts;
    // A missing tab gets a text of its own, so that it cannot be taken for a tab without children,
    // which gives an empty string.
    if (!tab)
        return QStringLiteral("<no tab>");
    for (int i = 0; i < tab->childCount(); ++i) {
        KCommand *child = tab->childAt(i);
        const QString id = child ? child->property("id").toString() : QString();
        if (KSeparatorCommand::isSeparator(child)) {
            parts.append(QStringLiteral("|"));
        } else if (id == QLatin1String("RB_AppRecommendAuxGroupCmd")) {
            parts.append(QStringLiteral("AUX"));
        } else {
            QStringList children;
            // A group that is no list, or an empty one, still shows up, as its name with empty
            // brackets.
            if (auto *list = qobject_cast<KListCommand *>(child)) {
                for (int j = 0; j < list->childCount(); ++j) {
                    KCommand *sub = list->childAt(j);
                    QString subText = sub ? sub->property("id").toString() : QStringLiteral("?");
                    if (auto *subList = qobject_cast<KListCommand *>(sub)) {
                        QStringList inner;
                        for (int k = 0; k < subList->childCount(); ++k)
                            inner.append(subList->childAt(k)->property("id").toString());
                        // A list inside a group adds its own children in round brackets, as in
                        // menu(s3,s4,s5). Deeper levels are not read.
                        subText
                            += QLatin1Char('(') + inner.join(QLatin1Char(',')) + QLatin1Char(')');
                    }
                    children.append(subText);
                }
            }
            QString name = id;
            // With the prefix gone, a group RB_AppRecommendGroupCmd_g1 that holds p1 and k1 is
            // written as g1[p1,k1].
            name.remove(QStringLiteral("RB_AppRecommendGroupCmd_"));
            parts.append(name + QLatin1Char('[') + children.join(QLatin1Char(','))
                         + QLatin1Char(']'));
        }
    }
    return parts.join(QLatin1Char(' '));
}

// Host services that every tab proxy test needs; the test's main creates the application.
class Host
{
public:
    Host()
    {
        m_home.reset(new QTemporaryDir);
        // The home and the log path are set before the services are installed, so the services
        // start out with the temporary directory.
        dirs::setOfficeHome(m_home->path());
        KxLoggerLite::setLogFilePath(m_home->filePath(QStringLiteral("host.log")));
        QCoreApplication::setApplicationName(QStringLiteral("vexa"));
        app()->installDefaultServices();
        app()->setUrlOpeningEnabled(false);
        app()->setAppCenterDelegate(new KxAppCenterDelegate);
        // Host keeps plain pointers to this object and the catalog manager and does not delete
        // them; both are constructed with the application.
        m_contentService = new pellum::KLitePellumCoreMgr(app());
        m_contentService->setPellumCoreInited(true);
        m_appMgr = new KAppMgr(app());
        m_appMgr->loadCatalog(QJsonDocument::fromJson(QByteArray(catalog())).array());
        m_appMgr->setLoaded();
    }

    static KxApplication *app() { return KxApplication::instance(); }
    KxAppCenterDelegate *delegate() const { return app()->getAppCenterDelegate(); }
    pellum::KLitePellumCoreMgr *contentService() const { return m_contentService; }
    KAppMgr *appMgr() const { return m_appMgr; }
    QString home() const { return m_home->path(); }

    // A window with its header bar, holding a "home" tab that is current.
    KxMainWindow *newWindow(bool withHeaderBar = true)
    {
        KxMainWindow *window = app()->createMainWindow();
        if (withHeaderBar)
            addHeaderBar(window);
        return window;
    }

    static KRbTabWidget *addHeaderBar(KxMainWindow *window, const char *firstTabId = "CT_Home")
    {
        KRbTabWidget *headerBar = window->createHeaderBar();
        // A header bar that already has tabs keeps them and its current item. Otherwise the new
        // tab is registered with the window, appended and then made current; index 0 is valid only
        // after the append.
        if (headerBar->tabListCommand()->childCount() == 0) {
            auto *home = new KRbTabCommand(window, window);
            home->setText(QStringLiteral("Home"));
            home->setProperty("id", QLatin1String(firstTabId));
            window->commands()->addCommand(QLatin1String(firstTabId), home);
            headerBar->tabListCommand()->append(home);
            headerBar->setCurrentItem(0);
        }
        return headerBar;
    }

    static KRbAppRecommendTabCommand *tabOf(KMainWindow *window)
    {
        return KRbAppRecommendTabProxy::findTabCommand(window);
    }

private:
    // The directory and the files in it are deleted together with the Host, so paths from home()
    // must not be used after that.
    QScopedPointer<QTemporaryDir> m_home;
    pellum::KLitePellumCoreMgr *m_contentService = nullptr;
    KAppMgr *m_appMgr = nullptr;
};

} // namespace tabtest
