#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// One step of a scenario: its name ("do"), its arguments and where it stands in the file.
struct KDemoStep
{
    QString name;
    QJsonObject args;
    int index = 0;
};

// A scenario file, read and checked completely before anything runs, so that a bad file stops
// the program before it has written a single output. Host facts default as a plain host would
// have them; see demohost/README.md for the format.
class KDemoScenario
{
public:
    // Reads and checks path. On failure returns false and sets error to a message that names
    // the file (the scenario or a record or catalog file it refers to) and the problem.
    bool load(const QString &path, QString *error);
    // The scenario the program runs without --scenario: the bundled catalog and one example
    // document of the application, its recommendation reported.
    bool loadDefault(const QString &examplesDir, const QString &app, QString *error);

    QString path() const { return m_path; }
    QString folder() const { return m_folder; }

    QString app() const { return m_app; }
    bool hasApp() const { return !m_app.isEmpty(); }
    QJsonArray apps() const { return m_apps; }
    QJsonObject user() const { return m_user; }
    bool hasUser() const { return m_hasUser; }
    QJsonObject account() const { return m_account; }
    bool hasAccount() const { return m_hasAccount; }
    QJsonObject switches() const { return m_switches; }
    // A host fact given as null: the service is left out.
    bool userIsNull() const { return m_userNull; }
    bool accountIsNull() const { return m_accountNull; }
    bool switchesIsNull() const { return m_switchesNull; }
    QJsonObject settings() const { return m_settings; }
    bool hasIndependentMode() const { return m_hasIndependentMode; }
    bool independentMode() const { return m_independentMode; }
    QString version() const { return m_version; }
    bool contentServiceReady() const { return m_contentServiceReady; }
    int appsLoadDelayMs() const { return m_appsLoadDelayMs; }
    bool quitsAtEnd() const { return m_quitsAtEnd; }

    QList<KDemoStep> steps() const { return m_steps; }
    // The record of an openDocument step, read from "record" or "recordFile" during the check.
    QJsonObject record(int stepIndex) const { return m_records.value(stepIndex); }

private:
    bool parse(const QJsonObject &root, QString *error);
    bool checkStep(const KDemoStep &step, QStringList *openedDocuments, QString *error);
    bool checkApps(const QJsonArray &apps, const QString &where, QString *error) const;
    QString resolve(const QString &fileName) const;

    QString m_path;
    QString m_folder;
    QString m_app;
    QJsonArray m_apps;
    QJsonObject m_user;
    bool m_hasUser = false;
    bool m_userNull = false;
    bool m_accountNull = false;
    bool m_switchesNull = false;
    QJsonObject m_account;
    bool m_hasAccount = false;
    QJsonObject m_switches;
    QJsonObject m_settings;
    bool m_hasIndependentMode = false;
    bool m_independentMode = false;
    QString m_version;
    bool m_contentServiceReady = true;
    int m_appsLoadDelayMs = 150;
    bool m_quitsAtEnd = true;
    QList<KDemoStep> m_steps;
    QHash<int, QJsonObject> m_records;
};
