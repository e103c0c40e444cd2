#pragma once

#include "engagement/krbapprecommendruledata.h"
#include "engagement/krbapprecommendusage.h"

#include <QString>

class KCommand;
class KRbAppRecommendLightUp;
struct KRbAppRecommendBuildResult;
struct KRbAppRecommendTabConfig;

// Fills the fields that the usage events of the tab share: what the rule data, the last build
// and the light-up say about one command, and what it inherits from the group holding it. It
// reads the proxy's state as it stands at the moment of the report.
class KRbAppRecommendEventFields
{
public:
    KRbAppRecommendEventFields(const KRbAppRecommendTabConfig &config,
                               const KRbAppRecommendBuildResult &result,
                               const KRbAppRecommendLightUp *lightUp);

    KRbAppRecommendRuleData ruleData(const QString &id) const;
    QString documentState() const;
    // The report id of the command being lit up; empty when none is.
    QString litReportId() const;
    bool isLit() const;
    // "app_func" for a configured function, else the report name of typeSource's type.
    QString typeReportName(const QString &reportId, const KCommand *typeSource) const;

    // "func", "key4" to "key6" and "key8" to "key12" from the rule data.
    void fillRuleFields(const KRbAppRecommendRuleData &rule, KRbAppRecommendEvent &event) const;
    // The fields that describe the command itself, with the rule data of its own "id". Without
    // "zentar" and "key13", which only some reports carry.
    void fillCommandFields(const KCommand *command, KRbAppRecommendEvent &event) const;
    // A command inside another group reports that group's rule data (unless the group is the
    // recently-used one), and its page and slot when the group is a solution group.
    void fillParentFields(KCommand *command, KRbAppRecommendEvent &event) const;
    void fillSolutionPageFields(KCommand *command, KCommand *group,
                                KRbAppRecommendEvent &event) const;

private:
    const KRbAppRecommendTabConfig &m_config;
    const KRbAppRecommendBuildResult &m_result;
    const KRbAppRecommendLightUp *m_lightUp;
};
