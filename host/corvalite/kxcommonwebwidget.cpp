/*
 * Shows a web page in a stacked layout, with an optional waiting page in front until the page has
 * loaded. init() drives everything: it stores the address, builds the waiting page, sets up the
 * container with its API and bridge object, creates the browser and then starts the load. A
 * successful load brings the container forward; a failed one leaves the stack as it was.
 */
#include "corvalite/kxcommonwebwidget.h"

#include <corvalite/klitewaitingwidget.h>
#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxwebviewcontainer.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

KxCommonWebWidget::KxCommonWebWidget(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
}

KxCommonWebWidget::~KxCommonWebWidget() = default;

void KxCommonWebWidget::init(const QString &address, const QString &name, bool transparent,
                             int flags)
{
    // Must be set before initWebView(), which registers this address as a trusted origin.
    m_startUrl = QUrl(address, QUrl::TolerantMode);
    m_transparent = transparent;
    setObjectName(name);
    // Built at most once. A further init() keeps the existing page and does not bring it to the
    // front again.
    if (!(flags & NoWaitingPage) && !m_waitingPage) {
        m_waitingPage = new QWidget(this);
        m_waitingPage->setObjectName(QStringLiteral("KxCommonWebWidgetWaitingPage"));
        auto *pageLayout = new QVBoxLayout(m_waitingPage);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto *top = new QHBoxLayout;
        top->addStretch();
        auto *close = new QPushButton(QStringLiteral("\u00d7"), m_waitingPage);
        close->setObjectName(QStringLiteral("KxCommonWebWidgetWaitingClose"));
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, &KxCommonWebWidget::waittingClose);
        top->addWidget(close);
        pageLayout->addLayout(top);
        pageLayout->addStretch();
        pageLayout->addWidget(new KLiteWaitingWidget(m_waitingPage), 0, Qt::AlignHCenter);
        pageLayout->addStretch();
        // Made current explicitly, because a container from an earlier init() without a waiting
        // page may already be showing.
        m_stack->insertWidget(0, m_waitingPage);
        m_stack->setCurrentWidget(m_waitingPage);
    }
    initWebView();
    createBrowser();
    if (m_container)
        m_container->loadURL(m_startUrl);
}

KxWebViewContainer *KxCommonWebWidget::webViewContainer() const
{
    return m_container;
}

QUrl KxCommonWebWidget::startUrl() const
{
    return m_startUrl;
}

QStackedLayout *KxCommonWebWidget::innerStack() const
{
    return m_stack;
}

// With null, initWebView() skips the trusted origin, the close connection and setJsApi().
KxCommonJsApi *KxCommonWebWidget::jsApi()
{
    return nullptr;
}

QObject *KxCommonWebWidget::extraWebObject()
{
    return nullptr;
}

void KxCommonWebWidget::initWebView()
{
    // Container and connections are made once; repeating the connects would run the slots twice
    // for each signal.
    if (!m_container) {
        m_container = new KxWebViewContainer(this);
        m_stack->addWidget(m_container);
        // With a waiting page the container stays behind it until drawingFinish().
        if (!m_waitingPage)
            m_stack->setCurrentWidget(m_container);
        connect(m_container, &KxWebViewContainer::loadFinished, this,
                &KxCommonWebWidget::onBaseLoadFinished);
        connect(m_container, &KxWebViewContainer::loadFinishedWithCode, this,
                &KxCommonWebWidget::onBaseLoadFinishedWithCode);
        connect(m_container, &KxWebViewContainer::closeRequested, this,
                &KxCommonWebWidget::needClose);
    }
    if (KxCommonJsApi *api = jsApi()) {
        // The API trusts no caller until an address is added, so the start address goes in before
        // the container gets the API.
        api->addTrustedOrigin(m_startUrl);
        // This block runs on every init(), and the unique connection keeps one close request from
        // arriving twice.
        connect(api, &KxCommonJsApi::closeRequested, this, &KxCommonWebWidget::needClose,
                Qt::UniqueConnection);
        m_container->setJsApi(api);
    }
    if (QObject *extra = extraWebObject())
        m_container->addBridgeObject(extra);
}

void KxCommonWebWidget::createBrowser()
{
    // Starts with an empty address; init() loads the real one afterwards.
    if (m_container)
        m_container->createBrowser(QUrl(), 0, 0, m_transparent);
}

void KxCommonWebWidget::updateUserInfoCookie()
{
    // The pages of this host read the signed-in user through the API, not through cookies, so
    // there is no cookie to bring up to date.
}

void KxCommonWebWidget::drawingFinish()
{
    if (m_container)
        m_stack->setCurrentWidget(m_container);
}

bool KxCommonWebWidget::isTransparent() const
{
    return m_transparent;
}

// After a failed load the waiting page, if there is one, stays up with its close button.
void KxCommonWebWidget::onBaseLoadFinished(bool ok)
{
    if (ok)
        drawingFinish();
}

void KxCommonWebWidget::onBaseLoadFinishedWithCode(const QUrl &url, int code)
{
    Q_UNUSED(url)
    Q_UNUSED(code)
}
