/*
 * Plays the suite around the add-in: it sets up the services, opens windows and documents, and
 * hands over the recommendation records. setup() has to run first, because it makes the delegate,
 * the content service and the app manager that later calls use. A record has its placeholders
 * replaced, is attached to its document and is then reported by detectRecommendation(), at once or
 * when the content service is ready. Documents are looked up by id in m_documents, and messages
 * reach the windows' status bars through the statusMessage signal.
 */
#include "kdemohost.h"

#include "kdemoaccount.h"
#include "kdemoexplainer.h"
#include "kdemohostfacts.h"
#include "kdemohostmenus.h"
#include "kdemohosttabs.h"
#include "kdemologging.h"
#include "kdemorecordwatcher.h"
#include "kdemoscenario.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corva/kappskin.h>
#include <corva/krbapprecommendinfo.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/klitepellumcoremgr.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kxloggerlite.h>

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QStatusBar>
#include <QTimer>

namespace {
const QString kLogModule = QStringLiteral("demohost");

// Rebuilds only what holds the placeholder: copying every object of a record of thousands of
// entries cost more than the add-in's own parse of it.
QJsonValue substituteValue(const QJsonValue &value, const QString &placeholder, const QString &url,
                           bool *changed)
{
    if (value.isString()) {
        const QString text = value.toString();
        // *changed is only ever set to true, never reset, so each caller has to start it as false.
        if (!text.contains(placeholder))
            return value;
        *changed = true;
        // Replaces every occurrence: with X as the url, "${pictureServer}/a.png" becomes
        // "X/a.png".
        return QString(text).replace(placeholder, url);
    }
    // Read through const access: a non-const look at a shared array or object copies it.
    if (value.isArray()) {
        const QJsonArray in = value.toArray();
        QJsonArray out;
        bool anyChanged = false;
        for (int i = 0; i < in.size(); ++i) {
            bool itemChanged = false;
            const QJsonValue item = substituteValue(in.at(i), placeholder, url, &itemChanged);
            // The first changed item makes out a copy of the whole array, and later changes go
            // into that copy. In ["a", "${pictureServer}/b", "c"] the copy is made at index 1, and
            // "a" and "c" come along with it.
            if (itemChanged && !anyChanged) {
                out = in;
                anyChanged = true;
            }
            if (itemChanged)
                out.replace(i, item);
        }
        if (!anyChanged)
            return value;
        *changed = true;
        return out;
    }
    if (value.isObject()) {
        const QJsonObject in = value.toObject();
        QJsonObject out;
        bool anyChanged = false;
        // The same scheme as for arrays. The loop walks in while insert() works on out, so the
        // iterators stay valid.
        for (auto it = in.constBegin(); it != in.constEnd(); ++it) {
            bool itemChanged = false;
            const QJsonValue item = substituteValue(it.value(), placeholder, url, &itemChanged);
            if (itemChanged && !anyChanged) {
                out = in;
                anyChanged = true;
            }
            if (itemChanged)
                out.insert(it.key(), item);
        }
        if (!anyChanged)
            return value;
        *changed = true;
        return out;
    }
    // Numbers, booleans and null hold no text to replace.
    return value;
}
} // namespace

QString KDemoHost::pictureServerPlaceholder()
{
    return QStringLiteral("${pictureServer}");
}

