#pragma once

#include <corva/krbapprecommendinfo.h>

#include <QHash>
#include <QList>
#include <QString>

class KCommand;
class KListCommand;
class KRbAppRecommendBuiltCommands;
class KRbAppRecommendCommandBuilder;
class KxMainWindow;
struct KRbAppRecommendBuildResult;

// Makes the command of one record group: the commands of each of its items, cut to what the
// tab's slot budget leaves the item, in a layout list command. What it shows is counted, and
// every entry's fate goes into the build's explanation.
class KRbAppRecommendGroupBuilder
{
public:
    KRbAppRecommendGroupBuilder(KRbAppRecommendBuildResult &result,
                                KRbAppRecommendBuiltCommands &built,
                                KRbAppRecommendCommandBuilder &commands);

    // Null for a group without a name or without a window.
    KListCommand *createGroupCommand(const KRbAppRecommendInfo::Group &group,
                                     KxMainWindow *mainWindow);
    // The group command when it holds any command, else null.
    KListCommand *createFilledGroupCommand(const KRbAppRecommendInfo::Group &group,
                                           KxMainWindow *mainWindow);

private:
    QList<KCommand *> createItemCommands(const KRbAppRecommendInfo::Item &item,
                                         KxMainWindow *mainWindow, const QString &groupName,
                                         bool preset);
    // Both return the slots left for the commands they cut.
    int applyItemBudget(QList<KCommand *> &commands, int itemMax);
    int applyPresetBudget(QList<KCommand *> &commands);
    void countShown(const QList<KCommand *> &commands);
    void addToGroup(KListCommand *group, const QList<KCommand *> &commands,
                    const QString &itemName);

    KRbAppRecommendBuildResult &m_result;
    KRbAppRecommendBuiltCommands &m_built;
    KRbAppRecommendCommandBuilder &m_commands;
    // The explanation entry of each command of the group being built.
    QHash<const KCommand *, int> m_entryHandles;
};
