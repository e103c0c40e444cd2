/*
 * Builds a group command item by item. For each entry a command is created and its rule data and
 * position are recorded; the item's commands are then cut to the slot budget, counted as shown and
 * appended to the group. The budget is m_result.maxNum, which shrinks with each budgeted item, so
 * items earlier in the record take their slots first. m_entryHandles ties each command to its
 * explanation entry until the group is finished, so that placing or dropping it can be noted
 * there.
 */
#include "tabproxy/krbapprecommendgroupbuilder.h"

#include "commands/krbapprecommendlayoutlistcommand.h"
#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendbudget.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendbuiltcommands.h"
#include "tabproxy/krbapprecommendcommandbuilder.h"
#include "tabproxy/krbapprecommendhostlookup.h"

#include <corva/klistcommand.h>
#include <corva/kxmainwindow.h>

#include <QSet>

#include <limits>

namespace {

// Commands are created hidden and their widgets bring them up to date only once they are
// built, so a tab shown within the build would count what the user sees as not shown. The
// sub-commands come first, since a list may show itself only when one of them is visible.
void updatePlaced(KCommand *command, QSet<KCommand *> &seen)
{
    // Marking a command before descending into it ends the recursion when lists contain each
    // other, and updates a shared sub-command only once.
    if (!command || seen.contains(command))
        return;
    seen.insert(command);
    if (auto *list = qobject_cast<KListCommand *>(command)) {
        const QList<KCommand *> children = list->children();
        for (KCommand *child : children)
            updatePlaced(child, seen);
    }
    command->update();
}

} // namespace

KRbAppRecommendGroupBuilder::KRbAppRecommendGroupBuilder(KRbAppRecommendBuildResult &result,
                                                         KRbAppRecommendBuiltCommands &built,
                                                         KRbAppRecommendCommandBuilder &commands)
    : m_result(result)
    , m_built(built)
    , m_commands(commands)
{ }

KListCommand *
KRbAppRecommendGroupBuilder::createGroupCommand(const KRbAppRecommendInfo::Group &group,
                                                KxMainWindow *mainWindow)
{
    const QString groupName = group.object.value(QStringLiteral("groupName")).toString();
    if (groupName.isEmpty() || !mainWindow) {
        m_result.explanation.noteGroup(group, QStringLiteral("unnamedGroup"));
        return nullptr;
    }
    auto *groupCmd = new KRbAppRecommendLayoutListCommand(mainWindow, mainWindow);
    m_built.adopt(groupCmd);
    groupCmd->setProperty(
        "id", QStringLiteral("%1_%2").arg(QStringLiteral("RB_AppRecommendGroupCmd"), groupName));
    // Any name containing "default" in lower case makes the group a preset one, which ignores the
    // items' own "maxNum" and leaves out the template and panel adjustments.
    const bool preset = groupName.contains(QLatin1String("default"));
    for (int i = 0; i < group.items.size(); ++i) {
        const KRbAppRecommendInfo::Item &item = group.items.at(i);
        const QString itemName = item.object.value(QStringLiteral("name")).toString();
        m_result.explanation.setItem(i, itemName);
        const QList<KCommand *> commands = createItemCommands(item, mainWindow, groupName, preset);
        if (!commands.isEmpty())
            addToGroup(groupCmd, commands, itemName);
    }
    // The keys are plain pointers that matter for this group only; a leftover one could match a
    // later command created at the same address.
    m_entryHandles.clear();
    return groupCmd;
}

KListCommand *
KRbAppRecommendGroupBuilder::createFilledGroupCommand(const KRbAppRecommendInfo::Group &group,
                                                      KxMainWindow *mainWindow)
{
    KListCommand *groupCmd = createGroupCommand(group, mainWindow);
    if (groupCmd && groupCmd->childCount() == 0) {
        // Nobody else knows a group command that was never placed.
        delete groupCmd;
        return nullptr;
    }
    return groupCmd;
}

void KRbAppRecommendGroupBuilder::addToGroup(KListCommand *group, const QList<KCommand *> &commands,
                                             const QString &itemName)
{
    // Shared by all commands of the item, so a sub-command that two of them hold is updated once.
    QSet<KCommand *> updated;
    for (KCommand *command : commands) {
        if (!command)
            continue;
        // Appended before it is noted, so that childCount() is the command's place counted from 1,
        // across all items of the group.
        group->append(command);
        m_result.explanation.place(
            m_entryHandles.value(command, -1), rbtab::idOf(group), itemName, group->childCount(),
            KRbAppRecommendBudget::weight(command, m_result.templateMaxNum, true));
        updatePlaced(command, updated);
        const QString id = rbtab::idOf(command);
        m_result.cmdIdList.appendUnique(id);
    }
}

