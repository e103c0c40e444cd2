/*
 * Posts the "show" events of the recommendation tab: its entrance, the opened tab as a whole,
 * single items and solution groups. The name and id lists come from the last build's result, and
 * the fields and rules of a command from m_fields. reportTabShow runs once per pending show: it
 * walks the tab's items, sends an event for each item it shows through reportItemShow and
 * reportSolutionShow, and posts its own summary last. reportSolutionPage sends the same item
 * events for one page of a solution group.
 */
#include "tabproxy/krbapprecommendreporter.h"

#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/klistcommand.h>
#include <corva/kxmainwindow.h>

#include <QStringList>

namespace {

QString number(int value)
{
    return QString::number(value, 10);
}

// The list is taken by value, so removing duplicates leaves the caller's list alone. The first
// occurrence keeps its place: a, b, a becomes "a;b".
QString joined(QStringList list, bool unique = false)
{
    if (unique)
        list.removeDuplicates();
    return list.join(QLatin1Char(';'));
}

// Commands of these types hold the real items as children, so the tab report goes through the
// children instead of reporting the command itself.
bool isGroupType(const KCommand *command)
{
    return rbtab::isType(command, "KRbDualVLayoutListCommand")
        || rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand")
        || rbtab::isType(command, "VEzuZedorudedRecentlyCommand");
}

// The rule names and ids of the tab's commands, gathered for the whole-tab reports. Preset and
// recently-used groups are no recommendation of a rule and add nothing, and neither does a
// command without a rule: its empty name would count as one more rule of the tab.
struct RuleLists
{
    // The first four lists take one entry per command, the rule named by its single fields; the
    // two "all" lists take every entry of the command's rule lists.
    QStringList mainRuleNames;
    QStringList childrenRuleNames;
    QStringList mainRuleIds;
    QStringList childrenRuleIds;
    QStringList allMainRuleIds;
    QStringList allMainRuleNames;

    void add(const KRbAppRecommendRuleData &rule)
    {
        // A substring test: a func that contains either word anywhere is left out.
        if (rule.func.contains(QLatin1String("default"))
            || rule.func.contains(QLatin1String("recently")))
            return;
        appendText(mainRuleNames, rule.mainRuleName);
        appendText(childrenRuleNames, rule.childrenRuleName);
        appendText(mainRuleIds, rule.mainRuleId);
        appendText(childrenRuleIds, rule.childrenRuleId);
        for (const QString &id : rule.mainRuleIds)
            appendText(allMainRuleIds, id);
        for (const QString &name : rule.mainRuleNames)
            appendText(allMainRuleNames, name);
    }

    // Empty texts would leave bare separators in the joined value, such as "r1;;r2".
    static void appendText(QStringList &list, const QString &text)
    {
        if (!text.isEmpty())
            list.append(text);
    }

    // Names and ids lose their duplicates separately, so their positions need not match: two rules
    // with the same name but ids 1 and 2 give one name and two ids. Callers set key13 themselves,
    // as it lies between the keys filled here.
    void fill(KRbAppRecommendEvent &event) const
    {
        event.insert(QStringLiteral("key11"), joined(mainRuleNames, true));
        event.insert(QStringLiteral("key12"), joined(childrenRuleNames, true));
        event.insert(QStringLiteral("key14"), joined(mainRuleIds, true));
        event.insert(QStringLiteral("key15"), joined(childrenRuleIds, true));
        event.insert(QStringLiteral("key16"), joined(allMainRuleNames, true));
        event.insert(QStringLiteral("key17"), joined(allMainRuleIds, true));
    }
};

// Null when there is no current window or when it has no tab command.
KRbAppRecommendTabCommand *currentTabCommand()
{
    return rbtab::findTabCommand(rbtab::currentMainWindow());
}

} // namespace

KRbAppRecommendReporter::KRbAppRecommendReporter(const KRbAppRecommendTabConfig &config,
                                                 const KRbAppRecommendBuildResult &result,
                                                 const KRbAppRecommendLightUp *lightUp)
    : m_result(result)
    , m_config(config)
    , m_fields(config, result, lightUp)
{ }

