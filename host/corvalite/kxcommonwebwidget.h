#pragma once

#include <corvalite/corvalite_global.h>

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class KxCommonJsApi;
class KxWebViewContainer;
class QStackedLayout;

// A widget showing one web page with its JavaScript API. Its inner stack holds its own waiting
// page (with a close button) and, last, the web view container; drawingFinish() turns to the
// container. Subclasses give the API through jsApi() and may change how the browser is made.
class CORVALITE_EXPORT KxCommonWebWidget : public QWidget
{
    Q_OBJECT
public:
    // Bits of init()'s flags.
    enum InitFlag {
        NoWaitingPage = 0x1, // show the container at once
    };

    explicit KxCommonWebWidget(QWidget *parent = nullptr);
    ~KxCommonWebWidget() override;

    // Stores the address (parsed tolerantly) and the name (objectName), makes the view with
    // initWebView() and createBrowser(), and loads the address. transparent gives the page a
    // transparent background.
    void init(const QString &address, const QString &name, bool transparent = false, int flags = 0);

    KxWebViewContainer *webViewContainer() const;
    QUrl startUrl() const;
    QStackedLayout *innerStack() const;

signals:
    void needClose();
    void waittingClose();
    void windowSizeChange(const QSize &size);

protected:
    virtual KxCommonJsApi *jsApi();
    // A further object for the page's web channel, registered under its objectName() when the
    // view is made, or null (base).
    virtual QObject *extraWebObject();
    virtual void initWebView();
    virtual void createBrowser();
    void updateUserInfoCookie();
    void drawingFinish();
    bool isTransparent() const;

protected slots:
    virtual void onBaseLoadFinished(bool ok);
    virtual void onBaseLoadFinishedWithCode(const QUrl &url, int code);

private:
    QStackedLayout *m_stack = nullptr;
    QWidget *m_waitingPage = nullptr;
    KxWebViewContainer *m_container = nullptr;
    QUrl m_startUrl;
    bool m_transparent = false;
};
