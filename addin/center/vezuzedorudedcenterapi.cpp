/*
 * Serves the calls a web page makes into the host: listing recent apps, closing the dialog,
 * launching an app and asking for the skin. Answers go into the call's result object, and setError
 * gives failures a common form. The dialog is held by a QPointer and checked before it is used,
 * since it may be gone when a call arrives. The names in a launch request pass through
 * nameArgument, while appParams is handed on if it is a map.
 */
#include "center/vezuzedorudedcenterapi.h"

#include "center/vezuzedorudedcenterdlg.h"
#include "engagement/krbapprecommendrecentapps.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/jsonhelper.h>
#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kxwebviewjscontext.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVariantMap>

namespace {

// App ids and sources are short names; anything longer is not one, and is not handed on to
// the catalog, the log or the telemetry.
const int kMaxNameLength = 256;

// A missing key, another type or more than 256 characters gives an empty string. Long text is not
// cut, because a shortened id could name something else.
QString nameArgument(const QVariantMap &args, const QString &key)
{
    const QVariant value = args.value(key);
    if (value.userType() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    return text.size() <= kMaxNameLength ? text : QString();
}

// Where the page finds an app's icon named by the host: the skin's variant in the dark skin,
// else the icon itself, among the host's resources that exist; empty when none does, so that
// the page never asks for a picture that is not there.
QString iconAddress(const QString &icon, bool dark)
{
    // A colon or slash would make the value a path or address instead of a plain icon name.
    if (icon.isEmpty() || icon.contains(QLatin1Char(':')) || icon.contains(QLatin1Char('/')))
        return QString();
    QStringList names;
    if (dark)
        names.append(QStringLiteral("dark_") + icon);
    names.append(icon);
    for (const QString &name : qAsConst(names)) {
        const QStringList paths = KAppSkin::iconCandidates(name);
        for (const QString &path : paths) {
            // Only compiled-in Qt resources count: ":/icons/a.svg" becomes "qrc:/icons/a.svg",
            // while a candidate on disk is skipped.
            if (path.startsWith(QLatin1Char(':')) && QFileInfo::exists(path))
                return QStringLiteral("qrc") + path;
        }
    }
    return QString();
}

// Adds "iconUrl" to each record; the array is taken by value, so the caller's copy stays as it
// was.
QJsonArray withIconAddresses(QJsonArray records)
{
    KApplication *app = KApplication::instance();
    const bool dark = app && app->skin() && app->skin()->isDarkSkin();
    for (int i = 0; i < records.size(); ++i) {
        QJsonObject record = records.at(i).toObject();
        record.insert(QStringLiteral("iconUrl"),
                      iconAddress(record.value(QStringLiteral("icon")).toString(), dark));
        // toObject() returned a copy, so the changed record must be stored back.
        records[i] = record;
    }
    return records;
}

void setError(Json::Value &result, const char *message)
{
    result["result"] = "error";
    result["error_msg"] = message;
}

} // namespace

VEzuZedorudedCenterApi::VEzuZedorudedCenterApi(KxWebViewContainer *runner,
                                               VEzuZedorudedCenterDlg *dialog, QObject *parent)
    : KxCommonJsApi(runner, parent)
    , m_dialog(dialog)
{ }

VEzuZedorudedCenterApi::~VEzuZedorudedCenterApi() = default;

VEzuZedorudedCenterDlg *VEzuZedorudedCenterApi::dialog() const
{
    return m_dialog.data();
}

QString VEzuZedorudedCenterApi::defaultSource()
{
    return QStringLiteral("app_recommendRecently");
}

void VEzuZedorudedCenterApi::getRecentAppList(KxWebViewJSContext &context)
{
    if (!m_dialog) {
        setError(context.result(), "VEzuZedorudedCenterDlg is null");
        return;
    }
    context.result()["recentApp"] = JsonHelper::convertQJsonToJsonCpp(
        withIconAddresses(readRecentAppRecords(m_dialog->effectiveApps())));
}

void VEzuZedorudedCenterApi::closeDlg(KxWebViewJSContext &context)
{
    Q_UNUSED(context)
    if (m_dialog)
        m_dialog->close();
}

// An empty or unusable "appId" only sets "msg" and leaves the dialog open; past that check the
// dialog is closed on success and failure alike.
void VEzuZedorudedCenterApi::runApp(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString appId = nameArgument(args, QStringLiteral("appId"));
    if (appId.isEmpty()) {
        context.result()["msg"] = "empty appId";
        return;
    }
    QString src = nameArgument(args, QStringLiteral("src"));
    if (src.isEmpty())
        src = defaultSource();
    const QString action = nameArgument(args, QStringLiteral("action"));
    QVariantMap params;
    const QVariant appParams = args.value(QStringLiteral("appParams"));
    if (appParams.userType() == QMetaType::QVariantMap)
        params = appParams.toMap();
    // Inserted last, so "action" replaces an entry of the same name in appParams.
    if (!action.isEmpty())
        params.insert(QStringLiteral("action"), action);

    QSharedPointer<KAppContext> appContext(new KAppContext(nullptr));
    appContext->setLaunchMode(1);
    if (KxApplication *app = KxApplication::instance())
        appContext->setMainWindow(app->findRelativeMainWindowX(this));
    appContext->setSource(src);
    appContext->setParams(params);

    KAppMgr *mgr = KAppMgr::getInstance();
    if (!mgr) {
        setError(context.result(), "appmgr is null");
    } else if (KAppRunner *runner = mgr->getAppRunner()) {
        runner->runApp(appId, appContext, QSharedPointer<QObject>(), false);
        // "ok" means that the launch was handed to the runner; no outcome is read back from it.
        context.result()["result"] = "ok";
        // Emitted before the dialog is closed below, so directly connected listeners hear of the
        // launch first.
        Q_EMIT appTriggered(appId);
    } else {
        setError(context.result(), "appRunner is null");
    }
    if (m_dialog)
        m_dialog->close();
}

// "isDarkSkin" is set only when both the application and its skin exist; otherwise the page gets
// an error.
void VEzuZedorudedCenterApi::getThemeInfo(KxWebViewJSContext &context)
{
    KApplication *app = KApplication::instance();
    if (!app) {
        setError(context.result(), "kapp is null");
        return;
    }
    KAppSkin *skin = app->skin();
    if (!skin) {
        setError(context.result(), "skin is null");
        return;
    }
    context.result()["isDarkSkin"] = skin->isDarkSkin();
}

bool VEzuZedorudedCenterApi::handleUnknownCall(KxWebViewJSContext &context)
{
    Q_UNUSED(context)
    return false;
}

QObject *VEzuZedorudedCenterApi::extraBridgeObject()
{
    return nullptr;
}
