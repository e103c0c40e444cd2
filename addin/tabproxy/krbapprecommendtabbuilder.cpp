/*
 * Fills the recommendation tab from a record in one pass: the tab is emptied down to its auxiliary
 * group, matching groups are inserted from the front, and preset groups are tried only when
 * nothing was shown. The count of shown commands in the shared build result decides between these
 * paths and whether the tab closes. Each build needs startBuild() first, then build(), which
 * fills, then releases old commands, then finishes the explanation. The insert position is carried
 * through every step, so each insertion has to advance it by exactly what it added.
 */
#include "tabproxy/krbapprecommendtabbuilder.h"

#include "base/vezuzedorudedlog.h"
#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabconfig.h"
#include "tabproxy/krbapprecommendtabframe.h"

#include <corva/kapplication.h>
#include <corva/klistcommand.h>
#include <corva/kxmainwindow.h>

#include <QJsonArray>

// The helpers are handed m_result and m_built, which the header declares before them; members are
// constructed in declaration order, so moving those two below the helpers would pass on objects
// not yet constructed. m_config is a reference to the owner's configuration, so a new record's
// values are seen here without being passed again.
KRbAppRecommendTabBuilder::KRbAppRecommendTabBuilder(KRbAppRecommendTabProxy *proxy,
                                                     const KRbAppRecommendTabConfig &config)
    : m_config(config)
    , m_commands(proxy, config, m_result, m_built)
    , m_groups(m_result, m_built, m_commands)
    , m_recently(config, m_result)
{ }

void KRbAppRecommendTabBuilder::startBuild()
{
    // The budget is read at this moment, so the owner has to assign the new configuration before
    // calling this.
    m_result.startBuild(m_config.maxNum);
}

bool KRbAppRecommendTabBuilder::build(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
                                      const KRbAppRecommendInfo &info,
                                      const QList<KCommand *> &keep)
{
    // The result is kept while the clean-up runs, because a build that shows nothing has replaced
    // commands to release too.
    const bool filled = fill(mainWindow, tabCmd, info);
    // This has to follow fill(): only then is it known which commands of earlier builds were
    // placed again and which are in no tab.
    releaseReplacedCommands(mainWindow, keep);
    m_result.explanation.finishBuild(m_result.shownCount, m_result.maxNum);
    return filled;
}

void KRbAppRecommendTabBuilder::releaseReplacedCommands(KxMainWindow *mainWindow,
                                                        const QList<KCommand *> &keep)
{
    // Every main window counts, not just the one being built, since another window's tab may still
    // hold a command of an earlier build. The window being built is added when the application
    // does not list it.
    QList<KMainWindow *> windows;
    if (KApplication *app = KApplication::instance())
        windows = app->getMainWindows();
    if (mainWindow && !windows.contains(mainWindow))
        windows.append(mainWindow);
    m_built.release(windows, keep);
}

