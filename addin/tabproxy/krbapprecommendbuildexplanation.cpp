/*
 * Collects what became of each record entry during one build and turns it into a JSON report.
 * After startBuild, setGroup and setItem set the position that addEntry copies into a new entry;
 * the handle it returns is an index into m_entries, through which the outcome is written later.
 * Entries are only appended during a build, so handles hold until the next startBuild. The methods
 * that write an outcome ignore a handle of -1, so callers may pass on what they got without asking
 * whether the build is noted. toJson then settles the outcomes that depend on other entries.
 */
#include "tabproxy/krbapprecommendbuildexplanation.h"

#include <QCoreApplication>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace {
// Record order: preset groups are built after the others, sub-entries after their list.
bool recordOrder(const QJsonObject &a, const QJsonObject &b)
{
    // The tuple compares group, item, entry and sub-entry in turn. An entry without "subEntry"
    // counts as -1 there, which puts a list directly before its sub-entry 0.
    const auto key = [](const QJsonObject &o) {
        return std::make_tuple(o.value(QStringLiteral("group")).toInt(),
                               o.value(QStringLiteral("item")).toInt(),
                               o.value(QStringLiteral("entry")).toInt(),
                               o.value(QStringLiteral("subEntry")).toInt(-1));
    };
    return key(a) < key(b);
}
} // namespace

bool KRbAppRecommendBuildExplanation::isAskedFor()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->property("recommendBuildExplanation").toBool();
}

// Makes all earlier handles meaningless. The indexes go back to -1, so nothing is noted until
// setGroup and setItem have been called, and recording is on again even if it had been stopped.
void KRbAppRecommendBuildExplanation::startBuild(int budget, bool asked)
{
    m_asked = asked;
    m_entries.clear();
    m_parents.clear();
    m_summary = QJsonObject();
    m_groupIndex = -1;
    m_itemIndex = -1;
    m_recordItems = 0;
    m_budget = budget;
    m_recording = true;
    m_current = -1;
    m_lastReason.clear();
    m_lastLine.clear();
}

// Has to come before setItem, which checks its index against recordItems. The item index is reset
// so that no entry is noted under an item of the group before.
void KRbAppRecommendBuildExplanation::setGroup(int groupIndex, const QString &groupName,
                                               int recordItems)
{
    m_groupIndex = groupIndex;
    m_groupName = groupName;
    m_recordItems = recordItems;
    m_itemIndex = -1;
}

void KRbAppRecommendBuildExplanation::setItem(int itemIndex, const QString &itemName)
{
    // In a group of 3 record items, index 3 stands for an item the record does not have. It
    // becomes -1, which makes isRecording false and addEntry return -1.
    m_itemIndex = itemIndex < m_recordItems ? itemIndex : -1;
    m_itemName = itemName;
}

int KRbAppRecommendBuildExplanation::addEntry(int entryIndex, const QJsonObject &entry)
{
    if (!isRecording() || m_groupIndex < 0)
        return -1;
    m_entries.append(QJsonObject {
        { QStringLiteral("group"), m_groupIndex },
        { QStringLiteral("groupName"), m_groupName },
        { QStringLiteral("item"), m_itemIndex },
        { QStringLiteral("itemName"), m_itemName },
        { QStringLiteral("entry"), entryIndex },
        { QStringLiteral("id"), entry.value(QStringLiteral("id")).toString() },
        { QStringLiteral("type"), entry.value(QStringLiteral("type")).toString() },
    });
    // Has to grow together with m_entries, since toJson looks up an entry's parent at the same
    // index.
    m_parents.append(-1);
    const QString appId = entry.value(QStringLiteral("appId")).toString();
    if (!appId.isEmpty())
        m_entries.last().insert(QStringLiteral("appId"), appId);
    return m_entries.size() - 1;
}

