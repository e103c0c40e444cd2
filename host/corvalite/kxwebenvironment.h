#pragma once

#include <corvalite/corvalite_global.h>

// What a program that may show web widgets does before it makes its QApplication: the engine
// shares OpenGL contexts with the widgets, and on the offscreen platform, which has no OpenGL,
// Qt Quick draws in software. A normal desktop session keeps its own settings.
namespace webenv {
CORVALITE_EXPORT void prepareApplication();
} // namespace webenv
