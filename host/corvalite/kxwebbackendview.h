#pragma once

#include <corvalite/corvalite_global.h>

#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class KxCommonJsApi;

// One web view made by the web-engine module, shown inside a KxWebViewContainer.
class CORVALITE_EXPORT KxWebBackendView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void load(const QUrl &url) = 0;
    virtual QUrl mainFrameUrl() const = 0;
    // From load() or a navigation of the page until its loadFinished().
    virtual bool isLoading() const = 0;
    // Exposed as the bridge object "corvaHost" to every page loaded afterwards; null removes it.
    virtual void setJsApi(KxCommonJsApi *api) = 0;
    // A further object on the web channel under its objectName().
    virtual void addBridgeObject(QObject *object) = 0;
    // Runs a script in the main frame (tests and tools); the result is not waited for.
    virtual void runJavaScript(const QString &script) = 0;
    // Runs a script in the main frame and hands the value of its last expression to done from
    // the event loop; a view that cannot tell runs it and hands an invalid value at once.
    virtual void evaluateJavaScript(const QString &script,
                                    const std::function<void(const QVariant &)> &done)
    {
        runJavaScript(script);
        done(QVariant());
    }

signals:
    // As KxWebViewContainer's signals of the same names.
    void loadFinished(bool ok);
    void loadFinishedWithCode(const QUrl &url, int code);
    void closeRequested();
};
