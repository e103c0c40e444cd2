#pragma once

#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendbuiltcommands.h"
#include "tabproxy/krbapprecommendcommandbuilder.h"
#include "tabproxy/krbapprecommendgroupbuilder.h"
#include "tabproxy/krbapprecommendrecentlylayout.h"

#include <corva/krbapprecommendinfo.h>

#include <QJsonArray>
#include <QList>

class KCommand;
class KListCommand;
class KRbAppRecommendTabCommand;
class KRbAppRecommendTabProxy;
class KxMainWindow;
struct KRbAppRecommendTabConfig;

// Builds the content of one window's recommendation tab from a record: a group command per
// group holding the commands of its items cut to the tab's slot budget, the recently-used group
// in its place, the preset groups when nothing else matched, and the auxiliary group last.
// What it placed and counted is in result().
class KRbAppRecommendTabBuilder
{
public:
    KRbAppRecommendTabBuilder(KRbAppRecommendTabProxy *proxy,
                              const KRbAppRecommendTabConfig &config);

    // Empties what belongs to one build; the slot budget comes from the configuration.
    void startBuild();
    // Fills the tab. False when it has nothing to show (the tab is to close). Commands of
    // earlier builds that left every tab are released, except those in keep.
    bool build(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
               const KRbAppRecommendInfo &info, const QList<KCommand *> &keep);

    const KRbAppRecommendBuildResult &result() const { return m_result; }
    void recordRuleData(const QString &id, const QString &groupName, const QJsonObject &entry,
                        int index)
    {
        m_result.recordRuleData(id, groupName, entry, index);
    }
    KRbAppRecommendCommandBuilder &commands() { return m_commands; }
    const KRbAppRecommendBuiltCommands &builtCommands() const { return m_built; }

    // The recently-used group of the last build, with its item made from recentApps, for a
    // window that did not get it then; it spends no slot and counts nothing as shown.
    KListCommand *createRecentlyGroupCommand(const QJsonArray &recentApps,
                                             KxMainWindow *mainWindow);
    // Sizes a recently-used list that joins the tab after the build, as the build would have.
    int layOutRecently(KCommand *recently) const { return m_recently.layOut(recently); }
    // Puts the last build's explanation on the tab command as its "buildExplanation" property.
    void publishExplanation(KRbAppRecommendTabCommand *tabCmd) const;
    KRbAppRecommendBuildExplanation &explanation() { return m_result.explanation; }

private:
    bool fill(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
              const KRbAppRecommendInfo &info);
    bool tryCreatePresetCmdList(int &insertPos, KxMainWindow *mainWindow,
                                KRbAppRecommendTabCommand *tabCmd,
                                const QList<KRbAppRecommendInfo::Group> &presetGroups,
                                const QList<int> &presetIndexes);
    void releaseReplacedCommands(KxMainWindow *mainWindow, const QList<KCommand *> &keep);

    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendBuildResult m_result;
    KRbAppRecommendBuiltCommands m_built;
    KRbAppRecommendCommandBuilder m_commands;
    KRbAppRecommendGroupBuilder m_groups;
    KRbAppRecommendRecentlyLayout m_recently;
};
