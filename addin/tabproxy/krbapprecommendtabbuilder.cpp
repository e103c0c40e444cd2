#include "tabproxy/krbapprecommendtabbuilder.h"

#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendrecentapps.h"
#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendbudget.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendlightup.h"
#include "tabproxy/krbapprecommendtabconfig.h"
#include "tabproxy/krbapprecommendtabframe.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kapplication.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kvexastyle.h>
#include <corva/kxmainwindow.h>

#include <QJsonArray>
#include <QSet>

#include <limits>

namespace {

// The recently-used item that the build appends to the recently-used group.
KRbAppRecommendInfo::Item recentlyItem(const QJsonArray &recentApps,
                                       const QJsonObject &effectiveApps)
{
    QJsonArray subEntries;
    for (const QJsonValue &value : recentApps) {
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
        { QStringLiteral("avaliableApp"), effectiveApps },
        { QStringLiteral("subEntrys"), subEntries },
    };
    KRbAppRecommendInfo::Item item;
    item.object = QJsonObject { { QStringLiteral("maxNum"), 5 },
                                { QStringLiteral("name"), QStringLiteral("recently") } };
    item.entries.append(QJsonObject { { QStringLiteral("entry"), entry } });
    return item;
}

// Commands are created hidden and their widgets bring them up to date only once they are
// built, so a tab shown within the build would count what the user sees as not shown. The
// sub-commands come first, since a list may show itself only when one of them is visible.
void updatePlaced(KCommand *command, QSet<KCommand *> &seen)
{
    if (!command || seen.contains(command))
        return;
    seen.insert(command);
    if (auto *list = qobject_cast<KListCommand *>(command)) {
        const QList<KCommand *> children = list->children();
        for (KCommand *child : children)
            updatePlaced(child, seen);
    }
    command->update();
}

} // namespace

KRbAppRecommendTabBuilder::KRbAppRecommendTabBuilder(KRbAppRecommendTabProxy *proxy,
                                                     const KRbAppRecommendTabConfig &config)
    : m_proxy(proxy)
    , m_config(config)
    , m_commands(proxy, config, m_result, m_built)
{ }

void KRbAppRecommendTabBuilder::startBuild()
{
    m_result.startBuild(m_config.maxNum);
}

bool KRbAppRecommendTabBuilder::build(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
                                      const KRbAppRecommendInfo &info)
{
    const bool filled = fill(mainWindow, tabCmd, info);
    releaseReplacedCommands(mainWindow);
    m_result.explanation.finishBuild(m_result.shownCount, m_result.maxNum);
    return filled;
}

void KRbAppRecommendTabBuilder::releaseReplacedCommands(KxMainWindow *mainWindow)
{
    QList<KMainWindow *> windows;
    if (KApplication *app = KApplication::instance())
        windows = app->getMainWindows();
    if (mainWindow && !windows.contains(mainWindow))
        windows.append(mainWindow);
    QList<KCommand *> keep;
    if (const KRbAppRecommendLightUp *lightUp = m_proxy ? m_proxy->lightUp() : nullptr) {
        keep = lightUp->candidates();
        keep.append(lightUp->litCommand());
    }
    m_built.release(windows, keep);
}

