#pragma once

#include <corva/corva_global.h>
#include <corva/ktriggercommand.h>

#include <functional>

// A trigger command that calls a handler installed by host code. The handler is code, never
// configuration: records can set properties of the command but not what it runs.
class CORVA_EXPORT KApiCommand : public KTriggerCommand
{
    Q_OBJECT
public:
    using Handler = std::function<void(KApiCommand *)>;

    KApiCommand(QObject *host, QObject *parent);

    void setHandler(Handler handler);
    bool hasHandler() const;

    KCommand *clone(QObject *host, QObject *parent) const override;

protected:
    void onTriggered() override;

private:
    Handler m_handler;
};