// Only the rules and the tab text come from the passed command. The lists and counts describe the
// last build, so the call belongs after the build that filled this tab.
void KRbAppRecommendReporter::reportEntranceShow(KRbAppRecommendTabCommand *tabCmd)
{
    if (!tabCmd)
        return;
    const KRbAppRecommendDisplayLists &lists = m_result.displayLists;
    KRbAppRecommendEvent event {
        { QStringLiteral("action"), QStringLiteral("show") },
        { QStringLiteral("page"), QStringLiteral("component") },
        { QStringLiteral("module"), QStringLiteral("entrance") },
        { QStringLiteral("func"), joined(lists.list(KRbAppRecommendDisplayLists::GroupNameList)) },
        { QStringLiteral("key1"), m_config.documentState },
        { QStringLiteral("key2"), joined(lists.list(KRbAppRecommendDisplayLists::IdList)) },
        { QStringLiteral("key3"), number(m_result.shownCount) },
        { QStringLiteral("key4"), joined(lists.list(KRbAppRecommendDisplayLists::NameList)) },
        { QStringLiteral("key5"), joined(lists.list(KRbAppRecommendDisplayLists::SerialIdList)) },
        { QStringLiteral("key7"), joined(lists.list(KRbAppRecommendDisplayLists::SolutionIdList)) },
        { QStringLiteral("key8"),
          joined(lists.list(KRbAppRecommendDisplayLists::SolutionNameList)) },
        { QStringLiteral("key9"),
          number(lists.list(KRbAppRecommendDisplayLists::SolutionNameList).size()) },
        { QStringLiteral("key10"), number(m_config.timeElapsed) },
        { QStringLiteral("key13"), tabCmd->text() },
    };
    RuleLists rules;
    const QList<KCommand *> items = rbtab::tabItems(tabCmd);
    for (KCommand *command : items) {
        // Rule data is looked up by the command's id, so a command without one has nothing to add.
        const QString id = rbtab::idOf(command);
        if (command && !id.isEmpty())
            rules.add(m_fields.ruleData(id));
    }
    rules.fill(event);
    postRecommendTabEvent(event);
}

// autoSelected and shownByRebuild only choose the guide value that tells how the tab came to the
// front.
void KRbAppRecommendReporter::reportTabShow(bool autoSelected, bool shownByRebuild)
{
    if (!m_tabShowPending)
        return;
    // Cleared before the tab is looked up, so a call that finds no tab command uses up the pending
    // show as well.
    m_tabShowPending = false;
    KRbAppRecommendTabCommand *tabCmd = currentTabCommand();
    if (!tabCmd)
        return;

    const KRbAppRecommendDisplayLists &lists = m_result.displayLists;
    KRbAppRecommendEvent event {
        { QStringLiteral("action"), QStringLiteral("show") },
        { QStringLiteral("func"), joined(lists.list(KRbAppRecommendDisplayLists::GroupNameList)) },
        { QStringLiteral("page"), QStringLiteral("component") },
        { QStringLiteral("module"), QStringLiteral("showlist") },
        { QStringLiteral("element"), QStringLiteral("all") },
        { QStringLiteral("zentar"), m_fields.litReportId() },
    };

    RuleLists rules;
    const QList<KCommand *> items = rbtab::tabItems(tabCmd);
    for (KCommand *command : items) {
        const QString id = rbtab::idOf(command);
        // Stricter than the entrance report: an item without a report id is left out here,
        // together with its rules.
        if (!command || id.isEmpty() || reportId(command).isEmpty())
            continue;
        // For a group this adds the rules of the group command itself; its children add none to
        // the summary.
        rules.add(m_fields.ruleData(id));
        if (!isGroupType(command)) {
            reportItemShow(command);
            continue;
        }
        auto *list = qobject_cast<KListCommand *>(command);
        if (!list)
            continue;
        // A solution group gets one event of its own ahead of the events of its children.
        if (rbtab::isType(list, "VEzuZedorudedVerticalSolutionCommand"))
            reportSolutionShow(list);
        // A property that is missing or not a number reads as 0, which here means that all
        // children show. With 6 children, a maximum of 4 reports four, 0 reports six, and 8 also
        // stops at six.
        const int maxShowCount = list->property("maxShowCount").toString().toInt();
        const int shown = maxShowCount > 0 ? maxShowCount : list->childCount();
        for (int i = 0; i < shown && i < list->childCount(); ++i) {
            if (KCommand *child = list->childAt(i))
                reportItemShow(child);
        }
    }

    QString guide;
    // Automatic selection takes precedence over a rebuild. It gives "powerguide" with a lit
    // command and "weakguide" without one; otherwise a rebuild gives "follow" and the remaining
    // case "click".
    if (autoSelected)
        guide = m_fields.isLit() ? QStringLiteral("powerguide") : QStringLiteral("weakguide");
    else
        guide = shownByRebuild ? QStringLiteral("follow") : QStringLiteral("click");

    // The show lists are used here, where the entrance report sends the full id and name lists.
    event.insert(QStringLiteral("key1"),
                 joined(lists.list(KRbAppRecommendDisplayLists::ShowIdList)));
    event.insert(QStringLiteral("key2"), number(m_result.shownCount));
    event.insert(QStringLiteral("key3"),
                 joined(lists.list(KRbAppRecommendDisplayLists::ShowNameList)));
    event.insert(QStringLiteral("key4"),
                 joined(lists.list(KRbAppRecommendDisplayLists::SerialIdList)));
    event.insert(QStringLiteral("key5"), guide);
    event.insert(QStringLiteral("key6"), m_config.documentState);
    event.insert(QStringLiteral("key7"),
                 joined(lists.list(KRbAppRecommendDisplayLists::SolutionIdList)));
    event.insert(QStringLiteral("key8"),
                 joined(lists.list(KRbAppRecommendDisplayLists::SolutionNameList)));
    event.insert(QStringLiteral("key9"),
                 number(lists.list(KRbAppRecommendDisplayLists::SolutionNameList).size()));
    event.insert(QStringLiteral("key10"),
                 joined(lists.list(KRbAppRecommendDisplayLists::TypeNameList)));
    event.insert(QStringLiteral("key13"), tabCmd->text());
    rules.fill(event);
    // Posted after the walk, because the rule lists are complete only then; the item events
    // therefore precede the summary.
    postRecommendTabEvent(event);
}

