#include "kdemosteptable.h"

#include "kdemocentersteps.h"
#include "kdemohoststeps.h"
#include "kdemoinputsteps.h"
#include "kdemooutputsteps.h"
#include "kdemorunsteps.h"
#include "kdemotabsteps.h"

#include <QString>

namespace {
// Most steps are done within their call; this runs one as a handler of the table.
template<bool (*Step)(KDemoStepContext &, const KDemoStep &, QString *)>
void atOnce(KDemoStepContext &context, const KDemoStep &step, const KDemoStepEnd &end)
{
    // Wraps a function that returns its result so that it fits the handler type: end is called
    // exactly once, before this returns. The function is a template argument, so every wrapped
    // step gets a plain function pointer of its own.
    QString problem;
    const bool done = Step(context, step, &problem);
    end(done, problem);
}

const KDemoStepSpec kSteps[] = {
    { "openWindow", "", atOnce<KDemoHostSteps::openWindow> },
    { "openDocument", "id:s!,record:o,recordFile:s,title:s", atOnce<KDemoHostSteps::openDocument> },
    { "activateDocument", "id:s!", atOnce<KDemoHostSteps::activateDocument> },
    { "detectRecommendation", "id:s!", atOnce<KDemoHostSteps::detectRecommendation> },
    { "contentServiceReady", "", atOnce<KDemoHostSteps::contentServiceReady> },
    { "selectTab", "id:s!", atOnce<KDemoTabSteps::selectTab> },
    { "trigger", "command:s!", atOnce<KDemoTabSteps::trigger> },
    { "hover", "command:s!", atOnce<KDemoInputSteps::hover> },
    { "leave", "", atOnce<KDemoInputSteps::leave> },
    { "useNow", "", atOnce<KDemoInputSteps::useNow> },
    { "popup", "command:s!", atOnce<KDemoTabSteps::popup> },
    { "pageDown", "command:s!", atOnce<KDemoTabSteps::pageDown> },
    { "pageUp", "command:s!", atOnce<KDemoTabSteps::pageUp> },
    { "scrollRibbon", "offset:n!", atOnce<KDemoTabSteps::scrollRibbon> },
    { "focus", "command:s!", atOnce<KDemoInputSteps::focus> },
    { "key", "keys:s!", atOnce<KDemoInputSteps::key> },
    { "launchApp", "appId:s!", atOnce<KDemoHostSteps::launchApp> },
    { "setRecommendStatus", "enabled:b!", atOnce<KDemoHostSteps::setRecommendStatus> },
    { "signIn", "userID:s!,companyID:s,accountType:n,companyIds:a,values:o",
      atOnce<KDemoHostSteps::signIn> },
    { "signOut", "", atOnce<KDemoHostSteps::signOut> },
    { "setSkin", "dark:b!", atOnce<KDemoHostSteps::setSkin> },
    { "resizeWindow", "width:n!,height:n!", atOnce<KDemoHostSteps::resizeWindow> },
    { "openCenter", "", atOnce<KDemoCenterSteps::openCenter> },
    { "jsCall", "method:s!,args:o,file:s!", KDemoCenterSteps::jsCall },
    { "closeCenter", "", atOnce<KDemoCenterSteps::closeCenter> },
    { "wait", "ms:n!,until:o,settled:b", KDemoRunSteps::wait },
    { "dumpTab", "file:s!", atOnce<KDemoOutputSteps::dumpTab> },
    { "explain", "file:s!", atOnce<KDemoOutputSteps::explain> },
    { "screenshot", "file:s!,clip:o", KDemoOutputSteps::screenshot },
    { "sendMessage", "name:s", atOnce<KDemoHostSteps::sendMessage> },
    { "quit", "", KDemoRunSteps::quit },
};
} // namespace

const KDemoStepSpec *KDemoStepTable::find(const QString &name)
{
    // Compares exactly, upper and lower case included. The pointer leads into the constant table
    // and stays valid for the whole run.
    for (const KDemoStepSpec &spec : kSteps) {
        if (name == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

QStringList KDemoStepTable::names()
{
    QStringList names;
    for (const KDemoStepSpec &spec : kSteps)
        names << QString::fromLatin1(spec.name);
    return names;
}
