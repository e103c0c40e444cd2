/*
 * Turns clicks, hovers and opened lists on the tab into key-value events and posts them through
 * postRecommendTabEvent. Command clicks branch on whether the build result knows a parent group
 * for the command, and the three panel button reports share reportPanelAction. The event fields
 * object supplies rule data, type names and document state. A command without a report id is
 * dropped, except for the items of an opened list, which are posted as they are.
 */
#include "tabproxy/krbapprecommendinteractionreporter.h"

#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendeventfields.h"
#include "tabproxy/krbapprecommendhostlookup.h"

#include <corva/klistcommand.h>
#include <corva/kxmainwindow.h>

#include <QStringList>

namespace {
// Puts a list into one event value: "a" and "b" become "a;b", a single entry stays bare, and an
// empty list gives an empty string.
QString joined(const QStringList &list)
{
    return list.join(QLatin1Char(';'));
}
} // namespace

// Both arguments are kept as references: they must outlive the reporter, and later changes to them
// show in the next event.
KRbAppRecommendInteractionReporter::KRbAppRecommendInteractionReporter(
    const KRbAppRecommendEventFields &fields, const KRbAppRecommendBuildResult &result)
    : m_fields(fields)
    , m_result(result)
{ }

void KRbAppRecommendInteractionReporter::reportCommandClick(KCommand *command)
{
    // The tab is looked up before the group check, so a window without it reports no click by this
    // route, grouped or not. Its text is also needed for key13 below.
    KRbAppRecommendTabCommand *tabCmd = rbtab::findTabCommand(rbtab::currentMainWindow());
    if (!command || !tabCmd)
        return;
    if (m_result.parentListOf(command)) {
        reportSubCommandClick(command);
        return;
    }
    if (reportId(command).isEmpty())
        return;
    KRbAppRecommendEvent event {
        { QStringLiteral("action"), QStringLiteral("click") },
        { QStringLiteral("page"), QStringLiteral("component") },
        { QStringLiteral("module"), QStringLiteral("toservice") },
        { QStringLiteral("zentar"), m_fields.litReportId() },
        { QStringLiteral("key13"), tabCmd->text() },
    };
    m_fields.fillCommandFields(command, event);
    postRecommendTabEvent(event);
}

