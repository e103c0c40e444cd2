#pragma once

#include <corvalite/kxcommonwebwidget.h>

#include <QString>
#include <QUrl>

class VEzuZedorudedCenterApi;

// The web widget of the recommendation center. When the workbench page cannot be loaded, or
// its start address answers 404, it loads the copy of the page installed beside the add-in,
// with the remote address's query and fragment.
class VEzuZedorudedCenterDlgMainWidget : public KxCommonWebWidget
{
    Q_OBJECT
public:
    explicit VEzuZedorudedCenterDlgMainWidget(QWidget *parent = nullptr);
    ~VEzuZedorudedCenterDlgMainWidget() override;

    // <add-in folder>/mui/default/html/index.html, absolute.
    static QString localPagePath();
    // The local page as a file address, with the query and fragment of remoteUrl.
    static QUrl localPageUrl(const QUrl &remoteUrl);

    VEzuZedorudedCenterApi *centerApi() const;
    // True once the widget has turned to the local copy of the page.
    bool usesLocalPage() const;

Q_SIGNALS:
    void appTriggered(QString appId);

protected Q_SLOTS:
    void onURLLoadedFinished(bool bOk);
    void onURLLoadedFinishedWithCode(const QUrl &url, int code);
    void onPageReady();

protected:
    KxCommonJsApi *jsApi() override;
    QObject *extraWebObject() override;
    void initWebView() override;
    void createBrowser() override;

private:
    bool isStartDocument(const QUrl &url) const;
    void loadLocalPage();

    VEzuZedorudedCenterApi *m_api = nullptr;
    bool m_usesLocalPage = false;
};
