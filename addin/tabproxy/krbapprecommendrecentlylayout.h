#pragma once

#include <corva/krbapprecommendinfo.h>

#include <QJsonArray>

class KCommand;
class KxMainWindow;
struct KRbAppRecommendBuildResult;
struct KRbAppRecommendTabConfig;

// The recently-used group of a build: the item made from the recent apps, the place the group
// takes among the others, and how many of its apps show, with which spacing, in the slots the
// other groups left.
class KRbAppRecommendRecentlyLayout
{
public:
    KRbAppRecommendRecentlyLayout(const KRbAppRecommendTabConfig &config,
                                  KRbAppRecommendBuildResult &result);

    // The item that the build appends to the recently-used group.
    KRbAppRecommendInfo::Item item(const QJsonArray &recentApps) const;
    // Notes where the group goes and keeps it as the record gave it; the build's copy, group,
    // gets the recent apps when there are any.
    void prepareGroup(KRbAppRecommendInfo::Group &group, int insertPos, bool isLast);
    // The show count and the spacing of the recently-used list, from the remaining budget and
    // the group's position. Returns the show count.
    int layOut(KCommand *recently) const;
    // Lays out the window's recently-used list and counts the apps it shows.
    void place(KxMainWindow *mainWindow);

private:
    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendBuildResult &m_result;
};
