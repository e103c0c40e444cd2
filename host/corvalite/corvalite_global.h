/*
 * Exports the marked symbols while the library is built and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(CORVALITE_LIBRARY)
#define CORVALITE_EXPORT Q_DECL_EXPORT
#else
#define CORVALITE_EXPORT Q_DECL_IMPORT
#endif
