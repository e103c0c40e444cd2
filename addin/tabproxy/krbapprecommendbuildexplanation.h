#pragma once

#include <corva/krbapprecommendinfo.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

// What one build decided for each entry of its record, and the build's summary, for the people
// who write records. The builder notes each decision where it makes it; toJson() gives the
// report that the tab command carries as its "buildExplanation" property.
//
// Only a host that asks gets one: it sets the application object's dynamic property
// "recommendBuildExplanation" to true before the builds it wants explained. Every other build
// notes nothing, since a report of every entry costs a large record more than its widgets.
class KRbAppRecommendBuildExplanation
{
public:
    static bool isAskedFor();

    // Starts the report of a new build with the tab's slot budget; asked says whether this
    // build is noted at all.
    void startBuild(int budget, bool asked);
    bool isAsked() const { return m_asked; }

    // The record position of the entries noted next. A negative item index stands for an item
    // that is not in the record (the recently-used apps): nothing is noted for it.
    void setGroup(int groupIndex, const QString &groupName, int recordItems);
    bool isGroupRecorded() const { return m_asked && m_recording && m_groupIndex >= 0; }
    void setItem(int itemIndex, const QString &itemName);
    bool isRecording() const { return m_asked && m_recording && m_itemIndex >= 0; }
    // Stops and resumes noting, for commands built outside a build of the tab.
    void setRecording(bool recording) { m_recording = recording; }

    // A new entry of the current item; returns its handle for the calls below, or -1.
    int addEntry(int entryIndex, const QJsonObject &entry);
    // A sub-entry of the list that entry parent became.
    int addSubEntry(int parent, int subIndex, const QJsonObject &subEntry);
    void drop(int handle, const QString &reason, const QString &logLine = QString());
    // Not built, and not missed either: a preset entry while the record's own entries show.
    void setAside(int handle, const QString &reason);
    void place(int handle, const QString &groupId, const QString &list, int position, int weight);
    void dropForBudget(int handle, int weight, int budgetLeft);

    // The entry whose command is being made, so that its sub-entries are noted under it.
    int currentEntry() const { return m_current; }
    void setCurrentEntry(int handle) { m_current = handle; }

    // Why the command builder gave no command, for the entry the caller notes.
    void setLastDrop(const QString &reason, const QString &logLine = QString());
    QString lastDropReason() const { return m_lastReason; }
    QString lastDropLine() const { return m_lastLine; }

    // Every entry of a group that is not built, dropped (or set aside) for reason.
    void noteGroup(const KRbAppRecommendInfo::Group &group, const QString &reason,
                   bool setAside = false);
    // Whether the preset groups (at their record indexes) stand in, and why; the entries of
    // groups that do not are set aside.
    void notePresets(const QList<KRbAppRecommendInfo::Group> &presetGroups,
                     const QList<int> &presetIndexes, bool entriesShown, bool noRecentApps);

    void setSummary(const QString &key, const QJsonValue &value)
    {
        if (m_asked)
            m_summary.insert(key, value);
    }
    void finishBuild(int shownCount, int budgetLeft);

    int entryCount() const { return m_entries.size(); }
    QJsonObject entryAt(int handle) const { return m_entries.value(handle); }
    QJsonObject toJson() const;

private:
    QVector<QJsonObject> m_entries;
    // The entry whose list each entry is a sub-entry of, or -1.
    QVector<int> m_parents;
    QJsonObject m_summary;
    QString m_groupName;
    QString m_itemName;
    QString m_lastReason;
    QString m_lastLine;
    int m_groupIndex = -1;
    int m_itemIndex = -1;
    int m_recordItems = 0;
    int m_budget = 0;
    int m_current = -1;
    bool m_recording = true;
    bool m_asked = true;
};
