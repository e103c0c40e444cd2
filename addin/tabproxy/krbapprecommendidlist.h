#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Ids in the order they were added, with a hashed membership test: the builds ask whether an id
// is already present for every command they place.
class KRbAppRecommendIdList
{
public:
    void append(const QString &id);
    // Appends the id unless it is present; false when it was.
    bool appendUnique(const QString &id);
    bool contains(const QString &id) const { return m_ids.contains(id); }
    void clear();

    int size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const QString &at(int index) const { return m_list.at(index); }
    QString join(QChar separator) const { return m_list.join(separator); }
    const QStringList &toList() const { return m_list; }
    QStringList::const_iterator begin() const { return m_list.cbegin(); }
    QStringList::const_iterator end() const { return m_list.cend(); }

private:
    QStringList m_list;
    QSet<QString> m_ids;
};
