#pragma once

#include "tabproxy/krbapprecommenddocrecords.h"
#include "tabproxy/krbapprecommendgate.h"
#include "tabproxy/krbapprecommendinteractionreporter.h"
#include "tabproxy/krbapprecommendlightup.h"
#include "tabproxy/krbapprecommendrecentlyupdate.h"
#include "tabproxy/krbapprecommendreporter.h"
#include "tabproxy/krbapprecommendtabbuilder.h"
#include "tabproxy/krbapprecommendtabconfig.h"

class KRbAppRecommendTabProxy;

// The state of the tab proxy and the parts that do its work.
class KRbAppRecommendTabProxyPrivate
{
public:
    explicit KRbAppRecommendTabProxyPrivate(KRbAppRecommendTabProxy *q);

    // The configuration of the last record built; the parts read it, the builds replace it.
    KRbAppRecommendTabConfig config;
    KRbAppRecommendGate gate;
    KRbAppRecommendTabBuilder builder;
    KRbAppRecommendRecentlyUpdate recentlyUpdate;
    // Children of the proxy, so that they go with it.
    KRbAppRecommendLightUp *lightUp;
    KRbAppRecommendDocRecords *docRecords;
    // After the parts whose state they report.
    KRbAppRecommendReporter reporter;
    KRbAppRecommendInteractionReporter interactions;

    bool autoSelected = false;
    bool shownByRebuild = false;
    // A build is running, and the tab-shown sequence has already run inside it (the tab's own
    // auto-selection switches to it).
    bool building = false;
    bool tabShownInBuild = false;
};