// Called for direct items as well as for children of groups. The current tab command supplies just
// the tab text, but without it nothing is posted.
void KRbAppRecommendReporter::reportItemShow(KCommand *command)
{
    KRbAppRecommendTabCommand *tabCmd = currentTabCommand();
    if (!command || !tabCmd || reportId(command).isEmpty())
        return;
    KRbAppRecommendEvent event {
        { QStringLiteral("action"), QStringLiteral("show") },
        { QStringLiteral("page"), QStringLiteral("component") },
        { QStringLiteral("module"), QStringLiteral("showlist") },
        { QStringLiteral("element"), QStringLiteral("detail") },
        { QStringLiteral("zentar"), m_fields.litReportId() },
        { QStringLiteral("key13"), tabCmd->text() },
    };
    m_fields.fillCommandFields(command, event);
    m_fields.fillParentFields(command, event);
    // An item of a solution group is recommended by the group's rules, not by its own.
    KListCommand *group = m_result.parentListOf(command);
    // key2 is read back from the event, so this has to follow the two fill calls. For a child
    // whose key2 is "solution", the rules are looked up under the group's id; other commands use
    // their own.
    const bool bySolution
        = group && event.value(QStringLiteral("key2")) == QLatin1String("solution");
    const KRbAppRecommendRuleData rule
        = m_fields.ruleData(rbtab::idOf(bySolution ? group : command));
    // Duplicates stay in, unlike in the tab summary: these are the lists of a single command's
    // rule data, in their own order.
    event.insert(QStringLiteral("key15"), joined(rule.mainRuleIds));
    event.insert(QStringLiteral("key16"), joined(rule.mainRuleNames));
    postRecommendTabEvent(event);
}

void KRbAppRecommendReporter::reportSolutionShow(KCommand *group)
{
    auto *list = qobject_cast<KListCommand *>(group);
    const QString id = rbtab::idOf(list);
    // One test covers a null command, a command that is no list and a list without an id, since
    // idOf gives an empty string for null.
    if (!list || id.isEmpty())
        return;
    QStringList ids;
    QStringList texts;
    const QList<KCommand *> children = list->children();
    for (KCommand *child : children) {
        if (!child)
            continue;
        // Id and text are appended together, so the same position in key4 and key5 describes the
        // same child. All children are listed, not just those within maxShowCount.
        ids.append(reportId(child));
        texts.append(child->text());
    }
    postRecommendTabEvent({
        { QStringLiteral("action"), QStringLiteral("show") },
        { QStringLiteral("page"), QStringLiteral("component") },
        { QStringLiteral("module"), QStringLiteral("solution") },
        { QStringLiteral("func"), m_fields.ruleData(id).func },
        { QStringLiteral("key1"), id },
        { QStringLiteral("key2"), list->text() },
        { QStringLiteral("key3"), number(list->childCount()) },
        { QStringLiteral("key4"), joined(ids) },
        { QStringLiteral("key5"), joined(texts) },
    });
}

// index is the first child of the page, not a page number.
void KRbAppRecommendReporter::reportSolutionPage(KListCommand *group, int index)
{
    if (!group)
        return;
    const int count = group->childCount();
    // An index equal to the count is accepted, but the loop below then has nothing to report.
    if (index < 0 || index > count)
        return;
    const int maxShowCount = group->property("maxShowCount").toString().toInt();
    // The last page may be short: with 6 children, a maximum of 4 and index 4, children 4 and 5
    // are reported. Here a maximum of 0 reports nothing, whereas in reportTabShow it stands for
    // all children.
    for (int k = 0; k < maxShowCount && index + k < count; ++k) {
        if (KCommand *command = group->childAt(index + k))
            reportItemShow(command);
    }
}
