/*
 * Prepares the test host once and then hands out shown tip widgets and reads back what the
 * launcher process logged. The constructor makes the application object, so initCase can install
 * services on it and point the launcher at its temporary home. The widget helpers find labels by
 * object name and send real mouse events.
 */
#include "tipfixture.h"

#include "commands/kapppaneltipstackedwidget.h"
#include "launcherloglines.h"

#include <corvalite/kdirs.h>
#include <corvalite/kproduct.h>

#include <QFile>
#include <QLabel>
#include <QNetworkProxy>
#include <QtTest>

TipFixture::TipFixture(const char *testName)
    : m_env(std::make_unique<CommandsTestEnv>(testName))
{ }

TipFixture::~TipFixture() = default;

void TipFixture::initCase()
{
    // QVERIFY returns from initCase on failure, so none of the setup below runs without the
    // server.
    QVERIFY(m_server.start());
    // The picture cache's file work runs on the host's task scheduler.
    m_env->app()->installDefaultServices();
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The launcher is a separate process: it finds the home through the environment.
    qputenv("CORVA_HOME", QFile::encodeName(m_env->home()));
    qunsetenv("CORVA_HOST_LOG");
    dirs::setCompactLaunchExePath(QStringLiteral(ER_BIN_DIR "/corva-launcher"));
}

void TipFixture::resetMode()
{
    product::resetIndependentMode();
}

std::unique_ptr<KAppPanelTipStackedWidget> TipFixture::newTip(const QString &picName,
                                                              const QString &link, int duration)
{
    auto tip = std::make_unique<KAppPanelTipStackedWidget>();
    tip->resize(240, 135);
    tip->show();
    tip->setTipInfo(picName, link, duration);
    tip->refreshTip();
    return tip;
}

QStringList TipFixture::launcherLines() const
{
    return launcherLogLines(m_env->home() + QStringLiteral("/logs/host.log"));
}

QLabel *TipFixture::label(const KAppPanelTipStackedWidget &tip, const char *name)
{
    return tip.findChild<QLabel *>(QLatin1String(name));
}

bool TipFixture::shown(const KAppPanelTipStackedWidget &tip, const char *name)
{
    // A missing label counts as not shown. isHidden asks for the label's own state, so a hidden
    // ancestor alone does not matter.
    QLabel *child = label(tip, name);
    return child && !child->isHidden();
}

void TipFixture::click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}
