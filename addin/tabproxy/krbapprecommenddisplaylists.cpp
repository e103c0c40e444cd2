/*
 * Collects named lists of ids and texts that describe the commands shown. update() walks the
 * commands, taking a plain one as a single item and a two-row or solution list as its children,
 * and appends to lists kept by name. The lists grow from call to call until clear(), so update()
 * takes a running count of solution items and returns the new total.
 */
#include "tabproxy/krbapprecommenddisplaylists.h"

#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendhostlookup.h"

#include <corva/klistcommand.h>

void KRbAppRecommendDisplayLists::clear()
{
    // Both go together: a text still marked as seen would be kept out of the emptied list.
    m_lists.clear();
    m_uniqueTexts.clear();
}

QStringList KRbAppRecommendDisplayLists::list(const QString &name) const
{
    return m_lists.value(name);
}

void KRbAppRecommendDisplayLists::append(const QString &name, const QString &text, bool unique)
{
    // Only texts added with unique set are remembered, so one added without it does not block a
    // later unique one.
    if (unique) {
        QSet<QString> &seen = m_uniqueTexts[name];
        if (seen.contains(text))
            return;
        seen.insert(text);
    }
    m_lists[name].append(text);
}

int KRbAppRecommendDisplayLists::update(const QList<KCommand *> &commands,
                                        const QMap<QString, KRbAppRecommendRuleData> &rules,
                                        const KRbAppRecommendIdList &functionList,
                                        int solutionItemsShown, int *addedSolutionNames)
{
    const QString idList = QStringLiteral("idList");
    const QString serialIdList = QStringLiteral("serialIdList");
    const QString nameList = QStringLiteral("nameList");
    const QString showIdList = QStringLiteral("showIdList");
    const QString showNameList = QStringLiteral("showNameList");
    const QString solutionNameList = QStringLiteral("solutionNameList");
    const int solutionNamesBefore = m_lists.value(solutionNameList).size();

    for (KCommand *command : commands) {
        const QString rid = reportId(command);
        if (rid.isEmpty())
            continue;
        const bool grouped = rbtab::isType(command, "KRbDualVLayoutListCommand")
            || rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand");
        if (!grouped) {
            append(idList, rid);
            // The number is the length of idList after the append, so it is 1-based and also
            // counts hidden children. A plain a, a solution with b, c and d showing two, then a
            // plain e give 1_a, 2_b, 3_c and 5_e.
            append(serialIdList,
                   QStringLiteral("%1_%2").arg(m_lists.value(idList).size()).arg(rid));
            append(nameList, command->text());
            append(showIdList, rid);
            append(showNameList, command->text());
        } else {
            auto *listCommand = qobject_cast<KListCommand *>(command);
            if (!listCommand)
                continue;
            // A missing or non-numeric property converts to 0, which means that all children show.
            const int maxShowCount = command->property("maxShowCount").toString().toInt();
            const int limit = maxShowCount > 0 ? maxShowCount : listCommand->childCount();
            for (int i = 0; i < listCommand->childCount(); ++i) {
                KCommand *child = listCommand->childAt(i);
                if (!child)
                    continue;
                const QString childId = reportId(child);
                append(idList, childId);
                append(nameList, child->text());
                if (i < limit) {
                    append(showIdList, childId);
                    append(serialIdList,
                           QStringLiteral("%1_%2").arg(m_lists.value(idList).size()).arg(childId));
                    append(showNameList, child->text());
                }
            }
            if (rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand")) {
                // The limit can exceed the number of children: with a limit of 5 and three
                // children, 3 is added.
                solutionItemsShown += qMin(limit, listCommand->childCount());
                append(QStringLiteral("solutionIdList"), rbtab::idOf(command));
                append(solutionNameList, command->property("text").toString());
            }
        }
        // Group and type are noted once per distinct text, and for the list itself rather than its
        // children. The rules are looked up by command id, functionList by report id.
        append(QStringLiteral("groupNameList"), rules.value(rbtab::idOf(command)).func, true);
        append(QStringLiteral("typeNameList"),
               functionList.contains(rid) ? QStringLiteral("app_func")
                                          : cmdTypeReportName(rbtab::typeOf(command)),
               true);
    }
    // The list may hold names from earlier calls, so only the growth is reported: 2 before and 3
    // now gives 1.
    if (addedSolutionNames)
        *addedSolutionNames = m_lists.value(solutionNameList).size() - solutionNamesBefore;
    return solutionItemsShown;
}
