#pragma once

// What the tests of the shared rich tooltip share: real panel buttons and panel commands, a
// two-app catalogue, and the events the window system sends them.

#include "commandstestenv.h"

#include <corvalite/kappmgr.h>

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>

class KAppPanelCommand;
class KAppPanelCommandWidget;
class KCommand;
class QObject;
class QWidget;

class ToolTipFixture
{
protected:
    explicit ToolTipFixture(const char *testName);

    // Run from initTestCase, init and cleanup.
    void initCase();
    void initFunction();
    void cleanupFunction();

    KAppPanelCommandWidget *newButton(KCommand *command, const QPoint &position);
    KAppPanelCommand *newPanel(const QString &appId);
    // Returns where the tooltip goes: under the button as it is when the event arrives.
    static QPoint hover(KAppPanelCommandWidget *button);
    static void leave(QWidget *widget);
    static void enter(QWidget *widget);
    static QPoint expectedPosition(const KAppPanelCommandWidget *button);
    static void waitPastTheDelay();
    void showFor(KAppPanelCommandWidget *button);

    std::unique_ptr<CommandsTestEnv> m_env;
    QPointer<KAppMgr> m_appMgr;
    QList<QPointer<QObject>> m_owned;
};
