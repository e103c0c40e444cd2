#pragma once

// Helpers of the group widget tests: a list command filled with named apps, its widget shown
// in a parent, and the captions of the buttons a group widget shows.

#include "groups/ksolutionappwrappercommand.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"

#include <corva/kappcommand.h>
#include <corva/kcommand.h>
#include <corva/klistcommand.h>
#include <corva/ktoolbutton.h>
#include <corvalite/kappmgr.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace grouptest {

// A Group of count App commands named "App 1", "App 2", ...; a null maxShowCount sets none.
template<class Group, class App>
Group *newGroup(QObject *window, int count, const QString &maxShowCount)
{
    auto *group = new Group(window, window);
    if (!maxShowCount.isNull())
        group->setProperty("maxShowCount", maxShowCount);
    for (int i = 0; i < count; ++i) {
        auto *app = new App(window, window);
        app->setText(QStringLiteral("App %1").arg(i + 1));
        app->setVisible(true);
        group->append(app);
    }
    return group;
}

// A loaded app catalog of count apps "app1", "app2", ... named "App 1", "App 2", ...
inline KAppMgr *newNumberedCatalog(int count)
{
    auto *appMgr = new KAppMgr;
    QJsonArray catalog;
    for (int i = 1; i <= count; ++i)
        catalog.append(
            QJsonObject({ { QStringLiteral("id"), QStringLiteral("app%1").arg(i) },
                          { QStringLiteral("name"), QStringLiteral("App %1").arg(i) } }));
    appMgr->loadCatalog(catalog);
    appMgr->setLoaded();
    return appMgr;
}

// Gives the group's app commands the ids of that catalog, in order.
inline void setNumberedAppIds(KListCommand *group)
{
    for (int i = 0; i < group->childCount(); ++i) {
        if (auto *app = qobject_cast<KAppCommand *>(group->childAt(i)))
            app->setAppId(QStringLiteral("app%1").arg(i + 1));
    }
}

// The "Office scanning" solution group of count numbered apps, three to a page.
inline VEzuZedorudedVerticalSolutionCommand *newScanningSolution(QObject *window, int count)
{
    auto *group = newGroup<VEzuZedorudedVerticalSolutionCommand, KSolutionAppWrapperCommand>(
        window, count, QStringLiteral("3"));
    group->setProperty("text", QStringLiteral("Office scanning"));
    setNumberedAppIds(group);
    return group;
}

template<class Widget> Widget *shownWidget(KListCommand *group, QWidget *parent)
{
    auto *widget = qobject_cast<Widget *>(group->requestWidget(parent));
    parent->show();
    return widget;
}

inline QStringList shownCaptions(const QList<QWidget *> &buttons)
{
    QStringList captions;
    for (QWidget *button : buttons) {
        auto *toolButton = qobject_cast<KToolButton *>(button);
        captions.append(toolButton && toolButton->command() ? toolButton->command()->text()
                                                            : QString());
    }
    return captions;
}

} // namespace grouptest
