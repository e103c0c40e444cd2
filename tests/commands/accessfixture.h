#pragma once

// What the keyboard and screen-reader tests of the app buttons share: panel commands of a
// two-app catalogue, rows of their buttons in a shown, active window, and the tooltip's delay.

#include "commandstestenv.h"

#include <corvalite/kappmgr.h>

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class KAppPanelCommand;
class KAppPanelCommandWidget;
class KCommand;
class QObject;

class AccessFixture
{
protected:
    explicit AccessFixture(const char *testName);

    // Run from initTestCase, init and cleanup.
    void initCase();
    void initFunction();
    void cleanupFunction();

    KAppPanelCommand *newPanel(const QString &appId, const QString &text);
    // A shown, active window with one panel button per command, left to right.
    QList<KAppPanelCommandWidget *> newRow(const QList<KCommand *> &commands);
    // Focus as Tab gives it, then the tooltip shows for the button after its delay.
    static void showByKeyboardFocus(KAppPanelCommandWidget *button);
    // The pointer resting on the button; false when the button did not take the event.
    static bool hover(KAppPanelCommandWidget *button);
    // Timers of one interval and kind fire in the order they were started, so once a probe
    // started now has fired, so has every tooltip timer started before it.
    static bool waitPastTheDelay();

    std::unique_ptr<CommandsTestEnv> m_env;
    QPointer<KAppMgr> m_appMgr;
    QList<QPointer<QObject>> m_owned;
};