int KRbAppRecommendBuildExplanation::addSubEntry(int parent, int subIndex,
                                                 const QJsonObject &subEntry)
{
    // Only the parent's handle is checked, not isRecording: a list that was not noted has the
    // handle -1, and its sub-entries then go unnoted too.
    if (parent < 0 || parent >= m_entries.size())
        return -1;
    // The copy brings along the position and names of the parent's entry. The parent's id has to
    // be saved as "parentId" before "id" is overwritten, and the outcome, reason and log are
    // removed because they tell of the list, not of the sub-entry.
    QJsonObject sub = m_entries.at(parent);
    sub.insert(QStringLiteral("subEntry"), subIndex);
    sub.insert(QStringLiteral("parentId"), sub.value(QStringLiteral("id")));
    sub.insert(QStringLiteral("id"), subEntry.value(QStringLiteral("id")).toString());
    sub.insert(QStringLiteral("type"), subEntry.value(QStringLiteral("type")).toString());
    const QString appId = subEntry.value(QStringLiteral("appId")).toString();
    if (appId.isEmpty())
        sub.remove(QStringLiteral("appId"));
    else
        sub.insert(QStringLiteral("appId"), appId);
    sub.remove(QStringLiteral("outcome"));
    sub.remove(QStringLiteral("reason"));
    sub.remove(QStringLiteral("log"));
    m_entries.append(sub);
    m_parents.append(parent);
    return m_entries.size() - 1;
}

void KRbAppRecommendBuildExplanation::drop(int handle, const QString &reason,
                                           const QString &logLine)
{
    if (handle < 0 || handle >= m_entries.size())
        return;
    QJsonObject &entry = m_entries[handle];
    entry.insert(QStringLiteral("outcome"), QStringLiteral("dropped"));
    entry.insert(QStringLiteral("reason"), reason);
    if (!logLine.isEmpty())
        entry.insert(QStringLiteral("log"), logLine);
}

void KRbAppRecommendBuildExplanation::setAside(int handle, const QString &reason)
{
    // Takes the reason from drop and then overwrites the outcome. As drop returns silently on a
    // bad handle, the range is checked again before indexing.
    drop(handle, reason);
    if (handle >= 0 && handle < m_entries.size())
        m_entries[handle].insert(QStringLiteral("outcome"), QStringLiteral("setAside"));
}

void KRbAppRecommendBuildExplanation::place(int handle, const QString &groupId, const QString &list,
                                            int position, int weight)
{
    if (handle < 0 || handle >= m_entries.size())
        return;
    QJsonObject &entry = m_entries[handle];
    entry.insert(QStringLiteral("outcome"), QStringLiteral("placed"));
    entry.insert(QStringLiteral("groupId"), groupId);
    entry.insert(QStringLiteral("list"), list);
    entry.insert(QStringLiteral("position"), position);
    // A negative weight means there is none to report, and the key is left out.
    if (weight >= 0)
        entry.insert(QStringLiteral("weight"), weight);
    // An entry may have been dropped before it was placed; its old reason and log line would
    // contradict the new outcome.
    entry.remove(QStringLiteral("reason"));
    entry.remove(QStringLiteral("log"));
}

void KRbAppRecommendBuildExplanation::dropForBudget(int handle, int weight, int budgetLeft)
{
    drop(handle, QStringLiteral("budget"));
    // The check in drop only ends drop itself, so the handle is tested here once more before it is
    // used as an index.
    if (handle < 0 || handle >= m_entries.size())
        return;
    m_entries[handle].insert(QStringLiteral("weight"), weight);
    m_entries[handle].insert(QStringLiteral("budgetLeft"), budgetLeft);
}

void KRbAppRecommendBuildExplanation::setLastDrop(const QString &reason, const QString &logLine)
{
    m_lastReason = reason;
    m_lastLine = logLine;
}

void KRbAppRecommendBuildExplanation::noteGroup(const KRbAppRecommendInfo::Group &group,
                                                const QString &reason, bool setAside)
{
    // The caller has to call setGroup for this group first. The test is isGroupRecorded and not
    // isRecording, because setGroup leaves no item set and isRecording would still be false here.
    if (!isGroupRecorded())
        return;
    for (int i = 0; i < group.items.size(); ++i) {
        const KRbAppRecommendInfo::Item &item = group.items.at(i);
        setItem(i, item.object.value(QStringLiteral("name")).toString());
        for (int e = 0; e < item.entries.size(); ++e) {
            const QJsonObject entry = item.entries.at(e).value(QStringLiteral("entry")).toObject();
            const int handle = addEntry(e, entry);
            if (setAside)
                this->setAside(handle, reason);
            else
                drop(handle, reason);
        }
    }
}