bool KRbAppRecommendTabBuilder::fill(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
                                     const KRbAppRecommendInfo &info)
{
    // The auxiliary group stays; everything else leaves the tab but stays registered with the
    // window, so that host commands and earlier commands can be placed again.
    for (int index = 0; index < tabCmd->childCount();) {
        KCommand *child = tabCmd->childAt(index);
        if (child && rbtab::isAuxGroup(child))
            ++index;
        else
            tabCmd->remove(index, false);
    }

    KRbAppRecommendBuildExplanation &explanation = m_result.explanation;
    int insertPos = 0;
    QList<KRbAppRecommendInfo::Group> presetGroups;
    QList<int> presetIndexes;
    const int groupCount = info.groups.size();
    for (int g = 0; g < groupCount; ++g) {
        KRbAppRecommendInfo::Group group = info.groups.at(g);
        const QString groupName = group.object.value(QStringLiteral("groupName")).toString();
        if (groupName.contains(QLatin1String("default"))) {
            presetGroups.append(group);
            presetIndexes.append(g);
            continue;
        }
        explanation.setGroup(g, groupName, group.items.size());
        const bool isLast = g == groupCount - 1;
        const bool isRecently = groupName.contains(QLatin1String("recently"));
        if (isRecently && m_config.recentlyEnabled) {
            const QJsonArray recentApps = readRecentAppRecords(m_config.effectiveApps);
            m_result.recentlyInsertPos = (isLast && insertPos > 0) ? insertPos - 1 : insertPos;
            m_result.recentlyGroup = info.groups.at(g);
            if (!recentApps.isEmpty())
                group.items.append(recentlyItem(recentApps, m_config.effectiveApps));
            m_result.noRecentApps = recentApps.isEmpty();
        }

        KListCommand *groupCmd = createFilledGroupCommand(group, mainWindow);
        if (!groupCmd)
            continue;
        if (isRecently && !m_result.noRecentApps) {
            if (!isLast || insertPos == 0) {
                tabCmd->insert(insertPos, groupCmd);
                insertPos += 1;
            } else {
                // The last group joins the group before it: it takes that group's separator.
                tabCmd->remove(insertPos - 1, false);
                tabCmd->insert(insertPos - 1, groupCmd);
                tabCmd->insertSeparator(insertPos);
                insertPos += 1;
            }
        } else {
            tabCmd->insert(insertPos, groupCmd);
            tabCmd->insertSeparator(insertPos + 1);
            insertPos += 2;
        }
    }
    m_result.hasPresetGroups = !presetGroups.isEmpty();
    explanation.setSummary(QStringLiteral("recentlyPosition"),
                           m_result.cmdIdList.contains(QLatin1String(rbtab::kRecentlyCmdId))
                               ? m_result.recentlyInsertPos
                               : -1);

    explanation.notePresets(presetGroups, presetIndexes, m_result.shownCount > 0,
                            m_result.noRecentApps);

    if (m_result.shownCount == 0
        && !tryCreatePresetCmdList(insertPos, mainWindow, tabCmd, presetGroups, presetIndexes)) {
        explanation.setSummary(QStringLiteral("tabClosed"), true);
        return false;
    }
    explanation.setSummary(QStringLiteral("tabClosed"), false);

    placeRecentlyCommand(mainWindow);

    KCommand *lastChild = tabCmd->childAt(tabCmd->childCount() - 1);
    if (tabCmd->childCount() == 0 || !lastChild || !rbtab::isAuxGroup(lastChild)) {
        if (KListCommand *auxGroup = rbtab::createAuxGroup(mainWindow))
            tabCmd->append(auxGroup);
    }
    return true;
}

void KRbAppRecommendTabBuilder::placeRecentlyCommand(KxMainWindow *mainWindow)
{
    KCommand *recently = mainWindow->commands()
        ? mainWindow->commands()->command(QLatin1String(rbtab::kRecentlyCmdId))
        : nullptr;
    if (!recently)
        return;
    const int count = layOutRecently(recently);
    auto *recentlyList = qobject_cast<KListCommand *>(recently);
    // The window keeps the recently-used command of an earlier record registered; when this
    // build did not place it, its apps are not in the tab and must not count as shown.
    if (!recentlyList || !m_result.cmdIdList.contains(QLatin1String(rbtab::kRecentlyCmdId)))
        return;
    const int shown = qMin(recentlyList->childCount(), count);
    QList<KCommand *> shownApps;
    for (int i = 0; i < shown; ++i) {
        if (KCommand *app = recentlyList->childAt(i))
            shownApps.append(app);
    }
    m_result.shownCount += shown;
    m_result.displayLists.update(shownApps, m_result.ruleMap, m_result.functionList, 0);
}

int KRbAppRecommendTabBuilder::layOutRecently(KCommand *recently) const
{
    // A budget already overdrawn by an absurd configuration shows no recent app rather than
    // a negative count.
    const int count = qMax(0, qMin(m_config.recentlyMaxShowCount, m_result.maxNum));
    recently->setProperty("maxShowCount", QString::number(count, 10));
    if (m_result.recentlyInsertPos == 0) {
        recently->setProperty("leftSpacing", KVEXAStyle::dpiScaled(1.0));
        recently->setProperty("rightSpacing", KVEXAStyle::dpiScaled(3.0));
    } else {
        recently->setProperty("leftSpacing", KVEXAStyle::dpiScaled(2.0));
        recently->setProperty("rightSpacing", KVEXAStyle::dpiScaled(2.0));
    }
    return count;
}

