#include "tabproxy/krbapprecommenddisplaylists.h"

#include "base/vezuzedorudedutils.h"
#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendhostlookup.h"

#include <corva/klistcommand.h>

namespace {

constexpr const char *kListNames[KRbAppRecommendDisplayLists::ListCount] = {
    "idList",         "serialIdList",     "nameList",      "showIdList",   "showNameList",
    "solutionIdList", "solutionNameList", "groupNameList", "typeNameList",
};

} // namespace

QString KRbAppRecommendDisplayLists::nameOf(List list)
{
    return QLatin1String(kListNames[list]);
}

void KRbAppRecommendDisplayLists::clear()
{
    for (QStringList &list : m_lists)
        list.clear();
    for (QSet<QString> &texts : m_uniqueTexts)
        texts.clear();
}

QStringList KRbAppRecommendDisplayLists::list(List list) const
{
    return m_lists.at(list);
}

QStringList KRbAppRecommendDisplayLists::list(const QString &name) const
{
    for (int index = 0; index < ListCount; ++index) {
        if (name == QLatin1String(kListNames[index]))
            return m_lists.at(index);
    }
    return QStringList();
}

void KRbAppRecommendDisplayLists::append(List list, const QString &text, bool unique)
{
    if (unique) {
        QSet<QString> &seen = m_uniqueTexts[list];
        if (seen.contains(text))
            return;
        seen.insert(text);
    }
    m_lists[list].append(text);
}

int KRbAppRecommendDisplayLists::update(const QList<KCommand *> &commands,
                                        const QMap<QString, KRbAppRecommendRuleData> &rules,
                                        const KRbAppRecommendIdList &functionList,
                                        int solutionItemsShown, int *addedSolutionNames)
{
    const int solutionNamesBefore = m_lists.at(SolutionNameList).size();

    for (KCommand *command : commands) {
        const QString rid = reportId(command);
        if (rid.isEmpty())
            continue;
        const bool grouped = rbtab::isType(command, "KRbDualVLayoutListCommand")
            || rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand");
        if (!grouped) {
            append(IdList, rid);
            append(SerialIdList, QStringLiteral("%1_%2").arg(m_lists.at(IdList).size()).arg(rid));
            append(NameList, command->text());
            append(ShowIdList, rid);
            append(ShowNameList, command->text());
        } else {
            auto *listCommand = qobject_cast<KListCommand *>(command);
            if (!listCommand)
                continue;
            const int maxShowCount = command->property("maxShowCount").toString().toInt();
            const int limit = maxShowCount > 0 ? maxShowCount : listCommand->childCount();
            for (int i = 0; i < listCommand->childCount(); ++i) {
                KCommand *child = listCommand->childAt(i);
                if (!child)
                    continue;
                const QString childId = reportId(child);
                append(IdList, childId);
                append(NameList, child->text());
                if (i < limit) {
                    append(ShowIdList, childId);
                    append(SerialIdList,
                           QStringLiteral("%1_%2").arg(m_lists.at(IdList).size()).arg(childId));
                    append(ShowNameList, child->text());
                }
            }
            if (rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand")) {
                solutionItemsShown += qMin(limit, listCommand->childCount());
                append(SolutionIdList, rbtab::idOf(command));
                append(SolutionNameList, command->property("text").toString());
            }
        }
        append(GroupNameList, rules.value(rbtab::idOf(command)).func, true);
        append(TypeNameList,
               functionList.contains(rid)
                   ? QStringLiteral("app_func")
                   : vezuzedoruded::cmdTypeReportName(rbtab::typeOf(command)),
               true);
    }
    if (addedSolutionNames)
        *addedSolutionNames = m_lists.at(SolutionNameList).size() - solutionNamesBefore;
    return solutionItemsShown;
}
