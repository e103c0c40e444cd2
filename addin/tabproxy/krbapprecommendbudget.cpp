/*
 * Counts the slots that commands take in the tab, and orders and cuts command lists accordingly. A
 * command's weight depends on its dynamic "type" property; trim and the list form of weight both
 * add up the single weights, and a solution's weight comes from solutionShownChildren. Sums run in
 * 64 bits and are narrowed to int only when handed out. The two orderings rearrange the caller's
 * list in place, and because trim keeps an unbroken run from the front, they decide what survives
 * the cut only if they run before it.
 */
#include "tabproxy/krbapprecommendbudget.h"

#include "engagement/krbapprecommendengagementstore.h"
#include "engagement/krbapprecommendusage.h"

#include <corva/klistcommand.h>

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {
QString typeOf(const KCommand *command)
{
    return command ? command->property("type").toString() : QString();
}

bool isSolution(const KCommand *command)
{
    return typeOf(command) == QLatin1String("VEzuZedorudedVerticalSolutionCommand");
}

// The commands whose weight is more than one slot, or may be.
bool isSizedCommand(const KCommand *command)
{
    const QString type = typeOf(command);
    return type == QLatin1String("KxDocTemplateContainerCommand")
        || type == QLatin1String("KAppPanelCommand")
        || type == QLatin1String("KAppPanelWrapperCommand") || isSolution(command);
}

// Budgets and weights come from the record: absurd values must not wrap around to a
// negative weight that would give slots back.
int saturated(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value,
                      qint64(std::numeric_limits<int>::max())));
}
} // namespace

int KRbAppRecommendBudget::solutionShownChildren(const KListCommand *solution, bool cut)
{
    if (!solution)
        return 0;
    const int childCount = solution->childCount();
    const int maxShowCount = solution->property("maxShowCount").toString().toInt();
    // An unset or non-numeric property reads as 0 and leaves the child count in force. With 3
    // children, a maxShowCount of 5 gives 5 without cut and 3 with it, while a maxShowCount of 2
    // gives 2 either way.
    if (maxShowCount >= 1 && (!cut || maxShowCount <= childCount))
        return maxShowCount;
    return childCount;
}

int KRbAppRecommendBudget::weight(const KCommand *command, int templateMaxNum, bool cut)
{
    const QString type = typeOf(command);
    if (type == QLatin1String("KxDocTemplateContainerCommand"))
        return templateMaxNum;
    if (type == QLatin1String("KAppPanelCommand")
        || type == QLatin1String("KAppPanelWrapperCommand"))
        return 2;
    if (isSolution(command)) {
        auto *list = qobject_cast<const KListCommand *>(command);
        // One slot goes to the group itself, so 4 shown children weigh 5. The addition is done in
        // 64 bits because maxShowCount may be the largest int already.
        return list ? saturated(1 + qint64(solutionShownChildren(list, cut))) : -1;
    }
    return 1;
}

int KRbAppRecommendBudget::weight(const QList<KCommand *> &commands, int templateMaxNum)
{
    qint64 total = 0;
    for (const KCommand *command : commands) {
        // Weighs without cut, whereas trim passes true: a solution whose maxShowCount exceeds its
        // child count weighs more here than there.
        const int w = weight(command, templateMaxNum);
        if (w < 0)
            break;
        total += w;
    }
    return saturated(total);
}

// The cut ends at the first command that does not fit, even if a smaller one follows. With a
// budget of 5 and weights 1, 2, 3, 1 the first two are kept and trimmedWeight becomes 3.
QList<KCommand *> KRbAppRecommendBudget::trim(const QList<KCommand *> &commands, int budget,
                                              int templateMaxNum, int *trimmedWeight)
{
    QList<KCommand *> kept;
    qint64 running = 0;
    for (KCommand *command : commands) {
        if (isSizedCommand(command)) {
            const int w = weight(command, templateMaxNum, true);
            // A command of weight 0, such as a template container when templateMaxNum is 0, is
            // still kept once the budget is exactly used up.
            if (w < 0 || running + w > budget)
                break;
            running += w;
        } else {
            if (running >= budget)
                break;
            running += 1;
        }
        kept.append(command);
    }
    if (trimmedWeight)
        *trimmedWeight = saturated(running);
    return kept;
}

void KRbAppRecommendBudget::sortByChildCount(QList<KCommand *> &commands)
{
    // A command that is not a list ranks as an empty list, which keeps the order strict.
    const auto children = [](const KCommand *command) {
        auto *list = qobject_cast<const KListCommand *>(command);
        return list ? list->childCount() : 0;
    };
    std::stable_sort(
        commands.begin(), commands.end(),
        [&children](const KCommand *a, const KCommand *b) { return children(a) > children(b); });
}

void KRbAppRecommendBudget::moveOverexposedBehind(QList<KCommand *> &commands)
{
    QStringList ids;
    ids.reserve(commands.size());
    for (const KCommand *command : qAsConst(commands))
        ids.append(reportId(command));
    // One settings object for the whole list: a record of a thousand commands is read once.
    const QHash<QString, KRbAppRecommendExposureData> records
        = KRbAppRecommendEngagementStore::loadExposureData(ids);
    // An id without a record yields a default one with an empty cmdId, and its command stays in
    // front. A command shown 3 times stays as well, one shown 4 times without a click moves back,
    // and both parts keep their order.
    std::stable_partition(commands.begin(), commands.end(), [&records](const KCommand *command) {
        const KRbAppRecommendExposureData data = records.value(reportId(command));
        return data.cmdId.isEmpty() || data.showCount <= 3 || data.clicked;
    });
}

QString KRbAppRecommendBudget::templateKeyword(const QString &keyword)
{
    if (keyword.isEmpty())
        return QString();
    QStringList values;
    const QStringList parts = keyword.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        if (!part.contains(QLatin1Char(':')))
            continue;
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (pieces.size() < 2)
            continue;
        // The value is what follows the last colon, so "a:b:c" gives "c". A part such as "a:"
        // gives an empty value that is still joined, which makes "a:|b:c" come out as ";c".
        QString value = pieces.last();
        value.replace(QLatin1Char(','), QLatin1Char(';'));
        values.append(value);
    }
    return values.join(QLatin1Char(';'));
}
