#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// The add-in's exposure records of one host application as the settings file of a home holds
// them, read without the add-in: the program that reads them never registers the record type,
// so each value stays the stored stream, which is decoded here field by field.
class KDemoExposureRecords
{
public:
    struct Record
    {
        int showCount = 0;
        bool clicked = false;
        QDate showDate;

        bool operator==(const Record &other) const
        {
            return showCount == other.showCount && clicked == other.clicked
                && showDate == other.showDate;
        }
        bool operator!=(const Record &other) const { return !(*this == other); }
    };

    // By report id; empty when the file or the group is missing. A value that is no exposure
    // record is left out.
    static QHash<QString, Record> read(const QString &settingsFile, const QString &app);
    // The bytes within "@Variant(...)" of one exposure record.
    static bool decode(const QByteArray &stream, Record *record);
};
