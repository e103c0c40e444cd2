#pragma once

#include "engagement/krbapprecommendruledata.h"
#include "tabproxy/krbapprecommendidlist.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class KCommand;

// The named lists of what a build placed in the tab ("idList", "showIdList", "nameList", ...),
// in the order the reports name the commands.
class KRbAppRecommendDisplayLists
{
public:
    void clear();
    QStringList list(const QString &name) const;

    // Appends the commands; solution items shown are added to solutionItemsShown and returned.
    // addedSolutionNames receives how many names "solutionNameList" gained.
    int update(const QList<KCommand *> &commands,
               const QMap<QString, KRbAppRecommendRuleData> &rules,
               const KRbAppRecommendIdList &functionList, int solutionItemsShown,
               int *addedSolutionNames = nullptr);

private:
    void append(const QString &name, const QString &text, bool unique = false);

    QHash<QString, QStringList> m_lists;
    // The members of the lists that take each text once.
    QHash<QString, QSet<QString>> m_uniqueTexts;
};
