#pragma once

#include <corvalite/kxwebbackendview.h>

#include <QPointer>

class KxHttpStatusProbe;
class KxWebEnginePage;
class KxWebHostBridge;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

// A Qt WebEngine view with the host bridge on a web channel. qwebchannel.js is put into every
// page when its document is created, so pages need no copy of their own.
class KxWebEngineView : public KxWebBackendView
{
    Q_OBJECT
public:
    KxWebEngineView(QWebEngineProfile *profile, KxHttpStatusProbe *probe, QWidget *parent,
                    int linkClickPolicy, int customHeaderPolicy, bool transparent);
    ~KxWebEngineView() override;

    void load(const QUrl &url) override;
    QUrl mainFrameUrl() const override;
    bool isLoading() const override;
    void setJsApi(KxCommonJsApi *api) override;
    void addBridgeObject(QObject *object) override;
    void runJavaScript(const QString &script) override;
    void evaluateJavaScript(const QString &script,
                            const std::function<void(const QVariant &)> &done) override;

    // The address of the document shown, which the bridge judges the page's calls by. After a
    // failed navigation mainFrameUrl() names the address that failed, as a browser shows it,
    // while the document before it is still the one shown.
    QUrl documentUrl() const;

    static const QString kBridgeName;

private:
    void injectChannelScript();
    void onPageLoadFinished(bool ok);

    QWebEngineView *m_view;
    KxWebEnginePage *m_page;
    QWebChannel *m_channel;
    KxWebHostBridge *m_bridge;
    QPointer<KxHttpStatusProbe> m_probe;
    QUrl m_pendingUrl;
    // The address of the main frame's last navigation if it failed, until a document commits.
    QUrl m_failedUrl;
    bool m_loading = false;
    // Counts loads, so that a late answer for a replaced load is known as such.
    quint64 m_generation = 0;
};
