#pragma once

#include <QWebEnginePage>

// The page of a container's view: where links asking for a new window go, and what the page's
// console says, which goes to the host log for warnings and errors.
class KxWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    KxWebEnginePage(QWebEngineProfile *profile, int linkClickPolicy, QObject *parent = nullptr);

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    int m_linkClickPolicy;
};