// The menus are made here and not in setup(), so setExamplesDir() can be called before setup().
KDemoHost::KDemoHost(KxApplication *app, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_menus(new KDemoHostMenus(app, this))
{ }

KDemoHost::~KDemoHost() = default;

// Only records substituted after this call get the new address; those already given to the
// delegate keep the old one.
void KDemoHost::setPictureServerUrl(const QString &url)
{
    m_pictureServerUrl = url;
}

void KDemoHost::setExamplesDir(const QString &dir)
{
    m_menus->setExamplesDir(dir);
}

void KDemoHost::setup(const KDemoScenario &scenario, const KDemoOptions &options,
                      const QString &pictureServerUrl)
{
    m_pictureServerUrl = pictureServerUrl;
    m_app->installDefaultServices();
    // Nothing the scenario does may open a browser or start a program outside the host.
    m_app->setUrlOpeningEnabled(false);
    connect(m_app, &KCoreApplication::urlOpenRequested, this, [this](const QString &url) {
        showStatus(QStringLiteral("Open address: %1").arg(url));
    });

    KDemoHostFacts::apply(m_app, scenario, options);

    m_delegate = new KxAppCenterDelegate(m_app);
    m_app->setAppCenterDelegate(m_delegate);
    // A QVariantMap is walked in key order, so the values a=1 and b=2 of an action "x" read "App
    // center action x (a=1, b=2)" whatever order they were set in.
    connect(m_delegate, &KxAppCenterDelegate::appCenterActionNotified, this,
            [this](const QString &name, const QVariantMap &values) {
                QStringList parts;
                for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                    parts << it.key() + QLatin1Char('=') + it.value().toString();
                showStatus(QStringLiteral("App center action %1 (%2)")
                               .arg(name, parts.join(QStringLiteral(", "))));
            });

    m_contentService = new pellum::KLitePellumCoreMgr(m_app);
    // This comes before the connection below, so a service that is ready from the start does not
    // trigger reportPendingDetections(); nothing can be pending yet.
    if (scenario.contentServiceReady())
        m_contentService->setPellumCoreInited(true);
    // Queued, so that the add-in hears the content service first and the record after it.
    connect(m_contentService, &pellum::KLitePellumCoreMgr::sigPellumCoreInited, this,
            &KDemoHost::reportPendingDetections, Qt::QueuedConnection);

    m_appMgr = new KAppMgr(m_app);
    m_appMgr->loadCatalog(scenario.apps());
    if (KAppRunner *runner = m_appMgr->getAppRunner()) {
        connect(runner, &KAppRunner::appLaunched, this,
                [this](const QString &appId, const QString &source, int, const QVariantMap &) {
                    onAppLaunched(appId, source);
                });
    }
    // The suite's catalog arrives from its service some time after start; so does ours, so
    // the add-in really sees loadFinished() after it has loaded.
    QTimer::singleShot(scenario.appsLoadDelayMs(), this, [this] {
        // The context object keeps this from running after the host is gone, but the manager is an
        // object of its own and is tested separately.
        if (!m_appMgr)
            return;
        // The manager is marked as loaded before catalogLoaded() goes out, so a receiver that asks
        // isCatalogLoaded() gets the new state.
        m_appMgr->setLoaded();
        KxLoggerLite::writeInfo(kLogModule,
                                QStringLiteral("KDemoHost::setup, app catalog loaded, apps:%1.")
                                    .arg(m_appMgr->apps().size()));
        emit catalogLoaded();
    });
}

bool KDemoHost::isCatalogLoaded() const
{
    return m_appMgr && m_appMgr->isLoaded();
}

KxAppCenterDelegate *KDemoHost::delegate() const
{
    return m_delegate;
}

pellum::KLitePellumCoreMgr *KDemoHost::contentService() const
{
    return m_contentService;
}

KAppMgr *KDemoHost::appManager() const
{
    return m_appMgr;
}

QJsonObject KDemoHost::substitute(const QJsonObject &record) const
{
    // The flag serves the recursion; here the result is returned whether or not anything was
    // replaced.
    bool changed = false;
    return substituteValue(record, pictureServerPlaceholder(), m_pictureServerUrl, &changed)
        .toObject();
}

KxMainWindow *KDemoHost::openWindow()
{
    KxMainWindow *window = m_app->createMainWindow();
    // A count taken after this window was made, not a lasting id; it is used for the title and the
    // log only.
    const int number = m_app->getMainWindows().size();
    window->setWindowTitle(QStringLiteral("%1 - demo host (window %2)")
                               .arg(QCoreApplication::applicationName())
                               .arg(number));
    window->resize(1280, 560);
    // A closed window is gone, with the add-in's commands in it, as in the suite.
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_menus->install(window);
    KDemoHostTabs::install(window, this, [this](const QString &id) {
        KxLoggerLite::writeInfo(
            kLogModule, QStringLiteral("KDemoHost, host command triggered, id:%1.").arg(id));
        showStatus(QStringLiteral("Host command %1").arg(id));
    });
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    // The window is the context object, so the connection ends when closing deletes the window.
    // Without that the lambda would use a dangling pointer on the next message.
    connect(this, &KDemoHost::statusMessage, window,
            [window](const QString &text) { window->statusBar()->showMessage(text); });
    window->show();
    KxLoggerLite::writeInfo(kLogModule,
                            QStringLiteral("KDemoHost::openWindow, window:%1.").arg(number));
    return window;
}

void KDemoHost::watchRecord(const QString &path)
{
    // An author following a record reads why entries were dropped.
    KDemoExplainer::askForExplanations();
    // The watcher and its connections are made once and reused for later paths; connecting again
    // on each call would apply every record several times.
    if (!m_recordWatcher) {
        m_recordWatcher = new KDemoRecordWatcher(this);
        connect(m_recordWatcher, &KDemoRecordWatcher::recordRead, this,
                &KDemoHost::applyWatchedRecord);
        connect(m_recordWatcher, &KDemoRecordWatcher::recordRejected, this,
                [this](const QString &problem) {
                    showStatus(QStringLiteral("%1 (the last tab stays)").arg(problem));
                });
        connect(m_recordWatcher, &KDemoRecordWatcher::watchStopped, this,
                [this](const QString &reason) {
                    showStatus(QStringLiteral("Stopped watching: %1").arg(reason));
                });
    }
    QString error;
    // Called after the connections are made, so a record read during the call already finds its
    // receiver.
    if (!m_recordWatcher->watch(path, &error)) {
        qCWarning(lcDemoHost).noquote() << error;
        showStatus(error);
    }
}

KDemoRecordWatcher *KDemoHost::recordWatcher() const
{
    return m_recordWatcher;
}

void KDemoHost::applyWatchedRecord(const QJsonObject &record)
{
    // All watched records share this id, so following another file updates the same document
    // instead of opening a second one.
    const QString id = QStringLiteral("watched");
    const QString path = m_recordWatcher->path();
    IKDocument *document = m_documents.value(id);
    if (!document) {
        // The title is the file name without its last suffix: "tab.v2.json" gives "tab.v2".
        // openDocument() also attaches the record, so this branch has no call of its own for that.
        document = openDocument(id, QFileInfo(path).completeBaseName(), record);
        if (!document) {
            showStatus(QStringLiteral("%1: no window to show the record in").arg(path));
            return;
        }
    } else {
        if (m_delegate)
            m_delegate->setRecRibbonInfo(document,
                                         KRbAppRecommendInfo::fromJson(substitute(record)));
        // The tab follows the active document; the author is looking at the watched one.
        m_app->activateDocument(document);
    }
    // Comes after the record is attached in both branches, because detectRecommendation() refuses
    // a document that has none.
    detectRecommendation(id);
    showStatus(QStringLiteral("Tab rebuilt from %1").arg(path));
}

IKDocument *KDemoHost::openDocument(const QString &id, const QString &title,
                                    const QJsonObject &record)
{
    KxMainWindow *window = m_app->currentMainWindow();
    const QString shownTitle = title.isEmpty() ? id : title;
    IKDocument *document = m_app->openDocument(
        id, shownTitle, QStringLiteral("Example document \"%1\".").arg(shownTitle), window);
    if (!document)
        return nullptr;
    // An id that is used again now leads to the new document; the earlier one can no longer be
    // reached by id.
    m_documents.insert(id, document);
    // The record is only attached here. It is not reported until detectRecommendation() is called
    // with the same id.
    if (m_delegate)
        m_delegate->setRecRibbonInfo(document, KRbAppRecommendInfo::fromJson(substitute(record)));
    KxLoggerLite::writeInfo(kLogModule, QStringLiteral("KDemoHost::openDocument, id:%1.").arg(id));
    return document;
}

bool KDemoHost::activateDocument(const QString &id)
{
    // An unknown id gives a null document, and so false.
    IKDocument *document = m_documents.value(id);
    return document && m_app->activateDocument(document);
}

// False means there was nothing to report: an unknown id, no delegate or no record for the
// document. While the content service is not ready the request is queued and the result is true,
// so true does not mean that the add-in has heard of it yet.
bool KDemoHost::detectRecommendation(const QString &id)
{
    IKDocument *document = m_documents.value(id);
    if (!document || !m_delegate || !m_delegate->hasRecRibbonInfo(document))
        return false;
    // The suite's recommendation service answers only once its content service runs.
    if (m_contentService && !m_contentService->isPellumCoreInited()) {
        // No check for duplicates: two requests for one document while waiting lead to two
        // reports.
        m_pendingDetections.append(document);
        KxLoggerLite::writeInfo(
            kLogModule,
            QStringLiteral(
                "KDemoHost::detectRecommendation, waiting for the content service, id:%1.")
                .arg(id));
        return true;
    }
    return m_delegate->reportRecRibbonDetected(document);
}

void KDemoHost::reportPendingDetections()
{
    // The list is copied and cleared before the loop, so a request queued while these are being
    // reported goes into the emptied list and does not disturb the iteration.
    const QList<QPointer<IKDocument>> pending = m_pendingDetections;
    m_pendingDetections.clear();
    for (const QPointer<IKDocument> &document : pending) {
        // The QPointer is null if the document was deleted while it waited; such a request is
        // dropped.
        if (document && m_delegate)
            m_delegate->reportRecRibbonDetected(document);
    }
}

// Waiting detections are not reported within this call: setup() connects the service's signal as
// queued, so they follow when the event loop runs.
void KDemoHost::setContentServiceReady()
{
    if (m_contentService)
        m_contentService->setPellumCoreInited(true);
}

void KDemoHost::setRecommendStatus(bool enabled)
{
    if (m_delegate)
        m_delegate->setAppRecommendStatus(enabled);
}

// The use is not recorded here but in onAppLaunched(), on the runner's signal, so launches that
// others make through the same runner are recorded too. False without a runner, otherwise the
// runner's own answer.
bool KDemoHost::launchApp(const QString &appId)
{
    KAppRunner *runner = m_appMgr ? m_appMgr->getAppRunner() : nullptr;
    if (!runner)
        return false;
    QSharedPointer<KAppContext> context(new KAppContext);
    context->setSource(QStringLiteral("demohost"));
    context->setMainWindow(m_app->currentMainWindow());
    return runner->runApp(appId, context);
}

void KDemoHost::onAppLaunched(const QString &appId, const QString &source)
{
    recordAppUse(appId);
    // An app that the catalog does not hold is shown by its id: "x" then reads "Launched x (x)".
    const KAppObj *app = m_appMgr ? m_appMgr->getApp(appId) : nullptr;
    showStatus(
        QStringLiteral("Launched %1 (%2) from %3").arg(app ? app->name() : appId, appId, source));
}

void KDemoHost::recordAppUse(const QString &appId)
{
    // The suite remembers when each app was used last, per signed-in user; the add-in reads
    // these records for its recently-used group.
    QString group = QStringLiteral("kappcenter/apprecord");
    KCurrentUser *user = m_app->currentUser();
    // A signed-in user with the id "42" gets "kappcenter/apprecord/42", and with nobody signed in
    // it is "kappcenter/apprecord/default". A signed-in user with an empty id uses the group
    // without a suffix.
    if (user && user->isSignedIn()) {
        if (!user->userID().isEmpty())
            group += QLatin1Char('/') + user->userID();
    } else {
        group += QStringLiteral("/default");
    }
    KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup(group);
    // The app id is the key, so each launch overwrites the time of the one before and only the
    // last use is kept.
    settings.setValue(appId, QDateTime::currentDateTime());
    settings.endGroup();
}

void KDemoHost::signIn(const QJsonObject &args)
{
    showStatus(QStringLiteral("Signed in as %1").arg(KDemoAccount::signIn(m_app, args)));
}

void KDemoHost::signOut()
{
    KDemoAccount::signOut(m_app);
    showStatus(QStringLiteral("Signed out"));
}

void KDemoHost::setDarkSkin(bool dark)
{
    if (m_app->skin())
        m_app->skin()->setDarkSkin(dark);
}

// The text is not stored: a window opened later starts with "Ready" and not with the last message.
void KDemoHost::showStatus(const QString &text)
{
    emit statusMessage(text);
}
