#pragma once

#include <QMetaType>

// Result of reading one cache entry. The values are shared with other host processes' logs
// and with subclasses, so they stay fixed.
enum CacheDataStatus {
    CacheNone = 0, // no result (also when no task could be made)
    CacheValid = 1, // intact and younger than the validity period
    CacheMissing = 2, // no file, or written by another host version
    CacheReadFailed = 3, // unreadable, malformed, or its metadata does not match
    CacheTimeout = 4, // intact but as old as the validity period or older
    CacheCorrupt = 5, // the stored hash does not match the data
};

Q_DECLARE_METATYPE(CacheDataStatus)
