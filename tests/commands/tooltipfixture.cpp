/*
 * Drives real panel buttons with hand-made window-system events and checks when and where the
 * shared tooltip appears. A test makes commands with newPanel and buttons with newButton, then
 * sends events through hover, enter and leave. Nothing shows until the style's delay is over, so
 * waitPastTheDelay must come between the hover and a check for visibility. cleanupFunction undoes
 * the process-wide state, which is the scale factor, the tooltip instance and the catalogue.
 */
#include "tooltipfixture.h"

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "quicktimers.h"
#include "tooltiptest.h"

#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>

#include <QEnterEvent>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace tooltiptest;

ToolTipFixture::ToolTipFixture(const char *testName)
    : m_env(std::make_unique<CommandsTestEnv>(testName))
{ }

void ToolTipFixture::initCase()
{
    QVERIFY(quicktimers::use(m_env->app()->skin()));
}

void ToolTipFixture::initFunction()
{
    m_appMgr = newTwoAppCatalog();
}

void ToolTipFixture::cleanupFunction()
{
    KVEXAStyle::setScaleFactor(1.0);
    // The tooltip goes first, while the buttons and commands it was shown for still exist.
    KAppPanelCommandToolTip::destroyToolTip();
    QVERIFY(!toolTip());
    // The entries are guarded pointers: an object already deleted elsewhere has become null, and
    // deleting null does nothing.
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    delete m_appMgr.data();
}

KAppPanelCommandWidget *ToolTipFixture::newButton(KCommand *command, const QPoint &position)
{
    auto *button = new KAppPanelCommandWidget;
    m_owned.append(button);
    button->setDefaultCommand(command);
    button->move(position);
    button->show();
    return button;
}

KAppPanelCommand *ToolTipFixture::newPanel(const QString &appId)
{
    auto *panel = new KAppPanelCommand(nullptr, nullptr);
    m_owned.append(panel);
    panel->setAppId(appId);
    panel->setProperty("id", appId);
    panel->setText(appId);
    panel->setProperty("tipTitle", QString(QStringLiteral("Tip of ") + appId));
    panel->setProperty("tipPicName", QString(appId + QStringLiteral(".png")));
    panel->setVisible(true);
    return panel;
}

QPoint ToolTipFixture::hover(KAppPanelCommandWidget *button)
{
    // Taken before the event is sent, so a button that moves during the delay does not change the
    // expected place.
    const QPoint expected = expectedPosition(button);
    const QPoint inside(5, 5);
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    // A panel button takes every tooltip event.
    if (!QCoreApplication::sendEvent(button, &help))
        return QPoint(-1, -1);
    return expected;
}

void ToolTipFixture::leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

void ToolTipFixture::enter(QWidget *widget)
{
    const QPoint center = widget->rect().center();
    QEnterEvent event(center, center, widget->mapToGlobal(center));
    QCoreApplication::sendEvent(widget, &event);
}

QPoint ToolTipFixture::expectedPosition(const KAppPanelCommandWidget *button)
{
    // QRect's bottom is top + height - 1: for a button 30 high, a scaled spacing of 4 gives y = 29
    // + 4 = 33.
    const int spacing = int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        nullptr, QStringLiteral("KAppPanelCommandToolTip"), QStringLiteral("toolTipSpacing"))));
    return button->mapToGlobal(button->rect().bottomLeft()) + QPoint(0, spacing);
}

// Timers of one interval and kind fire in the order they were started, so when a probe started
// now has fired, so has every tooltip timer started before it.
void ToolTipFixture::waitPastTheDelay()
{
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&probe, &QTimer::timeout);
    probe.start(toolTipDelay());
    QVERIFY(fired.wait());
}

void ToolTipFixture::showFor(KAppPanelCommandWidget *button)
{
    // The checks here return from this helper alone; a caller goes on unless it asks
    // QTest::currentTestFailed.
    const QPoint expected = hover(button);
    waitPastTheDelay();
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->pos(), expected);
}
