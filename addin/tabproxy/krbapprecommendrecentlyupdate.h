#pragma once

#include <QString>

class KRbAppRecommendTabBuilder;
class KRbAppRecommendTabProxy;
struct KRbAppRecommendTabConfig;

// Keeps the recently-used group of the current window's tab in step with the apps launched
// from it: the launched app's button goes to the front, and a window whose tab was built
// without the group gets it first. Budget, counts and reports stay as the last build left them.
class KRbAppRecommendRecentlyUpdate
{
public:
    KRbAppRecommendRecentlyUpdate(KRbAppRecommendTabProxy *proxy,
                                  const KRbAppRecommendTabConfig &config,
                                  KRbAppRecommendTabBuilder &builder);

    void appTriggered(const QString &appId);

private:
    KRbAppRecommendTabProxy *m_proxy;
    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendTabBuilder &m_builder;
};
