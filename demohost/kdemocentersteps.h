#pragma once

#include "kdemosteptable.h"

#include <QJsonObject>
#include <QString>

class KxCommonJsApi;
class KxWebViewContainer;
class QWidget;

// The scenario steps of the recommendation center: opening it from the recently-used group
// (openCenter), calling its page API as its page would (jsCall) and closing it (closeCenter).
class KDemoCenterSteps
{
public:
    // The open center dialog, or null.
    static QWidget *findDialog();

    static bool openCenter(KDemoStepContext &context, const KDemoStep &step, QString *problem);
    // Calls the method of the step on the open center's page API with the page's own address
    // once the page has loaded, and writes the reply to the step's file.
    static void jsCall(KDemoStepContext &context, const KDemoStep &step, const KDemoStepEnd &done);
    static bool closeCenter(KDemoStepContext &context, const KDemoStep &step, QString *problem);

private:
    static void writeReply(const QJsonObject &args, const QString &outputPath, KxCommonJsApi *api,
                           KxWebViewContainer *container, const KDemoStepEnd &done);
};
