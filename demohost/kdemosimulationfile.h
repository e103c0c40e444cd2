#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTime>

// A simulation file: host facts as in a scenario, the record every document gets, the days to
// simulate and the steps of one day, each with the days it runs on. Read and checked
// completely before the first day, so that a bad file writes nothing; demohost/README.md
// describes the format.
class KDemoSimulationFile
{
public:
    struct DayStep
    {
        QJsonObject args; // the scenario step, without the keys that choose its days
        QList<int> days; // empty: every day unless every or probability says otherwise
        int every = 0;
        double probability = 1.0;
    };

    // On failure error is "<file>: <key>: <rule it breaks>".
    bool load(const QString &path, const QDate &today, QString *error);

    QString path() const { return m_path; }
    QString app() const { return m_hostFacts.value(QStringLiteral("app")).toString(); }
    QDate start() const { return m_start; }
    int days() const { return m_days; }
    QTime time() const { return m_time; }
    QDate date(int day) const { return m_start.addDays(day); }
    QJsonObject record() const { return m_record; }
    QList<DayStep> daySteps() const { return m_daySteps; }

    // The indices into daySteps() of the steps that run on day, in order; the probability
    // draws come from the file's seed, so a file gives the same days on every run.
    QList<int> stepsOf(int day) const;
    // The scenario of one day's host session: the host facts (settings only on day 0), then
    // the chosen steps, with the simulation's record for every document that names none and
    // every file name made absolute.
    QJsonObject scenarioOf(int day) const;
    // Every step, for checking them all as a scenario before day 0.
    QJsonObject scenarioOfAllSteps() const;

private:
    bool parse(const QJsonObject &root, const QDate &today, QString *error);
    bool parseDayStep(const QJsonValue &value, int index, DayStep *step, QString *error) const;
    QJsonObject scenarioWith(const QList<int> &steps, bool firstDay) const;
    QString resolve(const QString &fileName) const;

    QString m_path;
    QString m_folder;
    QJsonObject m_hostFacts;
    QJsonObject m_record;
    bool m_hasRecord = false;
    QDate m_start;
    int m_days = 0;
    QTime m_time;
    quint32 m_seed = 0;
    QList<DayStep> m_daySteps;
    QList<QList<int>> m_stepsByDay;
};