KListCommand *KRbAppRecommendTabBuilder::createRecentlyGroupCommand(const QJsonArray &recentApps,
                                                                    KxMainWindow *mainWindow)
{
    KRbAppRecommendInfo::Group group = m_result.recentlyGroup;
    group.items.append(recentlyItem(recentApps, m_config.effectiveApps));
    // Another window's copy of the group is no decision of the build.
    m_result.explanation.setRecording(false);
    const int maxNum = m_result.maxNum;
    const int shownCount = m_result.shownCount;
    const int templateMaxNum = m_result.templateMaxNum;
    const KRbAppRecommendIdList functionList = m_result.functionList;
    const KRbAppRecommendDisplayLists displayLists = m_result.displayLists;
    KListCommand *groupCmd = createGroupCommand(group, mainWindow);
    m_result.maxNum = maxNum;
    m_result.shownCount = shownCount;
    m_result.templateMaxNum = templateMaxNum;
    m_result.functionList = functionList;
    m_result.displayLists = displayLists;
    m_result.explanation.setRecording(true);
    return groupCmd;
}

KListCommand *KRbAppRecommendTabBuilder::createGroupCommand(const KRbAppRecommendInfo::Group &group,
                                                            KxMainWindow *mainWindow)
{
    const QString groupName = group.object.value(QStringLiteral("groupName")).toString();
    if (groupName.isEmpty() || !mainWindow) {
        m_result.explanation.noteGroup(group, QStringLiteral("unnamedGroup"));
        return nullptr;
    }
    auto *groupCmd = new KRbAppRecommendLayoutListCommand(mainWindow, mainWindow);
    m_built.adopt(groupCmd);
    groupCmd->setProperty(
        "id", QStringLiteral("%1_%2").arg(QStringLiteral("RB_AppRecommendGroupCmd"), groupName));
    const bool preset = groupName.contains(QLatin1String("default"));
    for (int i = 0; i < group.items.size(); ++i) {
        const KRbAppRecommendInfo::Item &item = group.items.at(i);
        const QString itemName = item.object.value(QStringLiteral("name")).toString();
        m_result.explanation.setItem(i, itemName);
        const QList<KCommand *> commands = createItemCommands(item, mainWindow, groupName, preset);
        if (!commands.isEmpty())
            addToGroup(groupCmd, commands, itemName);
    }
    m_entryHandles.clear();
    return groupCmd;
}

KListCommand *
KRbAppRecommendTabBuilder::createFilledGroupCommand(const KRbAppRecommendInfo::Group &group,
                                                    KxMainWindow *mainWindow)
{
    KListCommand *groupCmd = createGroupCommand(group, mainWindow);
    if (groupCmd && groupCmd->childCount() == 0) {
        // Nobody else knows a group command that was never placed.
        delete groupCmd;
        return nullptr;
    }
    return groupCmd;
}

void KRbAppRecommendTabBuilder::addToGroup(KListCommand *group, const QList<KCommand *> &commands,
                                           const QString &itemName)
{
    QSet<KCommand *> updated;
    for (KCommand *command : commands) {
        if (!command)
            continue;
        group->append(command);
        m_result.explanation.place(
            m_entryHandles.value(command, -1), rbtab::idOf(group), itemName, group->childCount(),
            KRbAppRecommendBudget::weight(command, m_result.templateMaxNum, true));
        updatePlaced(command, updated);
        const QString id = rbtab::idOf(command);
        m_result.cmdIdList.appendUnique(id);
    }
}

QList<KCommand *>
KRbAppRecommendTabBuilder::createItemCommands(const KRbAppRecommendInfo::Item &item,
                                              KxMainWindow *mainWindow, const QString &groupName,
                                              bool preset)
{
    QList<KCommand *> result;
    if (!mainWindow)
        return result;
    const int itemMax = preset ? 0 : item.object.value(QStringLiteral("maxNum")).toInt();
    const QString name = item.object.value(QStringLiteral("name")).toString();

    KRbAppRecommendBuildExplanation &explanation = m_result.explanation;
    int position = 1;
    for (int e = 0; e < item.entries.size(); ++e) {
        const QJsonObject &wrapper = item.entries.at(e);
        const QJsonObject entry = wrapper.value(QStringLiteral("entry")).toObject();
        const int handle = explanation.addEntry(e, entry);
        if (wrapper.isEmpty() || entry.isEmpty()) {
            explanation.drop(handle, QStringLiteral("emptyEntry"));
            continue;
        }
        explanation.setCurrentEntry(handle);
        KCommand *command = m_commands.createCommand(entry, mainWindow, name);
        explanation.setCurrentEntry(-1);
        if (!command) {
            explanation.drop(handle, explanation.lastDropReason(), explanation.lastDropLine());
            continue;
        }
        const QString id = entry.value(QStringLiteral("id")).toString();
        if (handle >= 0)
            m_entryHandles.insert(command, handle);
        if (!preset && rbtab::isType(command, "KxDocTemplateContainerCommand")) {
            m_result.templateMaxNum = itemMax;
            QString keyword = KRbAppRecommendBudget::templateKeyword(
                entry.value(QStringLiteral("keyword")).toString());
            command->setProperty("keyword", keyword.replace(QLatin1Char(';'), QLatin1Char(',')));
        }
        if (!preset && rbtab::isType(command, "KWorkspaceAppPanelCommand"))
            command->setProperty("disablePanelMoreBtn", true);
        if (name == QLatin1String("function"))
            m_result.functionList.append(reportId(command));
        m_result.recordRuleData(id, groupName, entry, position);
        result.append(command);

        auto *listCommand = qobject_cast<KListCommand *>(command);
        if (listCommand && rbtab::isType(command, "VEzuZedorudedVerticalSolutionCommand"))
            position += KRbAppRecommendBudget::solutionShownChildren(listCommand, true);
        else
            position += 1;
    }

    if (name == QLatin1String("recently"))
        return result;
    const QList<KCommand *> offered = result;
    int room = 0;
    if (preset) {
        room = applyPresetBudget(result);
    } else {
        if (name == QLatin1String("category") && !result.isEmpty())
            KRbAppRecommendBudget::sortByChildCount(result);
        room = applyItemBudget(result, itemMax);
    }
    if (result.size() < offered.size()) {
        for (KCommand *command : offered) {
            if (!result.contains(command))
                explanation.dropForBudget(
                    m_entryHandles.value(command, -1),
                    KRbAppRecommendBudget::weight(command, m_result.templateMaxNum, true), room);
        }
    }
    countShown(result);
    return result;
}

