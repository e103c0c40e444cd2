#pragma once

#include "kdemosimulationday.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The days of a simulation and the commands they touched: the rows of the table and the
// chart, in the order the tab first placed them, with the record's captions.
class KDemoSimulationReport
{
public:
    struct Row
    {
        QString id;
        QString text;
    };

    // recordTexts: the captions the record gives its entries, by id; the dump's captions and
    // then the ids stand in for the others.
    KDemoSimulationReport(const QList<KDemoSimulationDay> &days,
                          const QHash<QString, QString> &recordTexts);

    const QList<KDemoSimulationDay> &days() const { return m_days; }
    const QList<Row> &rows() const { return m_rows; }

    QJsonObject toJson() const;
    QByteArray toCsv() const;

    // Every "id" with its "text" in a record, sub-entries included.
    static QHash<QString, QString> textsOf(const QJsonObject &record);

private:
    QList<KDemoSimulationDay> m_days;
    QList<Row> m_rows;
};
