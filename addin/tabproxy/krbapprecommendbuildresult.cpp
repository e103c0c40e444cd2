/*
 * Keeps the running state of a tab build: startBuild resets the counts and lists, while ruleMap,
 * templateMaxNum and the live entries of parentMap carry over from the build before.
 */
#include "tabproxy/krbapprecommendbuildresult.h"

#include <corva/klistcommand.h>

void KRbAppRecommendBuildResult::startBuild(int budget)
{
    cmdIdList.clear();
    functionList.clear();
    displayLists.clear();
    shownCount = 0;
    noRecentApps = true;
    hasPresetGroups = false;
    maxNum = budget;
    explanation.startBuild(budget, KRbAppRecommendBuildExplanation::isAskedFor());
    // Entries of commands that are gone would pile up, one set per build.
    for (auto it = parentMap.begin(); it != parentMap.end();) {
        if (it->command.isNull())
            it = parentMap.erase(it);
        else
            ++it;
    }
}

KRbAppRecommendBuildResult::Tally KRbAppRecommendBuildResult::tally() const
{
    // The values follow the order in which Tally declares its members. The maps, cmdIdList and the
    // explanation are not part of it, so restoreTally leaves them as they are.
    return Tally { maxNum, shownCount, templateMaxNum, functionList, displayLists };
}

void KRbAppRecommendBuildResult::restoreTally(const Tally &tally)
{
    maxNum = tally.maxNum;
    shownCount = tally.shownCount;
    templateMaxNum = tally.templateMaxNum;
    functionList = tally.functionList;
    displayLists = tally.displayLists;
}

void KRbAppRecommendBuildResult::recordRuleData(const QString &id, const QString &groupName,
                                                const QJsonObject &entry, int index)
{
    // Whatever is already held for id goes into fromEntry, a default value if there is none, and
    // the result replaces it.
    ruleMap.insert(
        id,
        KRbAppRecommendRuleData::fromEntry(ruleMap.value(id), groupName, entry, index, shownCount));
}

KListCommand *KRbAppRecommendBuildResult::parentListOf(KCommand *command) const
{
    const auto it = parentMap.constFind(command);
    // The key is a bare address, which a new command may reuse after the old one is gone. The
    // entry's own pointer is null by then and differs from command, so the old parent is not
    // returned for the newcomer.
    if (it == parentMap.constEnd() || it->command != command)
        return nullptr;
    return it->parent;
}

void KRbAppRecommendBuildResult::setParentList(KCommand *command, KListCommand *parent)
{
    parentMap.insert(command, ParentEntry { command, parent });
}
