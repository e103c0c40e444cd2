#include "tabproxy/krbapprecommendeventfields.h"

#include "base/vezuzedorudedutils.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendlightup.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/klistcommand.h>

namespace {
QString number(int value)
{
    return QString::number(value, 10);
}
} // namespace

KRbAppRecommendEventFields::KRbAppRecommendEventFields(const KRbAppRecommendTabConfig &config,
                                                       const KRbAppRecommendBuildResult &result,
                                                       const KRbAppRecommendLightUp *lightUp)
    : m_config(config)
    , m_result(result)
    , m_lightUp(lightUp)
{ }

KRbAppRecommendRuleData KRbAppRecommendEventFields::ruleData(const QString &id) const
{
    return m_result.ruleData(id);
}

QString KRbAppRecommendEventFields::documentState() const
{
    return m_config.documentState;
}

QString KRbAppRecommendEventFields::litReportId() const
{
    return m_lightUp ? reportId(m_lightUp->litCommand()) : QString();
}

bool KRbAppRecommendEventFields::isLit() const
{
    return m_lightUp && m_lightUp->litCommand();
}

QString KRbAppRecommendEventFields::typeReportName(const QString &reportId,
                                                   const KCommand *typeSource) const
{
    if (m_result.functionList.contains(reportId))
        return QStringLiteral("app_func");
    return vezuzedoruded::cmdTypeReportName(rbtab::typeOf(typeSource));
}

void KRbAppRecommendEventFields::fillRuleFields(const KRbAppRecommendRuleData &rule,
                                                KRbAppRecommendEvent &event) const
{
    event.insert(QStringLiteral("func"), rule.func);
    event.insert(QStringLiteral("key4"), rule.mainRuleId);
    event.insert(QStringLiteral("key5"), rule.childrenRuleId);
    event.insert(QStringLiteral("key6"), rule.keyword);
    event.insert(QStringLiteral("key8"), number(rule.score));
    event.insert(QStringLiteral("key9"), number(rule.index));
    event.insert(QStringLiteral("key10"), number(rule.position));
    event.insert(QStringLiteral("key11"), rule.mainRuleName);
    event.insert(QStringLiteral("key12"), rule.childrenRuleName);
}

void KRbAppRecommendEventFields::fillCommandFields(const KCommand *command,
                                                   KRbAppRecommendEvent &event) const
{
    const QString rid = reportId(command);
    // The rule data is found by the "id" property, while "key1" carries the report id; the two ids
    // are obtained separately and should not be swapped.
    const KRbAppRecommendRuleData rule = ruleData(rbtab::idOf(command));
    fillRuleFields(rule, event);
    event.insert(QStringLiteral("key7"), documentState());
    event.insert(QStringLiteral("key1"), rid);
    event.insert(QStringLiteral("key2"), typeReportName(rid, command));
    event.insert(QStringLiteral("key3"), command ? command->text() : QString());
    // A command matched by several main rules reports them all in one field, for example "a;b" for
    // the ids "a" and "b".
    event.insert(QStringLiteral("key15"), rule.mainRuleIds.join(QLatin1Char(';')));
    event.insert(QStringLiteral("key16"), rule.mainRuleNames.join(QLatin1Char(';')));
}

void KRbAppRecommendEventFields::fillParentFields(KCommand *command,
                                                  KRbAppRecommendEvent &event) const
{
    KListCommand *group = command ? m_result.parentListOf(command) : nullptr;
    if (!group)
        return;
    const QString groupId = rbtab::idOf(group);
    // Inside the recently-used group, or one without an id, the command keeps the rule fields and
    // type filled in for itself. The solution page fields below are still tried.
    if (!groupId.isEmpty() && groupId != QLatin1String(rbtab::kRecentlyCmdId)) {
        fillRuleFields(ruleData(groupId), event);
        event.insert(QStringLiteral("key2"), typeReportName(reportId(command), group));
    }
    fillSolutionPageFields(command, group, event);
}

void KRbAppRecommendEventFields::fillSolutionPageFields(KCommand *command, KCommand *group,
                                                        KRbAppRecommendEvent &event) const
{
    if (!command || !group || !rbtab::isType(group, "VEzuZedorudedVerticalSolutionCommand"))
        return;
    const QString groupId = rbtab::idOf(group);
    if (groupId.isEmpty())
        return;
    event.insert(QStringLiteral("key17"), groupId);
    event.insert(QStringLiteral("key18"), group->property("text").toString());
    // Read by way of a string, so a missing or non-numeric property becomes 0, which the check
    // below keeps from being used as a divisor.
    const int maxShowCount = group->property("maxShowCount").toString().toInt();
    int page = 0;
    int slot = 0;
    auto *list = qobject_cast<KListCommand *>(group);
    const int index = list ? list->indexOf(command) : -1;
    // A command that has left the group since it was recorded has no page in it.
    if (maxShowCount >= 1 && index >= 0) {
        // Page and slot both count from 1: with maxShowCount 4, the command at index 5 is on page
        // 2 in slot 2.
        page = index / maxShowCount + 1;
        slot = index % maxShowCount + 1;
    }
    event.insert(QStringLiteral("key19"), number(page));
    event.insert(QStringLiteral("key20"), number(slot));
    const KRbAppRecommendRuleData rule = ruleData(groupId);
    // The group's index and position stand for its first slot, so a group at position 3 reports 4
    // for the command in slot 2. The page is not counted in: the first slot of each page reports
    // the group's own values.
    event.insert(QStringLiteral("key9"), number(rule.index + slot - 1));
    event.insert(QStringLiteral("key10"), number(rule.position + slot - 1));
}
