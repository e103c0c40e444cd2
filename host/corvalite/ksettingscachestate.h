#pragma once

#include <QByteArray>
#include <QString>

// What this process's QSettings cache holds of each settings file, as the bytes it last read or
// wrote. QSettings reads a file again only when the file's size or modification time differs
// from what it noted, and it notes them after reading the bytes: a write by another process in
// between, or one that leaves size and time as they were, would go unseen and its keys be
// overwritten by the next write from here.
class KSettingsCacheState
{
public:
    static void remember(const QString &path, const QByteArray &bytes);

    // Called under the file's named lock before a sync: when the file's bytes differ from what
    // the cache holds, moves the file's modification time to one QSettings has not noted, so
    // that the sync reads the file again. True when it did.
    static bool prepareSync(const QString &path);
};