void KRbAppRecommendBuildExplanation::notePresets(
    const QList<KRbAppRecommendInfo::Group> &presetGroups, const QList<int> &presetIndexes,
    bool entriesShown, bool noRecentApps)
{
    if (!m_asked)
        return;
    // The builder tries the preset groups only after a recently-used group with recent apps.
    QString reason;
    // The first reason that applies is the one reported. If none does, reason stays empty, and
    // that is what says the presets stand in.
    if (presetGroups.isEmpty())
        reason = QStringLiteral("noPresetGroups");
    else if (entriesShown)
        reason = QStringLiteral("entriesShown");
    else if (noRecentApps)
        reason = QStringLiteral("noRecentApps");
    const bool standIn = reason.isEmpty();
    m_summary.insert(QStringLiteral("presetsStoodIn"), standIn);
    m_summary.insert(QStringLiteral("presetReason"),
                     standIn ? QStringLiteral("nothingElseShown") : reason);
    if (standIn)
        return;
    for (int p = 0; p < presetGroups.size(); ++p) {
        const KRbAppRecommendInfo::Group &group = presetGroups.at(p);
        // Both lists are read at the same position, so presetIndexes needs an index for every
        // preset group. The record index is used rather than p so that toJson can sort these
        // entries into their place in the record.
        setGroup(presetIndexes.at(p), group.object.value(QStringLiteral("groupName")).toString(),
                 group.items.size());
        noteGroup(group, QStringLiteral("presetNotNeeded"), true);
    }
}

void KRbAppRecommendBuildExplanation::finishBuild(int shownCount, int budgetLeft)
{
    // Done before the early return, so no current entry is left over from a build that was not
    // asked for either.
    m_current = -1;
    if (!m_asked)
        return;
    m_summary.insert(QStringLiteral("shownCount"), shownCount);
    m_summary.insert(QStringLiteral("budget"), m_budget);
    // With a budget of 20 and 6 slots left, 14 are reported as used.
    m_summary.insert(QStringLiteral("budgetUsed"), m_budget - budgetLeft);
    m_summary.insert(QStringLiteral("budgetLeft"), budgetLeft);
}

QJsonObject KRbAppRecommendBuildExplanation::toJson() const
{
    // Works on a copy: the stored entries keep the order that handles rely on, and a second call
    // gives the same report.
    QVector<QJsonObject> ordered = m_entries;
    for (int i = 0; i < ordered.size(); ++i) {
        // Has to happen before the sort, since m_parents holds positions in the order of noting. A
        // parent always has a lower index than its sub-entries, so its outcome is already settled
        // here and a dropped list also reaches the entries of lists nested in it.
        const int parent = m_parents.at(i);
        const QString outcome = QStringLiteral("outcome");
        // A command placed in a list that the tab did not take is not in the tab either.
        if (parent >= 0 && ordered.at(i).value(outcome) == QLatin1String("placed")
            && ordered.at(parent).value(outcome) != QLatin1String("placed")) {
            ordered[i].insert(outcome, QStringLiteral("dropped"));
            ordered[i].insert(QStringLiteral("reason"), QStringLiteral("listDropped"));
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), recordOrder);
    QJsonArray entries;
    for (QJsonObject entry : qAsConst(ordered)) {
        // A command that two entries name is placed once, under the later one.
        if (!entry.contains(QStringLiteral("outcome"))) {
            entry.insert(QStringLiteral("outcome"), QStringLiteral("dropped"));
            entry.insert(QStringLiteral("reason"), QStringLiteral("sameCommand"));
        }
        entries.append(entry);
    }
    return QJsonObject { { QStringLiteral("entries"), entries },
                         { QStringLiteral("summary"), m_summary } };
}
