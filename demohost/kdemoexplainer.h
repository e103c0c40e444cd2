#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class KDemoScenario;
class KMainWindow;
struct KDemoOptions;

// What the add-in's last build of a window's tab decided for each entry of its record, as the
// tab command carries it, and the checks of a record that record authors run before they ship
// one.
class KDemoExplainer
{
public:
    // The add-in explains only the builds the host asks it to, through a dynamic property of
    // the application object; builds before the call are not explained.
    static void askForExplanations();
    // Whether a run needs the explanations: --explain, --check-record or an "explain" step.
    static bool isNeeded(const KDemoScenario &scenario, const KDemoOptions &options);

    // The explanation of window's last build; false with problem when there is none.
    static bool explanation(KMainWindow *window, QJsonObject *explanation, QString *problem);
    // Writes the explanation as JSON to path, or as a table to standard output for "-".
    static bool write(KMainWindow *window, const QString &path, QString *problem);
    static QString table(const QJsonObject &explanation);

    // The problems of a record's shape, each with its JSON path; none for a record.
    static QStringList shapeProblems(const QJsonObject &record);
    // The dropped entries of an explanation, each with its JSON path and why.
    static QStringList dropProblems(const QJsonObject &explanation);
    // Checks the record file's shape and writes a scenario into folder that builds the tab from
    // it with the bundled catalog. Returns the scenario's path, or empty with problem: the
    // file's problem, or its shape problems one a line.
    static QString writeCheckScenario(const QString &recordFile, const QString &examplesDir,
                                      const QString &app, const QString &folder, QString *problem);
    // Prints the dropped entries of window's last build to standard output: 0 when there are
    // none, 1 when there are, 2 with problem when nothing was built.
    static int reportCheck(KMainWindow *window, QString *problem);
    // "groups[1].items[0].entries[3]", with ".entry.subEntrys[k]" for a sub-entry.
    static QString pathOf(const QJsonObject &entry);
};
