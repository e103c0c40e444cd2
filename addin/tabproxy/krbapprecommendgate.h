#pragma once

class KMainWindow;
class KRbTabWidget;
struct KRbAppRecommendTabConfig;

// Whether the tab may show (the host switch and user setting, the user's close action, the
// account and company rules) and whether a build may bring it to the front by itself.
class KRbAppRecommendGate
{
public:
    KRbAppRecommendGate();

    // Host switch and user setting together.
    static bool isAppRecommendEnabled();
    bool isAccountBlocked(const KRbAppRecommendTabConfig &config) const;
    bool mayShow(const KRbAppRecommendTabConfig &config) const;

    bool isTabAllowed() const { return m_tabAllowed; }
    // Once the user closed the tab it stays closed for the life of the proxy.
    void forbidTab() { m_tabAllowed = false; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Whether the build may select the tab now; a yes uses up one of the selections of the
    // cycle and is written to the auto-select record.
    static bool takeAutoSelection(KMainWindow *mainWindow, const KRbAppRecommendTabConfig &config,
                                  bool hasLightUpCandidates);
    // Brings the window's recommendation tab to the front; when it was not there already,
    // screen readers are told the focus moved to it.
    static void selectTab(KMainWindow *mainWindow);

private:
    static void announceSelected(KRbTabWidget *headerBar, int listIndex);

    bool m_tabAllowed = true;
    bool m_enabled = true;
};
