/*
 * Gives command tests their catalog, panels and a row of real buttons, and triggers tool tips by
 * focus or by hover. Panels and windows are collected in one list that cleanupFunction empties, so
 * tests don't delete them.
 */
#include "accessfixture.h"

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "quicktimers.h"
#include "tooltiptest.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace tooltiptest;

AccessFixture::AccessFixture(const char *testName)
    : m_env(std::make_unique<CommandsTestEnv>(testName))
{ }

void AccessFixture::initCase()
{
    QVERIFY(quicktimers::use(m_env->app()->skin()));
}

void AccessFixture::initFunction()
{
    m_appMgr = newTwoAppCatalog();
}

void AccessFixture::cleanupFunction()
{
    // The tool tip goes first, while the buttons and commands it may refer to still exist.
    KAppPanelCommandToolTip::destroyToolTip();
    // An object that was destroyed meanwhile reads as null here, and deleting null does nothing.
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    delete m_appMgr.data();
}

KAppPanelCommand *AccessFixture::newPanel(const QString &appId, const QString &text)
{
    auto *panel = new KAppPanelCommand(nullptr, nullptr);
    m_owned.append(panel);
    panel->setAppId(appId);
    panel->setProperty("id", QString(QStringLiteral("panel_") + appId));
    panel->setText(text);
    panel->setProperty("tipTitle", QString(QStringLiteral("Tip of ") + appId));
    panel->setVisible(true);
    return panel;
}

// Returns an empty list if the window doesn't become active, so callers must check before using a
// button. The buttons are children of the window, so only the window is recorded for deletion.
QList<KAppPanelCommandWidget *> AccessFixture::newRow(const QList<KCommand *> &commands)
{
    auto *window = new QWidget;
    m_owned.append(window);
    auto *layout = new QHBoxLayout(window);
    QList<KAppPanelCommandWidget *> buttons;
    for (KCommand *command : commands) {
        auto *button = new KAppPanelCommandWidget(window);
        button->setDefaultCommand(command);
        layout->addWidget(button);
        buttons.append(button);
    }
    window->move(40, 30);
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return {};
    // Activation focuses the first button; each test gives the focus its own way.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    return buttons;
}

void AccessFixture::showByKeyboardFocus(KAppPanelCommandWidget *button)
{
    button->setFocus(Qt::TabFocusReason);
    // The tool tip object must exist at once, but it counts as visible only after the delay.
    QVERIFY(toolTip());
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), button->command());
}

// Sends the help event directly, without moving the pointer, and returns whether it was handled.
bool AccessFixture::hover(KAppPanelCommandWidget *button)
{
    const QPoint inside(5, 5);
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    return QCoreApplication::sendEvent(button, &help);
}

bool AccessFixture::waitPastTheDelay()
{
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&probe, &QTimer::timeout);
    // Uses the same delay as the tool tip; started after the focus change, it is due no earlier
    // than a tip timer started by that change.
    probe.start(toolTipDelay());
    return fired.wait();
}
