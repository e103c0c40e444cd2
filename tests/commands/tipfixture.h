#pragma once

// What the tests of the tip media widget share: the picture server on 127.0.0.1, the host's
// services and a temporary home the page-browser launcher finds, and shown tip widgets.

#include "commandstestenv.h"
#include "httptestserver.h"

#include <QString>
#include <QStringList>

#include <memory>

class KAppPanelTipStackedWidget;
class QLabel;
class QWidget;

class TipFixture
{
protected:
    explicit TipFixture(const char *testName);
    ~TipFixture();

    // Run from initTestCase, and from init and cleanup.
    void initCase();
    static void resetMode();

    // A shown tip widget of a fixed size, refreshed for the given tip.
    static std::unique_ptr<KAppPanelTipStackedWidget>
    newTip(const QString &picName, const QString &link = QString(), int duration = 0);
    // What the launcher logged to the home's host log, one entry per start.
    QStringList launcherLines() const;

    static QLabel *label(const KAppPanelTipStackedWidget &tip, const char *name);
    static bool shown(const KAppPanelTipStackedWidget &tip, const char *name);
    static void click(QWidget *widget);

    std::unique_ptr<CommandsTestEnv> m_env;
    HttpTestServer m_server;
};
