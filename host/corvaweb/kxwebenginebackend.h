#pragma once

#include <corvalite/kxwebbackend.h>

#include <QPointer>

class KxHttpStatusProbe;
class QWebEngineProfile;

// The module's backend: one web profile and one status probe for all views of the process.
class KxWebEngineBackend : public KxWebBackend
{
public:
    KxWebEngineBackend();
    ~KxWebEngineBackend() override;

    KxWebBackendView *createView(QWidget *parent, int linkClickPolicy, int customHeaderPolicy,
                                 bool transparent) override;

private:
    QWebEngineProfile *profile();
    KxHttpStatusProbe *probe();

    QPointer<QWebEngineProfile> m_profile;
    QPointer<KxHttpStatusProbe> m_probe;
};
