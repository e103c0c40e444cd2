#pragma once

#include "kdemoexposurerecords.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// What one simulated day's host session did with the tab, in the commands' "id"s: read from
// the session's tab dump, host log and telemetry and from the exposure records before and
// after it.
struct KDemoSimulationDay
{
    int day = 0;
    QDate date;
    bool tabShown = false; // the tab came to the front at least once
    bool autoSelected = false;
    QStringList lit;
    QStringList placed; // top-level commands of the tab's groups, in tab order
    QStringList shown; // commands whose showing the exposure records took that day
    QStringList clicked;
    // Captions of the commands the dump holds, by id.
    QHash<QString, QString> texts;

    struct Session
    {
        QString dumpFile;
        QString logFile;
        QString telemetryFile;
        QHash<QString, KDemoExposureRecords::Record> recordsBefore;
        QHash<QString, KDemoExposureRecords::Record> recordsAfter;
    };
    static KDemoSimulationDay read(int day, const QDate &date, const Session &session);

    QJsonObject toJson() const;
};
