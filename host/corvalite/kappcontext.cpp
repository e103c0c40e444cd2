/*
 * Stores launch settings as given, without checks or change signals.
 */
#include <corvalite/kappcontext.h>

KAppContext::KAppContext(QObject *parent)
    : QObject(parent)
{ }

int KAppContext::launchMode() const
{
    return m_launchMode;
}

void KAppContext::setLaunchMode(int mode)
{
    m_launchMode = mode;
}

QString KAppContext::source() const
{
    return m_source;
}

void KAppContext::setSource(const QString &source)
{
    m_source = source;
}

QWidget *KAppContext::mainWindow() const
{
    // Turns null by itself once the window is deleted, so callers must check it.
    return m_mainWindow;
}

void KAppContext::setMainWindow(QWidget *window)
{
    // The window is only watched; its ownership does not change.
    m_mainWindow = window;
}

QVariantMap KAppContext::params() const
{
    return m_params;
}

void KAppContext::setParams(const QVariantMap &params)
{
    m_params = params;
}
