#pragma once

#include "appconfig/kservermodel.h"

class QNetworkAccessManager;
class QNetworkRequest;

// The process-wide server model: plain HTTP through its own network manager, on the GUI
// thread. Created on first use while an application object exists, gone at quit.
class KQtServerModel : public KServerModel
{
    Q_OBJECT
public:
    // Null without an application object.
    static KQtServerModel *instance();

    KServerReply *get(const ServerRequest &request) override;
    KServerReply *post(const ServerRequest &request) override;

public Q_SLOTS:
    // Deletes the shared model; the next instance() makes a new one.
    void term();

private:
    KQtServerModel();
    ~KQtServerModel() override;

    QNetworkRequest buildRequest(const ServerRequest &request) const;

    QNetworkAccessManager *m_manager = nullptr;
};
