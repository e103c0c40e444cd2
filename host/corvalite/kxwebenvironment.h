#pragma once

#include <corvalite/corvalite_global.h>

// What a program that may show web widgets does before it makes its QApplication: the engine
// shares OpenGL contexts with the widgets; on the offscreen platform, which has no OpenGL, Qt
// Quick draws in software; and as root, where Chromium's sandbox refuses to start and takes
// the process with it, the sandbox is off. A normal desktop session keeps its own settings,
// and a variable the environment already sets is left as it is.
namespace webenv {
CORVALITE_EXPORT void prepareApplication();
} // namespace webenv
