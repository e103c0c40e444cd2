#include "tabproxy/krbapprecommendcommandbuilder.h"

#include "base/vezuzedorudedlog.h"
#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendbuildresult.h"
#include "tabproxy/krbapprecommendbuiltcommands.h"
#include "tabproxy/krbapprecommendcommandwiring.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <corva/kcommandfactory.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapppropertyparser.h>
#include <corvalite/kuifilter.h>

#include <QJsonArray>

namespace {
KCommand *dropped(KRbAppRecommendBuildExplanation &explanation, const char *reason,
                  const QString &logLine)
{
    vezuzedoruded::logInfo(logLine);
    explanation.setLastDrop(QLatin1String(reason), logLine);
    return nullptr;
}
} // namespace

// The config, result and built commands are held by reference, so they must outlive the builder.
KRbAppRecommendCommandBuilder::KRbAppRecommendCommandBuilder(KRbAppRecommendTabProxy *proxy,
                                                             const KRbAppRecommendTabConfig &config,
                                                             KRbAppRecommendBuildResult &result,
                                                             KRbAppRecommendBuiltCommands &built)
    : m_proxy(proxy)
    , m_config(config)
    , m_result(result)
    , m_built(built)
{ }

KCommand *KRbAppRecommendCommandBuilder::createCommand(const QJsonObject &entry,
                                                       KxMainWindow *mainWindow,
                                                       const QString &itemName)
{
    KRbAppRecommendBuildExplanation &explanation = m_result.explanation;
    if (entry.isEmpty() || !mainWindow || !mainWindow->commands()) {
        explanation.setLastDrop(QStringLiteral("emptyEntry"));
        return nullptr;
    }
    const QString id = entry.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) {
        return dropped(explanation, "missingId",
                       QStringLiteral("KRbAppRecommendTabProxy::createCommand, cmdId is empty."));
    }
    const QString type = entry.value(QStringLiteral("type")).toString();
    if (type.isEmpty()) {
        return dropped(explanation, "missingType",
                       QStringLiteral("KRbAppRecommendTabProxy::createCommand, type is empty."));
    }
    const QString filter = entry.value(QStringLiteral("filter")).toString();
    // A missing or empty filter lets the entry through.
    if (entry.contains(QStringLiteral("filter")) && !filter.isEmpty()
        && !KUiFilter().isThroughFilter(filter)) {
        return dropped(
            explanation, "filtered",
            QStringLiteral("KRbAppRecommendTabProxy::createCommand, cmd is filtered, cmdId:%1.")
                .arg(id));
    }
    const QString appId = entry.value(QStringLiteral("appId")).toString();
    if (!appId.isEmpty()) {
        KAppMgr *appMgr = KAppMgr::getInstance();
        if (!appMgr || !appMgr->getApp(appId)) {
            return dropped(
                explanation, "unknownApp",
                QStringLiteral("KRbAppRecommendTabProxy::createCommand, app not exist, appId:%1.")
                    .arg(appId));
        }
    }

    KCommands *commands = mainWindow->commands();
    KCommand *command = commands->command(id);
    // An entry of type "command" reuses whatever is registered under the id and creates only when
    // there is nothing. For another type, a registered command of that same type is replaced by a
    // new one, while one of a different type is reused. With type "A", a registered "A" is made
    // anew and a registered "B" is kept.
    const bool create
        = !command || (type != QLatin1String("command") && rbtab::typeOf(command) == type);
    if (create) {
        command = KCommandFactory::createCommand(type, mainWindow, mainWindow);
        if (!command) {
            return dropped(
                explanation, "createFailed",
                QStringLiteral(
                    "KRbAppRecommendTabProxy::createCommand, cmd create failed, cmdId:%1.")
                    .arg(id));
        }
        // Adopting comes before the later checks, so a list that is dropped further down, and so
        // never registered here, can still be released. Wiring is done on creation only; a reused
        // command gets no connections here.
        m_built.adopt(command);
        rbtab::wireCreatedCommand(command, m_proxy, m_config.recentlyEnabled);
    } else if (rbtab::holdsCommand(command, rbtab::findTabCommand(mainWindow))) {
        // The tab itself, or a list holding it, placed in one of its own groups would make the
        // tab contain itself.
        return dropped(
            explanation, "holdsTab",
            QStringLiteral(
                "KRbAppRecommendTabProxy::createCommand, cmd holds the recommend tab, cmdId:%1.")
                .arg(id));
    }

    command->setProperty("from", QStringLiteral("kapprecommendtab"));
    // The two-argument arg() fills both places in one pass, so a "%1" inside the item name is left
    // as it is.
    command->setProperty(
        "src",
        QStringLiteral("%1_recommend_%2").arg(rbtab::applicationType(rbtab::appName()), itemName));
    KAppPropertyParser(entry).parseProperties(command);
    const QJsonObject targetCmd = entry.value(QStringLiteral("targetCmd")).toObject();
    if (!targetCmd.isEmpty())
        command->setProperty("targetCmd", targetCmd.toVariantMap());
    // Set after the parser has run, so these values win over any it put under the same names. An
    // empty appId is written too, which clears one left on a reused command.
    command->setProperty("enableAppIcon", true);
    command->setProperty("appId", appId);

    auto *listCommand = qobject_cast<KListCommand *>(command);
    if (!listCommand) {
        commands->addCommand(id, command);
        return command;
    }

    // The size checks below count the commands that were really built, so the list has to be
    // filled first. A list with three sub-entries of which two are filtered out ends with one
    // child and is dropped as too small.
    fillSubEntries(listCommand, entry, mainWindow, itemName);
    const bool isSolution = type == QLatin1String("VEzuZedorudedVerticalSolutionCommand");
    if (isSolution && listCommand->childCount() == 0) {
        explanation.setLastDrop(QStringLiteral("emptySolution"));
        return nullptr;
    }
    // A solution passes with one child, and the recently-used list and type "command" pass with
    // none. Any other list needs two.
    if (type == QLatin1String("command") || isSolution
        || type == QLatin1String("VEzuZedorudedRecentlyCommand")
        || listCommand->childCount() >= 2) {
        commands->addCommand(id, command);
        return command;
    }
    return dropped(
        explanation, "listTooSmall",
        QStringLiteral(
            "KRbAppRecommendTabProxy::createCommand, listCmd not fit condition, cmdId:%1.")
            .arg(id));
}

