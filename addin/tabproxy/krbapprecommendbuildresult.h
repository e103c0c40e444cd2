#pragma once

#include "engagement/krbapprecommendruledata.h"
#include "tabproxy/krbapprecommendbuildexplanation.h"
#include "tabproxy/krbapprecommenddisplaylists.h"
#include "tabproxy/krbapprecommendidlist.h"

#include <corva/krbapprecommendinfo.h>

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>

class KCommand;
class KListCommand;

// What the builds of one proxy found out: the lists of the last build, and what is kept from
// build to build (the rule data of every configured command, the lists sub-entries went into,
// the template slot cost, the recently-used group and its position).
struct KRbAppRecommendBuildResult
{
    struct ParentEntry
    {
        // Tells a live command from a later one at the address of a destroyed one.
        QPointer<KCommand> command;
        QPointer<KListCommand> parent;
    };

    // What placing commands spends and counts: the budget left, the shown commands and the lists
    // the reports name them in.
    struct Tally
    {
        int maxNum = 0;
        int shownCount = 0;
        int templateMaxNum = 0;
        KRbAppRecommendIdList functionList;
        KRbAppRecommendDisplayLists displayLists;
    };

    // Empties what belongs to one build; budget is the new build's slot budget.
    void startBuild(int budget);

    Tally tally() const;
    void restoreTally(const Tally &tally);

    KRbAppRecommendRuleData ruleData(const QString &id) const { return ruleMap.value(id); }
    void recordRuleData(const QString &id, const QString &groupName, const QJsonObject &entry,
                        int index);
    KListCommand *parentListOf(KCommand *command) const;
    void setParentList(KCommand *command, KListCommand *parent);

    KRbAppRecommendIdList cmdIdList;
    KRbAppRecommendIdList functionList;
    KRbAppRecommendDisplayLists displayLists;
    QMap<QString, KRbAppRecommendRuleData> ruleMap;
    QHash<const KCommand *, ParentEntry> parentMap;
    int maxNum = 0;
    int shownCount = 0;
    int templateMaxNum = 0;
    int recentlyInsertPos = 0;
    bool noRecentApps = true;
    // A group was set aside as a preset group; such a build computes no light-up candidates.
    bool hasPresetGroups = false;
    KRbAppRecommendInfo::Group recentlyGroup;
    KRbAppRecommendBuildExplanation explanation;
};
