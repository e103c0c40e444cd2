// A recommendation record's text as a server or a record file hands it over: it either fails
// with a message or yields a record that survives its own JSON form unchanged. The tab-level
// keys read the same twice (no state carried over), the template keyword rule and the
// property parser take every string and entry of it without harm.

#include "fuzzhome.h"
#include "tabproxy/krbapprecommendbudget.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/krbapprecommendinfo.h>
#include <corvalite/kapppropertyparser.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>

namespace {

bool sameConfig(const KRbAppRecommendTabConfig &a, const KRbAppRecommendTabConfig &b)
{
    return a.enableAutoSelectRibbon == b.enableAutoSelectRibbon
        && a.needLightUpIcon == b.needLightUpIcon && a.selectTimesPerDay == b.selectTimesPerDay
        && a.selectTimeCycle == b.selectTimeCycle && a.lightUpTimes == b.lightUpTimes
        && a.maxNum == b.maxNum && a.feedbackUrl == b.feedbackUrl
        && a.documentState == b.documentState && a.timeElapsed == b.timeElapsed
        && a.effectiveApps == b.effectiveApps && a.recentlyConfig == b.recentlyConfig
        && a.companyIdBlacklist == b.companyIdBlacklist
        && a.accountTypeBlacklist == b.accountTypeBlacklist
        && a.recentlyEnabled == b.recentlyEnabled
        && a.recentlyMaxShowCount == b.recentlyMaxShowCount;
}

void checkKeyword(const QString &keyword)
{
    const QString result = KRbAppRecommendBudget::templateKeyword(keyword);
    // Values only: separators of the rule never survive, and nothing is invented.
    FUZZ_CHECK(!result.contains(QLatin1Char('|')) && !result.contains(QLatin1Char(',')));
    FUZZ_CHECK(result.size() <= keyword.size());
}

void checkEntry(const QJsonObject &entry)
{
    QObject target;
    const int set = KAppPropertyParser(entry).parseProperties(&target);
    FUZZ_CHECK(set >= 0 && set <= entry.size());
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.value().isString())
            checkKeyword(it.value().toString());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzzhome::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhome::trimLog();
    const QByteArray bytes = fuzzhome::bytesOf(data, size);

    KRbAppRecommendInfo info;
    QString error;
    const bool parsed = KRbAppRecommendInfo::fromJsonText(bytes, &info, &error);
    if (!parsed) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(info.isEmpty());
        return 0;
    }

    FUZZ_CHECK(KRbAppRecommendInfo::fromJson(info.toJson()) == info);
    KRbAppRecommendInfo again;
    FUZZ_CHECK(KRbAppRecommendInfo::fromJsonText(info.toJsonText(), &again));
    FUZZ_CHECK(again == info);

    const KRbAppRecommendTabConfig first
        = KRbAppRecommendTabConfig::fromJson(info.config, QStringLiteral("vexa"));
    const KRbAppRecommendTabConfig second
        = KRbAppRecommendTabConfig::fromJson(info.config, QStringLiteral("vexa"));
    FUZZ_CHECK(sameConfig(first, second));
    FUZZ_CHECK(!KRbAppRecommendTabConfig::fromJson(info.config, QString()).recentlyEnabled);

    checkEntry(info.config);
    for (const KRbAppRecommendInfo::Group &group : qAsConst(info.groups)) {
        checkEntry(group.object);
        for (const KRbAppRecommendInfo::Item &item : group.items) {
            checkEntry(item.object);
            for (const QJsonObject &entry : item.entries) {
                checkEntry(entry);
                checkEntry(entry.value(QLatin1String("entry")).toObject());
            }
        }
    }
    return 0;
}
