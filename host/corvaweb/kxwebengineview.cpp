#include "kxwebengineview.h"

#include "kxhttpstatusprobe.h"
#include "kxwebenginepage.h"
#include "kxwebheaderinterceptor.h"
#include "kxwebhostbridge.h"

#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxloggerlite.h>

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

const QString KxWebEngineView::kBridgeName = QStringLiteral("corvaHost");

KxWebEngineView::KxWebEngineView(QWebEngineProfile *profile, KxHttpStatusProbe *probe,
                                 QWidget *parent, int linkClickPolicy, int customHeaderPolicy,
                                 bool transparent)
    : KxWebBackendView(parent)
    , m_view(new QWebEngineView(this))
    , m_page(new KxWebEnginePage(profile, linkClickPolicy, m_view))
    , m_channel(new QWebChannel(this))
    , m_bridge(new KxWebHostBridge(this))
    , m_probe(probe)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    if (transparent)
        m_page->setBackgroundColor(Qt::transparent);
    // The engine reports a failed load only once its own error page has been rendered, which in
    // a renderer that has shown nothing yet is most of what the failure costs. The containers
    // answer a failed load themselves (a waiting page, a fallback page); without the error page
    // the document before the failed navigation stays, and m_failedUrl names the failed one.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    if (customHeaderPolicy == 1)
        m_page->setUrlRequestInterceptor(new KxWebHeaderInterceptor(m_page));
    m_channel->registerObject(kBridgeName, m_bridge);
    m_page->setWebChannel(m_channel);
    injectChannelScript();
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        ++m_generation;
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this] { m_failedUrl.clear(); });
    connect(m_page, &QWebEnginePage::loadFinished, this, &KxWebEngineView::onPageLoadFinished);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &KxWebBackendView::closeRequested);
}

KxWebEngineView::~KxWebEngineView()
{
    // The page must go before the view it is shown in.
    m_view->setPage(nullptr);
    // Deleting the page takes it out of m_view's children, so it is not deleted a second time
    // there.
    delete m_page;
}

void KxWebEngineView::load(const QUrl &url)
{
    m_pendingUrl = url;
    m_loading = true;
    // One load can raise the count here and again at loadStarted; that is harmless, as generations
    // are only compared for equality.
    ++m_generation;
    m_page->load(url);
}

bool KxWebEngineView::isLoading() const
{
    return m_loading;
}

QUrl KxWebEngineView::mainFrameUrl() const
{
    return m_failedUrl.isEmpty() ? m_page->url() : m_failedUrl;
}

QUrl KxWebEngineView::documentUrl() const
{
    return m_page->url();
}

void KxWebEngineView::setJsApi(KxCommonJsApi *api)
{
    m_bridge->setJsApi(api);
    if (!api)
        return;
    if (QObject *extra = api->bridgeExtraObject())
        addBridgeObject(extra);
}

void KxWebEngineView::addBridgeObject(QObject *object)
{
    const QString name = object->objectName();
    // The object name is the key under which the page finds the object, and kBridgeName is taken
    // by the host bridge.
    if (name.isEmpty() || name == kBridgeName) {
        KxLoggerLite::writeInfo(QStringLiteral("corvaweb"),
                                QStringLiteral("bridge object without a usable name ignored"));
        return;
    }
    m_channel->registerObject(name, object);
}

void KxWebEngineView::runJavaScript(const QString &script)
{
    m_page->runJavaScript(script);
}

void KxWebEngineView::evaluateJavaScript(const QString &script,
                                         const std::function<void(const QVariant &)> &done)
{
    m_page->runJavaScript(script, done);
}

void KxWebEngineView::injectChannelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        KxLoggerLite::writeInfo(QStringLiteral("corvaweb"),
                                QStringLiteral("qwebchannel.js missing from Qt's resources"));
        return;
    }
    QWebEngineScript script;
    script.setName(QStringLiteral("corva-qwebchannel"));
    script.setSourceCode(QString::fromUtf8(file.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The page's own scripts run in the main world; in another world they would not see
    // QWebChannel.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    m_page->scripts().insert(script);
}

void KxWebEngineView::onPageLoadFinished(bool ok)
{
    if (ok) {
        m_failedUrl.clear();
    } else {
        const QUrl failed = m_page->navigationUrl();
        m_failedUrl = failed.isEmpty() ? m_pendingUrl : failed;
    }
    // For a navigation of the page itself the engine's requested address can still be the one
    // the view was first given, so the address that was reached is taken instead.
    const QUrl url = m_pendingUrl.isEmpty() ? mainFrameUrl() : m_pendingUrl;
    m_pendingUrl.clear();
    const QString scheme = url.scheme().toLower();
    const bool http = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!http || !m_probe) {
        m_loading = false;
        emit loadFinished(ok);
        if (url.isLocalFile())
            emit loadFinishedWithCode(url, QFileInfo(url.toLocalFile()).isFile() ? 200 : 404);
        return;
    }
    if (ok) {
        m_loading = false;
        emit loadFinished(true);
    }
    const quint64 generation = m_generation;
    m_probe->probe(url, this, [this, url, ok, generation](int code) {
        if (!ok) {
            // The engine fails every load that answers an HTTP error status, page or not; here
            // a load fails when no server answered, or when a newer load replaced it.
            const bool current = generation == m_generation;
            if (current)
                m_loading = false;
            emit loadFinished(current && code != 0);
        }
        emit loadFinishedWithCode(url, code);
    });
}
