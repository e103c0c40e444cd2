#pragma once

#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendbuiltcommands.h"
#include "tabproxy/krbapprecommendcommandbuilder.h"

#include <corva/krbapprecommendinfo.h>

#include <QHash>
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
    // Fills the tab. False when it has nothing to show (the tab is to close).
    bool build(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
               const KRbAppRecommendInfo &info);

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
    // The show count and the spacing of the recently-used list, from the remaining budget and
    // the group's position. Returns the show count.
    int layOutRecently(KCommand *recently) const;
    // Puts the last build's explanation on the tab command as its "buildExplanation" property.
    void publishExplanation(KRbAppRecommendTabCommand *tabCmd) const;
    KRbAppRecommendBuildExplanation &explanation() { return m_result.explanation; }

private:
    bool fill(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
              const KRbAppRecommendInfo &info);
    KListCommand *createGroupCommand(const KRbAppRecommendInfo::Group &group,
                                     KxMainWindow *mainWindow);
    // The group command when it holds any command, else null.
    KListCommand *createFilledGroupCommand(const KRbAppRecommendInfo::Group &group,
                                           KxMainWindow *mainWindow);
    QList<KCommand *> createItemCommands(const KRbAppRecommendInfo::Item &item,
                                         KxMainWindow *mainWindow, const QString &groupName,
                                         bool preset);
    // Both return the slots left for the commands they cut.
    int applyItemBudget(QList<KCommand *> &commands, int itemMax);
    int applyPresetBudget(QList<KCommand *> &commands);
    void countShown(const QList<KCommand *> &commands);
    void addToGroup(KListCommand *group, const QList<KCommand *> &commands,
                    const QString &itemName);
    bool tryCreatePresetCmdList(int &insertPos, KxMainWindow *mainWindow,
                                KRbAppRecommendTabCommand *tabCmd,
                                const QList<KRbAppRecommendInfo::Group> &presetGroups,
                                const QList<int> &presetIndexes);
    void placeRecentlyCommand(KxMainWindow *mainWindow);

    void releaseReplacedCommands(KxMainWindow *mainWindow);

    KRbAppRecommendTabProxy *m_proxy;
    const KRbAppRecommendTabConfig &m_config;
    KRbAppRecommendBuildResult m_result;
    KRbAppRecommendBuiltCommands m_built;
    KRbAppRecommendCommandBuilder m_commands;
    // The explanation entry of each command of the group being built.
    QHash<const KCommand *, int> m_entryHandles;
};
