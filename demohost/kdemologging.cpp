/*
 * Defines the host's logging categories, each with info as its default threshold.
 */
#include "kdemologging.h"

Q_LOGGING_CATEGORY(lcDemoHost, "demohost.host", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDemoScenario, "demohost.scenario", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDemoPictures, "demohost.pictures", QtInfoMsg)
