#pragma once

#include "engagement/krbapprecommendruledata.h"
#include "tabproxy/krbapprecommendidlist.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

class KCommand;

// The named lists of what a build placed in the tab ("idList", "showIdList", "nameList", ...),
// in the order the reports name the commands.
class KRbAppRecommendDisplayLists
{
public:
    enum List {
        IdList,
        SerialIdList,
        NameList,
        ShowIdList,
        ShowNameList,
        SolutionIdList,
        SolutionNameList,
        GroupNameList,
        TypeNameList,
    };
    static constexpr int ListCount = TypeNameList + 1;

    // The list's name in reports and dumps ("idList", ...).
    static QString nameOf(List list);

    void clear();
    QStringList list(List list) const;
    // The list of that name; empty for a name that is none of them.
    QStringList list(const QString &name) const;

    // Appends the commands; solution items shown are added to solutionItemsShown and returned.
    // addedSolutionNames receives how many names "solutionNameList" gained.
    int update(const QList<KCommand *> &commands,
               const QMap<QString, KRbAppRecommendRuleData> &rules,
               const KRbAppRecommendIdList &functionList, int solutionItemsShown,
               int *addedSolutionNames = nullptr);

private:
    void append(List list, const QString &text, bool unique = false);

    std::array<QStringList, ListCount> m_lists;
    // The members of the lists that take each text once.
    std::array<QSet<QString>, ListCount> m_uniqueTexts;
};