void KRbAppRecommendCommandBuilder::fillSubEntries(KListCommand *listCommand,
                                                   const QJsonObject &entry,
                                                   KxMainWindow *mainWindow,
                                                   const QString &itemName)
{
    if (!listCommand || entry.isEmpty() || !mainWindow)
        return;
    // Returning before clear() matters: a reused list whose entry names no sub-entries keeps the
    // children it has.
    const QJsonArray subEntries = entry.value(QStringLiteral("subEntrys")).toArray();
    if (subEntries.isEmpty())
        return;
    listCommand->clear();
    const QString listId = rbtab::idOf(listCommand);
    const bool isDualList = qobject_cast<KRbDualVLayoutListCommand *>(listCommand) != nullptr;
    KRbAppRecommendBuildExplanation &explanation = m_result.explanation;
    // createCommand() may recurse and note under the current entry, so the parent's handle is kept
    // here and put back after each call.
    const int parentEntry = explanation.currentEntry();
    // subIndex counts every sub-entry, position only those that get as far as the rule data. If
    // the first has no id, the second fails to build and the third succeeds, the third has
    // subIndex 2 and position 2, yet is the first child of the list.
    int position = 1;
    int subIndex = -1;
    bool full = false;
    for (const QJsonValue &value : subEntries) {
        ++subIndex;
        const QJsonObject wrapper = value.toObject();
        const QJsonObject subEntry = wrapper.value(QStringLiteral("entry")).toObject();
        const int handle = explanation.addSubEntry(parentEntry, subIndex, subEntry);
        // Once the list is full the loop runs on only to note the remaining sub-entries.
        if (full) {
            explanation.drop(handle, QStringLiteral("listFull"));
            continue;
        }
        if (wrapper.isEmpty() || subEntry.isEmpty()) {
            explanation.drop(handle, QStringLiteral("emptyEntry"));
            continue;
        }
        const QString subId = subEntry.value(QStringLiteral("id")).toString();
        if (subId.isEmpty()) {
            explanation.drop(handle, QStringLiteral("missingId"));
            continue;
        }
        // A command shown elsewhere in the tab is not repeated.
        if (m_result.cmdIdList.contains(subId)) {
            explanation.drop(handle, QStringLiteral("alreadyPlaced"));
            continue;
        }
        explanation.setCurrentEntry(handle);
        KCommand *sub = createCommand(subEntry, mainWindow, itemName);
        explanation.setCurrentEntry(parentEntry);
        if (sub) {
            listCommand->append(sub);
            m_result.setParentList(sub, listCommand);
            explanation.place(handle, listId, itemName, listCommand->childCount(), -1);
        } else {
            // Each null return of createCommand() sets a reason first, so what is read here
            // belongs to this sub-entry and not to one nested in it.
            explanation.drop(handle, explanation.lastDropReason(), explanation.lastDropLine());
        }
        // Rule data is recorded even when the sub-command was dropped. A list with rule data of
        // its own, perhaps from an earlier build, lends its index to all its sub-entries;
        // otherwise each takes its position.
        if (!listId.isEmpty()) {
            const int index = m_result.ruleMap.contains(listId)
                ? m_result.ruleMap.value(listId).index
                : position;
            m_result.recordRuleData(subId, itemName, subEntry, index);
        }
        // A two-row list stops at its second command, once that has its rule data too.
        if (sub && isDualList && listCommand->childCount() == 2) {
            // With no parent entry there is nothing to note the rest under, so the loop can end.
            // Otherwise, of five sub-entries where the first fails, the second and third fill the
            // list and the last two are noted as "listFull".
            if (parentEntry < 0)
                break;
            full = true;
            continue;
        }
        ++position;
    }
}
