#pragma once

class KDemoScenario;
class KxApplication;
struct KDemoOptions;

// Puts what the command line and the scenario say about the host into the application's
// services before the add-in loads: telemetry file, language, skin and scale; the user, the
// account and the switches (a fact given as null leaves its service out); seeded plug-in
// settings, product mode and version.
class KDemoHostFacts
{
public:
    static void apply(KxApplication *app, const KDemoScenario &scenario,
                      const KDemoOptions &options);
};