int KRbAppRecommendTabBuilder::applyItemBudget(QList<KCommand *> &commands, int itemMax)
{
    KRbAppRecommendBudget::moveOverexposedBehind(commands);
    const int limit = qMin(m_result.maxNum, itemMax);
    int weight = KRbAppRecommendBudget::weight(commands, m_result.templateMaxNum);
    if (weight > limit)
        commands = KRbAppRecommendBudget::trim(commands, limit, m_result.templateMaxNum, &weight);
    m_result.maxNum -= weight;
    return limit - weight;
}

int KRbAppRecommendTabBuilder::applyPresetBudget(QList<KCommand *> &commands)
{
    if (commands.isEmpty())
        return m_result.maxNum;
    int weight = KRbAppRecommendBudget::weight(commands, m_result.templateMaxNum);
    const int maxNum = m_result.maxNum;
    int budget = maxNum;
    if (weight > maxNum) {
        budget = maxNum > std::numeric_limits<int>::min() ? maxNum - 1 : maxNum;
        commands = KRbAppRecommendBudget::trim(commands, budget, m_result.templateMaxNum, &weight);
    }
    m_result.maxNum -= weight;
    return budget - weight;
}

void KRbAppRecommendTabBuilder::countShown(const QList<KCommand *> &commands)
{
    int addedNames = 0;
    const int solutionItems = m_result.displayLists.update(commands, m_result.ruleMap,
                                                           m_result.functionList, 0, &addedNames);
    m_result.shownCount += commands.size();
    // A shown solution group counts as the items it shows, not as one command.
    if (solutionItems > 0)
        m_result.shownCount += solutionItems - addedNames;
}

bool KRbAppRecommendTabBuilder::tryCreatePresetCmdList(
    int &insertPos, KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
    const QList<KRbAppRecommendInfo::Group> &presetGroups, const QList<int> &presetIndexes)
{
    if (!m_result.noRecentApps) {
        rbtab::logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryCreatePresetCmdList, mathing "
                                      "data is empty, try to show preset data."));
        for (int p = 0; p < presetGroups.size(); ++p) {
            const KRbAppRecommendInfo::Group &group = presetGroups.at(p);
            m_result.explanation.setGroup(
                presetIndexes.at(p), group.object.value(QStringLiteral("groupName")).toString(),
                group.items.size());
            KListCommand *groupCmd = createFilledGroupCommand(group, mainWindow);
            if (!groupCmd)
                continue;
            tabCmd->insert(insertPos, groupCmd);
            tabCmd->insertSeparator(insertPos + 1);
            insertPos += 2;
        }
    }
    if (m_result.shownCount > 0)
        return true;
    rbtab::logInfo(QStringLiteral("KRbAppRecommendTabProxy::tryCreatePresetCmdList, all data is "
                                  "empty, close recommend tab."));
    return false;
}

void KRbAppRecommendTabBuilder::publishExplanation(KRbAppRecommendTabCommand *tabCmd) const
{
    if (tabCmd)
        tabCmd->setProperty("buildExplanation", m_result.explanation.toJson());
}
