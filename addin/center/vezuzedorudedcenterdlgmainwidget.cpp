/*
 * Shows a remote start page in the web view and turns to an installed local copy when a load fails
 * or the start page answers 404. Load results arrive in the two onURLLoaded slots: a good load
 * switches the dialog to its web page, a bad one goes through loadLocalPage and onPageReady.
 * m_usesLocalPage makes the turn a one-time step. The script API is created on first demand, and
 * its signals are passed on from here.
 */
#include "center/vezuzedorudedcenterdlgmainwidget.h"

#include "base/vezuzedorudedlog.h"
#include "base/vezuzedorudedutils.h"
#include "center/vezuzedorudedcenterapi.h"
#include "center/vezuzedorudedcenterdlg.h"

#include <corvalite/kxwebviewcontainer.h>

#include <QDir>
#include <QFileInfo>
#include <QStackedLayout>

namespace {

// An anchor of a page is the same document.
bool sameDocument(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

} // namespace

VEzuZedorudedCenterDlgMainWidget::VEzuZedorudedCenterDlgMainWidget(QWidget *parent)
    : KxCommonWebWidget(parent)
{ }

VEzuZedorudedCenterDlgMainWidget::~VEzuZedorudedCenterDlgMainWidget() = default;

QString VEzuZedorudedCenterDlgMainWidget::localPagePath()
{
    return QFileInfo(vezuzedoruded::moduleDirPath()
                     + QStringLiteral("/mui/default/html/index.html"))
        .absoluteFilePath();
}

// A remote address ending in "#/recommend?from=vexa" gives index.html with that same ending, so
// the local page receives the same parameters. Reading the parts fully encoded keeps their percent
// escapes.
QUrl VEzuZedorudedCenterDlgMainWidget::localPageUrl(const QUrl &remoteUrl)
{
    QUrl url = QUrl::fromLocalFile(localPagePath());
    url.setQuery(remoteUrl.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    url.setFragment(remoteUrl.fragment(QUrl::FullyEncoded), QUrl::TolerantMode);
    return url;
}

VEzuZedorudedCenterApi *VEzuZedorudedCenterDlgMainWidget::centerApi() const
{
    return m_api;
}

bool VEzuZedorudedCenterDlgMainWidget::isStartDocument(const QUrl &url) const
{
    return sameDocument(url, startUrl());
}

bool VEzuZedorudedCenterDlgMainWidget::usesLocalPage() const
{
    return m_usesLocalPage;
}

// The API is created once, while the user cookie is refreshed on every call. The dialog is taken
// from the parent at the first call; with a parent of another type the API has none and answers
// the recent-app request with an error.
KxCommonJsApi *VEzuZedorudedCenterDlgMainWidget::jsApi()
{
    if (!m_api) {
        m_api = new VEzuZedorudedCenterApi(
            webViewContainer(), qobject_cast<VEzuZedorudedCenterDlg *>(parentWidget()), this);
        // Only the workbench and our own page may call: a page navigated elsewhere must not
        // run apps.
        m_api->addTrustedOrigin(startUrl());
        m_api->addTrustedOrigin(localPageUrl(startUrl()));
        connect(m_api, &VEzuZedorudedCenterApi::windowSizeChange, this,
                &VEzuZedorudedCenterDlgMainWidget::windowSizeChange);
        connect(m_api, &VEzuZedorudedCenterApi::pageReady, this,
                &VEzuZedorudedCenterDlgMainWidget::onPageReady);
        connect(m_api, &VEzuZedorudedCenterApi::appTriggered, this,
                &VEzuZedorudedCenterDlgMainWidget::appTriggered);
    }
    updateUserInfoCookie();
    return m_api;
}

QObject *VEzuZedorudedCenterDlgMainWidget::extraWebObject()
{
    return nullptr;
}

void VEzuZedorudedCenterDlgMainWidget::initWebView()
{
    KxCommonWebWidget::initWebView();
    KxWebViewContainer *container = webViewContainer();
    if (!container)
        return;
    // The base class runs first, then this widget's connections to both signals are cut so that
    // only the handlers below react. Cutting after connecting would remove those too.
    disconnect(container, &KxWebViewContainer::loadFinished, this, nullptr);
    disconnect(container, &KxWebViewContainer::loadFinishedWithCode, this, nullptr);
    connect(container, &KxWebViewContainer::loadFinished, this,
            &VEzuZedorudedCenterDlgMainWidget::onURLLoadedFinished);
    connect(container, &KxWebViewContainer::loadFinishedWithCode, this,
            &VEzuZedorudedCenterDlgMainWidget::onURLLoadedFinishedWithCode);
}

void VEzuZedorudedCenterDlgMainWidget::createBrowser()
{
    if (KxWebViewContainer *container = webViewContainer())
        container->createBrowser(QUrl(), 0, 1, false);
}

// A failure leaves the dialog's stack alone; it moves to the web page only when a load succeeds,
// which may be that of the local copy.
void VEzuZedorudedCenterDlgMainWidget::onURLLoadedFinished(bool bOk)
{
    if (!bOk && webViewContainer()) {
        loadLocalPage();
        onPageReady();
    }
    if (bOk) {
        if (auto *dialog = qobject_cast<VEzuZedorudedCenterDlg *>(parentWidget()))
            dialog->stack()->setCurrentIndex(VEzuZedorudedCenterDlg::WebPage);
    }
}

void VEzuZedorudedCenterDlgMainWidget::onURLLoadedFinishedWithCode(const QUrl &url, int code)
{
    if (!webViewContainer())
        return;
    // A 404 for another document does not trigger the fallback.
    if (code == 404 && isStartDocument(url)) {
        loadLocalPage();
        onPageReady();
    }
}

void VEzuZedorudedCenterDlgMainWidget::onPageReady()
{
    updateUserInfoCookie();
    if (innerStack()->count() > 1)
        innerStack()->setCurrentIndex(innerStack()->count() - 1);
    drawingFinish();
}

void VEzuZedorudedCenterDlgMainWidget::loadLocalPage()
{
    // Once only: when the local page fails as well, the waiting page stays up with its close
    // button instead of the view trying the same page for ever.
    if (m_usesLocalPage)
        return;
    // Set before the file check, so a missing local page is logged once and not tried again.
    m_usesLocalPage = true;
    const QString path = localPagePath();
    if (!QFileInfo(path).isFile()) {
        vezuzedoruded::logInfo(QStringLiteral("VEzuZedorudedCenterDlgMainWidget::"
                                              "onURLLoadedFinished, local page missing:%1.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Both callers have checked the container for null. The address currently shown is preferred
    // to the start address, as its query or fragment may differ by now.
    QUrl remote = webViewContainer()->getMainFrameNavigateUrl();
    if (remote.isEmpty())
        remote = startUrl();
    webViewContainer()->loadURL(localPageUrl(remote));
}
