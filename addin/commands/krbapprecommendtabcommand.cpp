/*
 * Keeps a ribbon tab's visibility tied to one flag, m_showTab. setShowTab() and closeTab() change
 * the flag and go through update(), which copies it to the visibility; closing also tells
 * listeners and the app center.
 */
#include "commands/krbapprecommendtabcommand.h"

#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>

#include <QVariantMap>

KRbAppRecommendTabCommand::KRbAppRecommendTabCommand(QObject *host, QObject *parent)
    : KRbTabCommand(host, parent)
{
    setText(tr("Efficiency Ribbon"));
    setVisible(m_showTab);
    // The close command asks the window's command table for this same string, so the two must stay
    // equal.
    setProperty("id", QStringLiteral("KRbAppRecommendCmd"));
    setEnabled(true);
    // The user may not customise this tab.
    setProperty("disableCustomRibbon", true);
}

bool KRbAppRecommendTabCommand::isTriggerable() const
{
    return true;
}

void KRbAppRecommendTabCommand::update()
{
    setVisible(m_showTab);
}

void KRbAppRecommendTabCommand::onTriggered() { }

void KRbAppRecommendTabCommand::setShowTab(bool show)
{
    m_showTab = show;
    update();
}

bool KRbAppRecommendTabCommand::isShowTab() const
{
    return m_showTab;
}

void KRbAppRecommendTabCommand::closeTab()
{
    m_showTab = false;
    update();
    // Sent once the flag and the visibility are off, so a directly connected slot already sees the
    // tab as closed.
    emit sigClose();

    QVariantMap values;
    values.insert(QStringLiteral("appRecommendRibbonActivated"), QVariant(false));
    KxApplication *app = KxApplication::instance();
    if (KxAppCenterDelegate *delegate = app ? app->getAppCenterDelegate() : nullptr)
        delegate->notifyAppCenterAction(QStringLiteral("appRecommendStatus"), values);
}

void KRbAppRecommendTabCommand::retranslateText()
{
    setText(tr("Efficiency Ribbon"));
}