bool KRbAppRecommendTabBuilder::fill(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
                                     const KRbAppRecommendInfo &info)
{
    // The auxiliary group stays; everything else leaves the tab but stays registered with the
    // window, so that host commands and earlier commands can be placed again.
    for (int index = 0; index < tabCmd->childCount();) {
        // A removal moves the next child to the same index, so the index advances only past an
        // auxiliary group. With children A, aux, B: A goes at index 0, aux is then passed at 0, B
        // goes at 1, and aux alone is left.
        KCommand *child = tabCmd->childAt(index);
        if (child && rbtab::isAuxGroup(child))
            ++index;
        else
            tabCmd->remove(index, false);
    }

    KRbAppRecommendBuildExplanation &explanation = m_result.explanation;
    // Positions count from the front, so every group lands before an auxiliary group that survived
    // the clearing.
    int insertPos = 0;
    QList<KRbAppRecommendInfo::Group> presetGroups;
    QList<int> presetIndexes;
    const int groupCount = info.groups.size();
    for (int g = 0; g < groupCount; ++g) {
        KRbAppRecommendInfo::Group group = info.groups.at(g);
        const QString groupName = group.object.value(QStringLiteral("groupName")).toString();
        // Preset groups are set aside with their index in the record, for use after the loop if
        // nothing else was shown. They still count towards groupCount: with A, recently, default,
        // the recently-used group is not the last one.
        if (groupName.contains(QLatin1String("default"))) {
            presetGroups.append(group);
            presetIndexes.append(g);
            continue;
        }
        explanation.setGroup(g, groupName, group.items.size());
        const bool isLast = g == groupCount - 1;
        const bool isRecently = groupName.contains(QLatin1String("recently"));
        if (isRecently && m_config.recentlyEnabled)
            m_recently.prepareGroup(group, insertPos, isLast);

        KListCommand *groupCmd = m_groups.createFilledGroupCommand(group, mainWindow);
        // A group without a command takes no position and no separator, so insertPos stays as it
        // is.
        if (!groupCmd)
            continue;
        if (isRecently && !m_result.noRecentApps) {
            // A recently-used group that is not last gets no separator, so the next group follows
            // it directly. The same holds for a last one at position 0, where there is no earlier
            // separator to take over.
            if (!isLast || insertPos == 0) {
                tabCmd->insert(insertPos, groupCmd);
                insertPos += 1;
            } else {
                // The last group joins the group before it: it takes that group's separator.
                tabCmd->remove(insertPos - 1, false);
                // Example: after groups A and B the tab is A, sep, B, sep and insertPos is 4. The
                // separator at 3 is removed, the group goes in at 3 and a new separator at 4,
                // giving A, sep, B, recently, sep with insertPos 5.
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
    // True as soon as the record carries preset groups, even if none gets shown; the proxy
    // computes no light-up candidates then.
    m_result.hasPresetGroups = !presetGroups.isEmpty();
    explanation.setSummary(QStringLiteral("recentlyPosition"),
                           m_result.cmdIdList.contains(QLatin1String(rbtab::kRecentlyCmdId))
                               ? m_result.recentlyInsertPos
                               : -1);

    // Called before the presets are tried, because building them can raise shownCount and change
    // what is noted.
    explanation.notePresets(presetGroups, presetIndexes, m_result.shownCount > 0,
                            m_result.noRecentApps);

    if (m_result.shownCount == 0
        && !tryCreatePresetCmdList(insertPos, mainWindow, tabCmd, presetGroups, presetIndexes)) {
        explanation.setSummary(QStringLiteral("tabClosed"), true);
        return false;
    }
    explanation.setSummary(QStringLiteral("tabClosed"), false);

    m_recently.place(mainWindow);

    KCommand *lastChild = tabCmd->childAt(tabCmd->childCount() - 1);
    if (tabCmd->childCount() == 0 || !lastChild || !rbtab::isAuxGroup(lastChild)) {
        if (KListCommand *auxGroup = rbtab::createAuxGroup(mainWindow))
            tabCmd->append(auxGroup);
    }
    // Read again, because a newly created group is now the last child. Without a window none is
    // created, and the URL is then set on nothing.
    lastChild = tabCmd->childAt(tabCmd->childCount() - 1);
    if (rbtab::isAuxGroup(lastChild))
        rbtab::setFeedbackUrl(qobject_cast<KListCommand *>(lastChild), m_config.feedbackUrl);
    return true;
}

KListCommand *KRbAppRecommendTabBuilder::createRecentlyGroupCommand(const QJsonArray &recentApps,
                                                                    KxMainWindow *mainWindow)
{
    KRbAppRecommendInfo::Group group = m_result.recentlyGroup;
    group.items.append(m_recently.item(recentApps));
    // Another window's copy of the group is no decision of the build.
    m_result.explanation.setRecording(false);
    // Making the group's commands changes the counts of the last build, so they are saved here and
    // put back afterwards; the shown count and the slots then still describe the tab as it was
    // built.
    const KRbAppRecommendBuildResult::Tally tally = m_result.tally();
    KListCommand *groupCmd = m_groups.createGroupCommand(group, mainWindow);
    m_result.restoreTally(tally);
    m_result.explanation.setRecording(true);
    return groupCmd;
}

// Called with shownCount at 0, so a count above 0 at the end can only come from the presets. When
// noRecentApps is set no preset is built and the result is false. insertPos continues from the
// caller's value: from 0, two presets take 0 and 2, their separators 1 and 3, and it ends at 4.
bool KRbAppRecommendTabBuilder::tryCreatePresetCmdList(
    int &insertPos, KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd,
    const QList<KRbAppRecommendInfo::Group> &presetGroups, const QList<int> &presetIndexes)
{
    if (!m_result.noRecentApps) {
        vezuzedoruded::logInfo(
            QStringLiteral("KRbAppRecommendTabProxy::tryCreatePresetCmdList, mathing "
                           "data is empty, try to show preset data."));
        for (int p = 0; p < presetGroups.size(); ++p) {
            const KRbAppRecommendInfo::Group &group = presetGroups.at(p);
            // The explanation is keyed by the group's place in the whole record: for A, default,
            // B, default the indexes are 1 and 3, not 0 and 1.
            m_result.explanation.setGroup(
                presetIndexes.at(p), group.object.value(QStringLiteral("groupName")).toString(),
                group.items.size());
            KListCommand *groupCmd = m_groups.createFilledGroupCommand(group, mainWindow);
            if (!groupCmd)
                continue;
            tabCmd->insert(insertPos, groupCmd);
            tabCmd->insertSeparator(insertPos + 1);
            insertPos += 2;
        }
    }
    if (m_result.shownCount > 0)
        return true;
    vezuzedoruded::logInfo(
        QStringLiteral("KRbAppRecommendTabProxy::tryCreatePresetCmdList, all data is "
                       "empty, close recommend tab."));
    return false;
}

void KRbAppRecommendTabBuilder::publishExplanation(KRbAppRecommendTabCommand *tabCmd) const
{
    if (!tabCmd)
        return;
    // An invalid value removes what an earlier, explained build left.
    tabCmd->setProperty("buildExplanation",
                        m_result.explanation.isAsked() ? QVariant(m_result.explanation.toJson())
                                                       : QVariant());
}
