/*
 * Builds the address of the recommendation page and runs the dialog that shows it. The host comes
 * from the plugin settings if it passes isWebOrigin, else from the built-in default. centerAddress
 * adds path, skin and application name, and open hands the result to the dialog and blocks until
 * it closes.
 */
#include "center/vezuzedorudedcenteropener.h"

#include "base/vezuzedorudedlog.h"
#include "center/vezuzedorudedcenterdlg.h"
#include "look/kaddinlook.h"

#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kpluginssettings.h>

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace {

// Accepts http or https with a host, an optional port and at most a single "/" as path; user info,
// a deeper path, a query or a fragment rules the address out.
bool isWebOrigin(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && (url.path().isEmpty() || url.path() == QLatin1String("/")) && !url.hasQuery()
        && !url.hasFragment() && url.userInfo().isEmpty();
}

} // namespace

QString VEzuZedorudedCenterOpener::workbenchHostSettingKey()
{
    return QStringLiteral("vezuzedoruded/workbenchWebHost");
}

QString VEzuZedorudedCenterOpener::defaultWorkbenchHost()
{
    return QStringLiteral("https://workbench.corva-office.com");
}

QString VEzuZedorudedCenterOpener::workbenchHost()
{
    const QString configured = KPluginsSettings().value(workbenchHostSettingKey()).toString();
    if (configured.isEmpty())
        return defaultWorkbenchHost();
    // Only a bare web origin is taken: the page path and its fragment are ours to add.
    const QUrl url(configured, QUrl::StrictMode);
    // Removing the path drops a trailing "/", which would otherwise double with the one
    // centerAddress puts before "workbench".
    if (isWebOrigin(url))
        return url.adjusted(QUrl::RemovePath).toString();
    vezuzedoruded::logInfo(QStringLiteral("VEzuZedorudedCenterOpener::workbenchHost, "
                                          "unusable workbench host:%1.")
                               .arg(configured));
    return defaultWorkbenchHost();
}

QString VEzuZedorudedCenterOpener::centerAddress()
{
    const QString theme = KAddinLook::isDarkSkin() ? QStringLiteral("theme=dark&") : QString();
    // For "vexa" this ends in "#/recommend?theme=dark&from=vexa" in the dark skin, else in
    // "#/recommend?from=vexa". The parameters are part of the fragment, which a browser does not
    // send to the server.
    return workbenchHost()
        + QStringLiteral("/workbench/right_window#/recommend?%1from=%2")
              .arg(theme, QCoreApplication::applicationName());
}

void VEzuZedorudedCenterOpener::open(const QJsonObject &effectiveApps,
                                     const std::function<void(const QString &appId)> &appTriggered)
{
    KxApplication *app = KxApplication::instance();
    QWidget *parent = app ? app->currentMainWindow() : nullptr;
    // On the heap and guarded: a main window closed while the dialog runs deletes it with its
    // other children.
    QPointer<VEzuZedorudedCenterDlg> dialog
        = new VEzuZedorudedCenterDlg(parent, effectiveApps, centerAddress());
    // Capturing the callback by reference holds because exec() blocks within this function and the
    // connection ends with the dialog.
    if (appTriggered)
        QObject::connect(dialog, &VEzuZedorudedCenterDlg::appTriggered, dialog,
                         [&appTriggered](const QString &appId) { appTriggered(appId); });
    dialog->exec();
    // The pointer is null if the parent already deleted the dialog, and deleting null does
    // nothing.
    delete dialog;
}