void KRbAppRecommendInteractionReporter::reportSubCommandClick(KCommand *command)
{
    // The parent is looked up again because this method is public and can be called without going
    // through reportCommandClick.
    KListCommand *group = command ? m_result.parentListOf(command) : nullptr;
    const QString groupId = rbtab::idOf(group);
    const QString rid = reportId(command);
    if (!group || groupId.isEmpty() || rid.isEmpty())
        return;
    // Using a list that sits in a group is using the group as well.
    if (rbtab::isType(command, "KRbDualVLayoutListCommand")
        || rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand"))
        KRbAppRecommendEngagementStore::recordExposureClick(groupId);

    // The page depends on the group's type: a child of a VEzuZedorudedRecentlyCommand is reported
    // on "component", while a child of a list outside these three types is reported on "menu".
    const bool onSurface = rbtab::isType(group, "KRbDualVLayoutListCommand")
        || rbtab::isType(group, "VEzuZedorudedVerticalSolutionCommand")
        || rbtab::isType(group, "VEzuZedorudedRecentlyCommand");
    // Two rule lookups are made: this one, by the command's id, fills key15 and key16, and the one
    // by groupId further down hands the group's rule data to fillRuleFields.
    const KRbAppRecommendRuleData own = m_fields.ruleData(rbtab::idOf(command));
    KRbAppRecommendEvent event {
        { QStringLiteral("action"), QStringLiteral("click") },
        { QStringLiteral("page"),
          onSurface ? QStringLiteral("component") : QStringLiteral("menu") },
        { QStringLiteral("module"), QStringLiteral("toservice") },
        { QStringLiteral("zentar"), m_fields.litReportId() },
        { QStringLiteral("key1"), rid },
        { QStringLiteral("key2"), m_fields.typeReportName(rid, group) },
        { QStringLiteral("key3"), command->text() },
        { QStringLiteral("key7"), m_fields.documentState() },
        { QStringLiteral("key15"), joined(own.mainRuleIds) },
        { QStringLiteral("key16"), joined(own.mainRuleNames) },
    };
    m_fields.fillRuleFields(m_fields.ruleData(groupId), event);
    m_fields.fillSolutionPageFields(command, group, event);
    postRecommendTabEvent(event);
}

void KRbAppRecommendInteractionReporter::reportMenuPopup(KListCommand *list)
{
    const QString rid = reportId(list);
    if (!list || rid.isEmpty())
        return;
    // The list's rule, type name and zentar are read once before the loop, so the item events and
    // the closing event agree on them.
    const KRbAppRecommendRuleData listRule = m_fields.ruleData(rid);
    const QString typeName = m_fields.typeReportName(rid, list);
    const QString zentar = m_fields.litReportId();
    QStringList itemIds;
    const QList<KCommand *> children = list->children();
    for (KCommand *command : children) {
        if (!command)
            continue;
        // The id is gathered even when empty, which keeps key4 of the closing event in step with
        // the show events: ids "a", "" and "c" give "a;;c" and three events.
        const QString itemId = reportId(command);
        itemIds.append(itemId);
        const KRbAppRecommendRuleData rule = m_fields.ruleData(rbtab::idOf(command));
        // func, key9, key10, key15 and key16 come from the list's rule; the other rule fields come
        // from the item's own.
        postRecommendTabEvent({
            { QStringLiteral("action"), QStringLiteral("show") },
            { QStringLiteral("page"), QStringLiteral("menu") },
            { QStringLiteral("func"), listRule.func },
            { QStringLiteral("zentar"), zentar },
            { QStringLiteral("key1"), itemId },
            { QStringLiteral("key2"), typeName },
            { QStringLiteral("key3"), command->text() },
            { QStringLiteral("key4"), rule.mainRuleId },
            { QStringLiteral("key5"), rule.childrenRuleId },
            { QStringLiteral("key6"), rule.keyword },
            { QStringLiteral("key7"), m_fields.documentState() },
            { QStringLiteral("key8"), QString::number(rule.score, 10) },
            { QStringLiteral("key9"), QString::number(listRule.index, 10) },
            { QStringLiteral("key10"), QString::number(listRule.position, 10) },
            { QStringLiteral("key11"), rule.mainRuleName },
            { QStringLiteral("key12"), rule.childrenRuleName },
            { QStringLiteral("key15"), joined(listRule.mainRuleIds) },
            { QStringLiteral("key16"), joined(listRule.mainRuleNames) },
        });
    }
    // Posted after the loop because key4 needs the ids gathered there; a list without children
    // still sends this event, with key4 empty.
    postRecommendTabEvent({
        { QStringLiteral("action"), QStringLiteral("click") },
        { QStringLiteral("page"), QStringLiteral("menu") },
        { QStringLiteral("func"), listRule.func },
        { QStringLiteral("zentar"), zentar },
        { QStringLiteral("key1"), rid },
        { QStringLiteral("key2"), typeName },
        { QStringLiteral("key3"), list->text() },
        { QStringLiteral("key4"), joined(itemIds) },
    });
}

void KRbAppRecommendInteractionReporter::reportToolTipShow(KCommand *command)
{
    reportPanelAction(command,
                      { { QStringLiteral("action"), QStringLiteral("hover") },
                        { QStringLiteral("page"), QStringLiteral("component") },
                        { QStringLiteral("module"), QStringLiteral("service") } });
}

// srcType goes out as zentar, the field that command clicks fill from litReportId.
void KRbAppRecommendInteractionReporter::reportUseNowClick(KCommand *command,
                                                           const QString &srcType)
{
    reportPanelAction(command,
                      { { QStringLiteral("action"), QStringLiteral("click") },
                        { QStringLiteral("page"), QStringLiteral("component") },
                        { QStringLiteral("module"), QStringLiteral("toservice") },
                        { QStringLiteral("zentar"), srcType } });
}

void KRbAppRecommendInteractionReporter::reportLearningTipClick(KCommand *command)
{
    reportPanelAction(command,
                      { { QStringLiteral("action"), QStringLiteral("click") },
                        { QStringLiteral("page"), QStringLiteral("component") },
                        { QStringLiteral("module"), QStringLiteral("tovideo") } });
}

// The event arrives by value, holding the fields that tell the three callers apart, and is
// completed here with those of the command and its parent.
void KRbAppRecommendInteractionReporter::reportPanelAction(KCommand *command,
                                                           KRbAppRecommendEvent event)
{
    if (!command || reportId(command).isEmpty())
        return;
    m_fields.fillCommandFields(command, event);
    m_fields.fillParentFields(command, event);
    postRecommendTabEvent(event);
}
