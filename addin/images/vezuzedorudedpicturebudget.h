#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <list>

// The decoded pictures of the process share one budget of bytes. Each picture is noted with
// its size when it is shown; when the total passes the budget, the pictures shown longest ago
// are named for release, never the one just shown.
class VEzuZedorudedPictureBudget
{
public:
    // Enough for a few dozen tip pictures at any screen scale.
    static constexpr qint64 DefaultLimitBytes = qint64(64) * 1024 * 1024;

    qint64 limit() const { return m_limit; }
    void setLimit(qint64 bytes) { m_limit = bytes; }
    qint64 total() const { return m_total; }
    bool contains(const QString &key) const { return m_entries.contains(key); }

    // key was shown now, holding bytes; returns the keys to release, oldest first, which are
    // no longer counted.
    QStringList shown(const QString &key, qint64 bytes);
    void remove(const QString &key);

private:
    struct Entry
    {
        std::list<QString>::iterator position;
        qint64 bytes = 0;
    };
    // Most recently shown last.
    std::list<QString> m_order;
    QHash<QString, Entry> m_entries;
    qint64 m_total = 0;
    qint64 m_limit = DefaultLimitBytes;
};
