#pragma once

class KCommand;
class KListCommand;
class KRbAppRecommendTabCommand;

// The place of the tab's usage reports: the entrance after every build, the tab show when the
// tab comes to the front, command clicks and drop-down lists. It keeps the tab show pending flag,
// which lets one build's tab show be reported once; the operations post no telemetry event.
class KRbAppRecommendReporter
{
public:
    // Set when a build starts; cleared by the tab show report and by a build with nothing to show.
    bool isTabShowPending() const { return m_tabShowPending; }
    void setTabShowPending(bool pending) { m_tabShowPending = pending; }

    void reportEntranceShow(KRbAppRecommendTabCommand *tabCmd);
    void reportTabShow();
    void reportCommandClick(KCommand *command);
    void reportMenuPopup(KListCommand *list);

private:
    bool m_tabShowPending = false;
};