QList<KCommand *>
KRbAppRecommendGroupBuilder::createItemCommands(const KRbAppRecommendInfo::Item &item,
                                                KxMainWindow *mainWindow, const QString &groupName,
                                                bool preset)
{
    QList<KCommand *> result;
    if (!mainWindow)
        return result;
    // A missing or non-numeric "maxNum" reads as 0, which leaves a non-preset item no slots. For a
    // preset item the 0 is not used as a limit.
    const int itemMax = preset ? 0 : item.object.value(QStringLiteral("maxNum")).toInt();
    const QString name = item.object.value(QStringLiteral("name")).toString();

    KRbAppRecommendBuildExplanation &explanation = m_result.explanation;
    // Counts the slots the item would fill before any cut. Entries that are dropped in this loop
    // do not advance it.
    int position = 1;
    for (int e = 0; e < item.entries.size(); ++e) {
        const QJsonObject &wrapper = item.entries.at(e);
        const QJsonObject entry = wrapper.value(QStringLiteral("entry")).toObject();
        const int handle = explanation.addEntry(e, entry);
        if (wrapper.isEmpty() || entry.isEmpty()) {
            explanation.drop(handle, QStringLiteral("emptyEntry"));
            continue;
        }
        // The entry is the current one only while its command is created; if that yields null, the
        // reason is read back from the explanation below.
        explanation.setCurrentEntry(handle);
        KCommand *command = m_commands.createCommand(entry, mainWindow, name);
        explanation.setCurrentEntry(-1);
        if (!command) {
            explanation.drop(handle, explanation.lastDropReason(), explanation.lastDropLine());
            continue;
        }
        const QString id = entry.value(QStringLiteral("id")).toString();
        if (handle >= 0)
            m_entryHandles.insert(command, handle);
        if (!preset && rbtab::isType(command, "KxDocTemplateContainerCommand")) {
            // Stays in the result after this item, so it also takes part in weighing the commands
            // of later items until another template container replaces it.
            m_result.templateMaxNum = itemMax;
            QString keyword = KRbAppRecommendBudget::templateKeyword(
                entry.value(QStringLiteral("keyword")).toString());
            // Semicolons remaining in the keyword become commas, so "a;b" is stored as "a,b".
            command->setProperty("keyword", keyword.replace(QLatin1Char(';'), QLatin1Char(',')));
        }
        if (!preset && rbtab::isType(command, "KWorkspaceAppPanelCommand"))
            command->setProperty("disablePanelMoreBtn", true);
        // Has to be filled before countShown, which hands this list to the display lists.
        if (name == QLatin1String("function"))
            m_result.functionList.append(reportId(command));
        // Recorded for every created command, including those the budget cuts afterwards, and
        // under the id of the entry rather than that of the command.
        m_result.recordRuleData(id, groupName, entry, position);
        result.append(command);

        auto *listCommand = qobject_cast<KListCommand *>(command);
        // A solution group takes as many positions as it shows children: one at position 2 showing
        // 3 children puts the next command at 5.
        if (listCommand && rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand"))
            position += KRbAppRecommendBudget::solutionShownChildren(listCommand, true);
        else
            position += 1;
    }

    // Recently-used commands leave here unweighed: they take nothing from the budget, are never
    // cut, and are not counted as shown.
    if (name == QLatin1String("recently"))
        return result;
    // Keeps the full list from before the cut, so that the commands missing afterwards can be
    // explained.
    const QList<KCommand *> offered = result;
    int room = 0;
    if (preset) {
        room = applyPresetBudget(result);
    } else {
        // Sorted before the budget is applied, so the cut works on the sorted order.
        if (name == QLatin1String("category") && !result.isEmpty())
            KRbAppRecommendBudget::sortByChildCount(result);
        room = applyItemBudget(result, itemMax);
    }
    // Compares sizes because the budget step may also reorder the commands, and a mere reordering
    // drops nothing.
    if (result.size() < offered.size()) {
        for (KCommand *command : offered) {
            if (!result.contains(command))
                explanation.dropForBudget(
                    m_entryHandles.value(command, -1),
                    KRbAppRecommendBudget::weight(command, m_result.templateMaxNum, true), room);
        }
    }
    countShown(result);
    return result;
}

int KRbAppRecommendGroupBuilder::applyItemBudget(QList<KCommand *> &commands, int itemMax)
{
    // Reordering has to come before the trim, which works on the order it is given.
    KRbAppRecommendBudget::moveOverexposedBehind(commands);
    // The item gets the smaller of its own maximum and what the tab has left. With 10 slots left
    // and an itemMax of 4, commands weighing 6 are trimmed to 4; if the kept ones weigh 3, the tab
    // has 7 left and the item returns 1.
    const int limit = qMin(m_result.maxNum, itemMax);
    int weight = KRbAppRecommendBudget::weight(commands, m_result.templateMaxNum);
    if (weight > limit)
        commands = KRbAppRecommendBudget::trim(commands, limit, m_result.templateMaxNum, &weight);
    m_result.maxNum -= weight;
    return limit - weight;
}

int KRbAppRecommendGroupBuilder::applyPresetBudget(QList<KCommand *> &commands)
{
    if (commands.isEmpty())
        return m_result.maxNum;
    int weight = KRbAppRecommendBudget::weight(commands, m_result.templateMaxNum);
    const int maxNum = m_result.maxNum;
    int budget = maxNum;
    if (weight > maxNum) {
        // Preset commands that do not fit are trimmed to one slot less than is left: with 8 left
        // and a weight of 9, the budget is 7. The comparison with the smallest int keeps the
        // subtraction from overflowing.
        budget = maxNum > std::numeric_limits<int>::min() ? maxNum - 1 : maxNum;
        commands = KRbAppRecommendBudget::trim(commands, budget, m_result.templateMaxNum, &weight);
    }
    // Only the weight of the kept commands is taken from the tab, not the whole budget, so the
    // slot held back above stays available to later items.
    m_result.maxNum -= weight;
    return budget - weight;
}

void KRbAppRecommendGroupBuilder::countShown(const QList<KCommand *> &commands)
{
    int addedNames = 0;
    const int solutionItems = m_result.displayLists.update(commands, m_result.ruleMap,
                                                           m_result.functionList, 0, &addedNames);
    // Example: 3 commands, one of them a solution group that shows 4 items and adds one name,
    // count as 3 + 4 - 1 = 6.
    m_result.shownCount += commands.size();
    // A shown solution group counts as the items it shows, not as one command.
    if (solutionItems > 0)
        m_result.shownCount += solutionItems - addedNames;
}
