#pragma once

#include <corvalite/corvalite_global.h>

class KxWebBackendView;
class QWidget;

// What the web-engine module offers: views for web view containers. corvalite loads the module
// on demand and reaches it only through this interface, so that nothing else links the engine.
class KxWebBackend
{
public:
    virtual ~KxWebBackend() = default;

    // A view for a container; linkClickPolicy 0 keeps every navigation in the view and drops
    // requests for new windows, 1 loads them in the same view; customHeaderPolicy 1 adds the
    // header "X-Corva-App: <application name>" to the view's requests; transparent gives the
    // page a transparent background.
    virtual KxWebBackendView *createView(QWidget *parent, int linkClickPolicy,
                                         int customHeaderPolicy, bool transparent)
        = 0;
};

// The module's one entry point, an extern "C" function with this name and type. It answers the
// module's backend, or null when the engine cannot start.
#define KX_WEB_BACKEND_ENTRY "corvaWebBackend"
extern "C" {
typedef KxWebBackend *(*KxWebBackendEntry)();
}
