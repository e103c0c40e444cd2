/*
 * Hands out one backend, built on the first call.
 */
#include "kxwebenginebackend.h"

#include <corvalite/kxwebbackend.h>

extern "C" Q_DECL_EXPORT KxWebBackend *corvaWebBackend()
{
    static KxWebEngineBackend backend;
    return &backend;
}
