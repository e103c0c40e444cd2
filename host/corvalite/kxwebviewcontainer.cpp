/*
 * Holds at most one engine view and stands in for it while there is none. An API or bridge objects
 * given early are remembered and handed over when createBrowser() makes the view, before its first
 * load; later ones are also passed on directly. The view's signals are relayed as the container's
 * own.
 */
#include "corvalite/kxwebviewcontainer.h"

#include "kxwebbackendloader.h"

#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxwebbackend.h>
#include <corvalite/kxwebbackendview.h>

#include <QMetaObject>
#include <QVBoxLayout>

KxWebViewContainer::KxWebViewContainer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

KxWebViewContainer::~KxWebViewContainer() = default;

bool KxWebViewContainer::isAvailable() const
{
    return m_view != nullptr;
}

void KxWebViewContainer::createBrowser(const QUrl &url, int linkClickPolicy, int customHeaderPolicy,
                                       bool flag)
{
    if (!m_browserCreated) {
        // Set before the attempt, so a failed one is not repeated here, and the policies and flag
        // of later calls have no effect.
        m_browserCreated = true;
        if (KxWebBackend *backend = KxWebBackendLoader::backend()) {
            m_view = backend->createView(this, linkClickPolicy, customHeaderPolicy, flag);
            if (m_view) {
                layout()->addWidget(m_view);
                connect(m_view, &KxWebBackendView::loadFinished, this,
                        &KxWebViewContainer::loadFinished);
                connect(m_view, &KxWebBackendView::loadFinishedWithCode, this,
                        &KxWebViewContainer::loadFinishedWithCode);
                connect(m_view, &KxWebBackendView::closeRequested, this,
                        &KxWebViewContainer::closeRequested);
                // Must precede the load below, since the view exposes the API only to pages loaded
                // afterwards.
                if (m_jsApi)
                    m_view->setJsApi(m_jsApi);
                for (QObject *object : qAsConst(m_bridgeObjects)) {
                    // Entries are guarded pointers: an object destroyed since it was added reads
                    // as null and is skipped.
                    if (object)
                        m_view->addBridgeObject(object);
                }
            }
        }
    }
    // Outside the one-time block, so a second call with an address navigates the existing view.
    // Without a view, an address leads to loadFinished(false), while an empty one emits nothing.
    if (!url.isEmpty())
        loadURL(url);
}

void KxWebViewContainer::loadURL(const QUrl &url)
{
    if (!m_view) {
        failLoad();
        return;
    }
    m_view->load(url);
}

QUrl KxWebViewContainer::getMainFrameNavigateUrl() const
{
    return m_view ? m_view->mainFrameUrl() : QUrl();
}

bool KxWebViewContainer::isLoading() const
{
    return m_view && m_view->isLoading();
}

void KxWebViewContainer::setJsApi(KxCommonJsApi *api)
{
    // Kept even when a view exists, so jsApi() can answer; it turns null once the API object is
    // destroyed.
    m_jsApi = api;
    if (m_view)
        m_view->setJsApi(api);
}

KxCommonJsApi *KxWebViewContainer::jsApi() const
{
    return m_jsApi.data();
}

void KxWebViewContainer::addBridgeObject(QObject *object)
{
    if (!object)
        return;
    m_bridgeObjects.append(object);
    if (m_view)
        m_view->addBridgeObject(object);
}

KxWebBackendView *KxWebViewContainer::view() const
{
    return m_view;
}

void KxWebViewContainer::failLoad()
{
    // Queued, as a real load would finish, so callers connected after the call still hear it.
    QMetaObject::invokeMethod(
        this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
}
