#pragma once

#include <QWebEnginePage>

// The page of a container's view: where links asking for a new window go, what the page's
// console says, which goes to the host log for warnings and errors, and where its main frame
// was last asked to go.
class KxWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    KxWebEnginePage(QWebEngineProfile *profile, int linkClickPolicy, QObject *parent = nullptr);

    // The address of the main frame's latest navigation, redirects included; a navigation that
    // fails leaves url() at the document still shown, this names the one that failed.
    QUrl navigationUrl() const;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    int m_linkClickPolicy;
    QUrl m_navigationUrl;
};
