#include "tabproxy/krbapprecommendreporter.h"

void KRbAppRecommendReporter::reportEntranceShow(KRbAppRecommendTabCommand *) { }

void KRbAppRecommendReporter::reportTabShow()
{
    if (!m_tabShowPending)
        return;
    m_tabShowPending = false;
}

void KRbAppRecommendReporter::reportCommandClick(KCommand *) { }

void KRbAppRecommendReporter::reportMenuPopup(KListCommand *) { }
