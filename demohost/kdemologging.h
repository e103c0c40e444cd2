#pragma once

#include <QLoggingCategory>

// The demo host's own diagnostics, apart from the host log (whose lines are part of what a
// run reports). Debug messages are off unless QT_LOGGING_RULES turns them on, e.g.
// "demohost.*.debug=true"; warnings are shown.
Q_DECLARE_LOGGING_CATEGORY(lcDemoHost)
Q_DECLARE_LOGGING_CATEGORY(lcDemoScenario)
Q_DECLARE_LOGGING_CATEGORY(lcDemoPictures)
