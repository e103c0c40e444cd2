#pragma once

class KDemoStepContext;
class QString;
struct KDemoStep;

// The scenario steps the host does itself, as a user of the suite would set them off: windows
// and documents, the content service, app launches, the recommendation switch, the account,
// the skin, and host messages to the add-in.
class KDemoHostSteps
{
public:
    static bool openWindow(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool openDocument(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool activateDocument(KDemoStepContext &context, const KDemoStep &step,
                                 QString *problem);
    static bool detectRecommendation(KDemoStepContext &context, const KDemoStep &step,
                                     QString *problem);
    static bool contentServiceReady(KDemoStepContext &context, const KDemoStep &step,
                                    QString *problem);
    static bool launchApp(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool setRecommendStatus(KDemoStepContext &context, const KDemoStep &step,
                                   QString *problem);
    static bool signIn(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool signOut(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool setSkin(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool resizeWindow(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    static bool sendMessage(KDemoStepContext &context, const KDemoStep &step, QString *problem);
};
