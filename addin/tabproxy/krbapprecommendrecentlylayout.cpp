/*
 * Turns the recent app records into a group item, notes where that group goes, and later limits
 * how many of its apps show. prepareGroup must come before place, because layOut reads the
 * position it stored in the shared build result. place also relies on cmdIdList and maxNum being
 * settled by then, and adds what is shown to the result's count and display lists.
 */
#include "tabproxy/krbapprecommendrecentlylayout.h"

#include "engagement/krbapprecommendrecentapps.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kvexastyle.h>
#include <corva/kxmainwindow.h>

#include <QJsonObject>

KRbAppRecommendRecentlyLayout::KRbAppRecommendRecentlyLayout(const KRbAppRecommendTabConfig &config,
                                                             KRbAppRecommendBuildResult &result)
    : m_config(config)
    , m_result(result)
{ }

KRbAppRecommendInfo::Item KRbAppRecommendRecentlyLayout::item(const QJsonArray &recentApps) const
{
    QJsonArray subEntries;
    for (const QJsonValue &value : recentApps) {
        // A record with only "icon" set to "x" gets the "id" "x" and the wrapper type. Fields
        // already present are kept, even when empty. With neither "id" nor "icon", inserting the
        // undefined value leaves "id" absent.
        QJsonObject app = value.toObject();
        if (!app.contains(QStringLiteral("id")))
            app.insert(QStringLiteral("id"), app.value(QStringLiteral("icon")));
        if (!app.contains(QStringLiteral("type")))
            app.insert(QStringLiteral("type"), QStringLiteral("KRecentlyAppWrapperCommand"));
        subEntries.append(QJsonObject { { QStringLiteral("entry"), app } });
    }
    const QJsonObject entry {
        { QStringLiteral("id"), QLatin1String(rbtab::kRecentlyCmdId) },
        { QStringLiteral("type"), QStringLiteral("VEzuZedorudedRecentlyCommand") },
        { QStringLiteral("avaliableApp"), m_config.effectiveApps },
        { QStringLiteral("subEntrys"), subEntries },
    };
    KRbAppRecommendInfo::Item recently;
    recently.object = QJsonObject { { QStringLiteral("maxNum"), 5 },
                                    { QStringLiteral("name"), QStringLiteral("recently") } };
    recently.entries.append(QJsonObject { { QStringLiteral("entry"), entry } });
    return recently;
}

void KRbAppRecommendRecentlyLayout::prepareGroup(KRbAppRecommendInfo::Group &group, int insertPos,
                                                 bool isLast)
{
    const QJsonArray recentApps = readRecentAppRecords(m_config.effectiveApps);
    // A last group at position 3 is noted as 2, a last group at 0 stays at 0, and a group that is
    // not last keeps its position.
    m_result.recentlyInsertPos = (isLast && insertPos > 0) ? insertPos - 1 : insertPos;
    // Copied before the item is appended, or the kept group would already hold the recent apps.
    m_result.recentlyGroup = group;
    if (!recentApps.isEmpty())
        group.items.append(item(recentApps));
    m_result.noRecentApps = recentApps.isEmpty();
}

void KRbAppRecommendRecentlyLayout::place(KxMainWindow *mainWindow)
{
    KCommand *recently = mainWindow->commands()
        ? mainWindow->commands()->command(QLatin1String(rbtab::kRecentlyCmdId))
        : nullptr;
    if (!recently)
        return;
    const int count = layOut(recently);
    auto *recentlyList = qobject_cast<KListCommand *>(recently);
    // The window keeps the recently-used command of an earlier record registered; when this
    // build did not place it, its apps are not in the tab and must not count as shown.
    if (!recentlyList || !m_result.cmdIdList.contains(QLatin1String(rbtab::kRecentlyCmdId)))
        return;
    // The list may hold fewer apps than the limit: with 3 children and a count of 5, 3 are
    // counted.
    const int shown = qMin(recentlyList->childCount(), count);
    QList<KCommand *> shownApps;
    for (int i = 0; i < shown; ++i) {
        if (KCommand *app = recentlyList->childAt(i))
            shownApps.append(app);
    }
    m_result.shownCount += shown;
    m_result.displayLists.update(shownApps, m_result.ruleMap, m_result.functionList, 0);
}

// The smaller of the configured limit and the remaining slots wins: 5 and 2 give 2, and a
// remainder of -1 gives 0.
int KRbAppRecommendRecentlyLayout::layOut(KCommand *recently) const
{
    // A budget already overdrawn by an absurd configuration shows no recent app rather than
    // a negative count.
    const int count = qMax(0, qMin(m_config.recentlyMaxShowCount, m_result.maxNum));
    recently->setProperty("maxShowCount", QString::number(count, 10));
    // At position 0 the spacing is 1 left and 3 right, elsewhere 2 and 2, so both add up to 4
    // before scaling.
    if (m_result.recentlyInsertPos == 0) {
        recently->setProperty("leftSpacing", KVEXAStyle::dpiScaled(1.0));
        recently->setProperty("rightSpacing", KVEXAStyle::dpiScaled(3.0));
    } else {
        recently->setProperty("leftSpacing", KVEXAStyle::dpiScaled(2.0));
        recently->setProperty("rightSpacing", KVEXAStyle::dpiScaled(2.0));
    }
    return count;
}
