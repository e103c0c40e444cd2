/*
 * Simulates a run of days by starting the host once per day as a child process under faketime,
 * with that day's date as its clock. Input, steps and each day's scenario are checked before the
 * first session, so bad input costs no simulated day. The sessions run in date order on one shared
 * home, which carries the state from one day to the next. What a session leaves behind is read
 * into a KDemoSimulationDay, and the collected days become the JSON, CSV and PNG reports.
 */
#include "kdemosimulation.h"

#include "kdemoexposurerecords.h"
#include "kdemokeycheck.h"
#include "kdemooptions.h"
#include "kdemoscenario.h"
#include "kdemosimulationchart.h"
#include "kdemosimulationday.h"
#include "kdemosimulationfile.h"
#include "kdemosimulationreport.h"
#include "kdemosteptable.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// A day's session starts the add-in, builds the tab and ends in seconds; three minutes are far
// beyond that, and a hung session must not hold a long run for ever.
const int kDayTimeoutMs = 180000;
// A day is a host session of at least a few tenths of a second: a run of more days than this,
// or one that has taken longer than kQuietMs, says how far it is.
const int kQuietDays = 5;
const qint64 kQuietMs = 3000;

// Standard error carries these messages; dayProblem cuts the same prefix off a child's message, so
// the two must stay alike.
void say(const QString &text)
{
    QTextStream(stderr) << "demohost: " << text << "\n";
}

// QSaveFile replaces the target only at commit, so a failure before that leaves an existing file
// as it was. A short write counts as a failure too.
bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The home must take files before the first session writes there.
bool homeIsWritable(const QString &home, QString *error)
{
    // The settings folder is made here as a side effect; it is the one the exposure records are
    // read from later.
    const QString settingsDir = QDir(home).filePath(QStringLiteral("settings"));
    if (!QDir().mkpath(settingsDir)) {
        *error
            = QStringLiteral("%1: the host home cannot be created; no day was simulated").arg(home);
        return false;
    }
    // mkpath also succeeds on a folder that exists but takes no files, so a real file is opened to
    // find out.
    QFile probe(QDir(settingsDir).filePath(QStringLiteral(".demohost-simulation-probe")));
    if (!probe.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: the host home cannot be written (%2); no day was simulated")
                     .arg(home, probe.errorString());
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

// The child's own message about a step ("<scenario>: step N (name): reason") told with the
// number of the step in the simulation file's "day".
QString dayProblem(const QString &errors, const QString &scenarioFile, const QList<int> &steps)
{
    static const QRegularExpression stepPattern(
        QStringLiteral(": step (\\d+) \\((\\w+)\\): (.*)$"));
    // The first line that names the scenario file decides; other output of the session, such as
    // warnings, is passed over.
    for (const QString &line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.contains(scenarioFile))
            continue;
        const QRegularExpressionMatch match = stepPattern.match(line);
        // A message about the file as a whole has no step number; the 2 skips the colon and space
        // after the path.
        if (!match.hasMatch())
            return line.mid(line.indexOf(scenarioFile) + scenarioFile.size() + 2);
        const int childStep = match.captured(1).toInt();
        // steps holds, for each step the child ran, its index from 0 in the full list. With steps
        // 0, 2, 3 the child's step 2 is steps.at(1) = 2, told as step 3. A number outside the list
        // is kept as it is.
        const int step
            = childStep >= 1 && childStep <= steps.size() ? steps.at(childStep - 1) + 1 : childStep;
        return QStringLiteral("step %1 (%2): %3")
            .arg(step)
            .arg(match.captured(2), match.captured(3));
    }
    // No line named the scenario, so the last line has to do; 10 is the length of the prefix
    // tested for.
    QString last = errors.trimmed().section(QLatin1Char('\n'), -1);
    if (last.startsWith(QLatin1String("demohost: ")))
        last = last.mid(10);
    return last.isEmpty() ? QStringLiteral("the host session ended without a message") : last;
}
// Runs one day's host session to its end. Empty when it ended well; otherwise the problem,
// or empty with the session's standard error in errors when the session itself said what
// went wrong.
QString runSession(const QString &faketime, const QStringList &arguments, QString *errors)
{
    // Failure comes back in two ways: as the returned text when the session hung or crashed, and
    // through errors when it exited with a code other than 0. The caller has to look at both.
    QProcess process;
    process.setProgram(faketime);
    process.setArguments(arguments);
    process.start();
    const bool finished = process.waitForFinished(kDayTimeoutMs);
    const QString output = QString::fromUtf8(process.readAllStandardError());
    if (!finished) {
        // The second wait lets the killed process end before QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return QStringLiteral("the host session did not end within %1 s").arg(kDayTimeoutMs / 1000);
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the host session crashed");
    // errors must not stay empty here, since the caller would take the day for a good one; a
    // silent session is therefore given its exit code as text.
    if (process.exitCode() != 0)
        *errors
            = output.isEmpty() ? QStringLiteral("exit code %1").arg(process.exitCode()) : output;
    return QString();
}
} // namespace

int KDemoSimulation::run(const KDemoOptions &options, const QString &program)
{
    KDemoSimulationFile file;
    QString error;
    if (!file.load(options.simulate, QDate::currentDate(), &error)) {
        say(error);
        return BadInput;
    }
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty()) {
        say(QStringLiteral(
            "faketime is not installed; a simulation sets each day's clock with it"));
        return BadInput;
    }
    // Holds the scenarios, dumps, logs and telemetry of the days, and the home when none is given.
    // It is deleted when run returns, on failure as well.
    QTemporaryDir work;
    if (!work.isValid()) {
        say(QStringLiteral("no temporary folder: %1").arg(work.errorString()));
        return BadInput;
    }

    // Every step is checked on its own, so that a step no day runs is checked too.
    const QList<KDemoSimulationFile::DayStep> steps = file.daySteps();
    for (int i = 0; i < steps.size(); ++i) {
        const QString name = steps.at(i).args.value(QStringLiteral("do")).toString();
        const KDemoStepSpec *spec = KDemoStepTable::find(name);
        QString problem;
        if (!spec)
            problem = QStringLiteral("unknown step \"%1\"").arg(name);
        else if (!KDemoKeyCheck::checkArguments(steps.at(i).args, spec->args, &problem))
            problem = QStringLiteral("%1: %2").arg(name, problem);
        if (!problem.isEmpty()) {
            say(QStringLiteral("%1: \"day\" step %2: %3").arg(file.path()).arg(i + 1).arg(problem));
            return BadInput;
        }
    }

    // Each day's steps are checked as that day's scenario too: a step that a day leaves out
    // may be one that a later step of the day needs.
    for (int day = 0; day < file.days(); ++day) {
        // The scenario written for this check is the very file the day's session is started with
        // later, and its folder takes the session's dump, log and telemetry.
        const QString dayDir = work.filePath(QStringLiteral("day-%1").arg(day));
        const QString scenarioFile = dayDir + QStringLiteral("/scenario.json");
        KDemoScenario dayCheck;
        if (!QDir().mkpath(dayDir)
            || !writeFile(scenarioFile, QJsonDocument(file.scenarioOf(day)).toJson(), &error)
            || !dayCheck.load(scenarioFile, &error)) {
            say(QStringLiteral("%1: day %2 (%3): %4")
                    .arg(file.path())
                    .arg(day)
                    .arg(file.date(day).toString(Qt::ISODate),
                         dayProblem(error, scenarioFile, file.stepsOf(day))));
            return BadInput;
        }
    }

    const QString outputDir
        = QDir(options.outputDir.isEmpty() ? QFileInfo(file.path()).absolutePath()
                                           : options.outputDir)
              .absolutePath();
    if (!QDir().mkpath(outputDir)) {
        say(QStringLiteral("%1: the output folder cannot be created").arg(outputDir));
        return BadInput;
    }
    // Without a given home the run starts from an empty one and leaves nothing behind; a given
    // home brings in the records of earlier runs and keeps those of this one.
    const QString home = options.home.isEmpty() ? work.filePath(QStringLiteral("home"))
                                                : QDir(options.home).absolutePath();
    if (!homeIsWritable(home, &error)) {
        say(error);
        return BadInput;
    }
    // This choice only selects whose exposure records are read; the session is passed --app only
    // when it was given on the command line.
    const QString app = !options.app.isEmpty() ? options.app
        : !file.app().isEmpty()                ? file.app()
                                               : QStringLiteral("vexa");
    const QString settingsFile = QDir(home).filePath(QStringLiteral("settings/plugins.ini"));

    QElapsedTimer clock;
    clock.start();
    // Asked anew each time: six days report from the first, while three days stay quiet until more
    // than 3000 ms have gone by.
    auto tellsProgress = [&] {
        return file.days() > kQuietDays || clock.elapsed() > kQuietMs;
    };
    QList<KDemoSimulationDay> days;
    for (int day = 0; day < file.days(); ++day) {
        const QDate date = file.date(day);
        if (tellsProgress())
            say(QStringLiteral("day %1 of %2 (%3)")
                    .arg(day + 1)
                    .arg(file.days())
                    .arg(date.toString(Qt::ISODate)));
        const QString dayDir = work.filePath(QStringLiteral("day-%1").arg(day));
        const QString scenarioFile = dayDir + QStringLiteral("/scenario.json");
        KDemoSimulationDay::Session session;
        session.dumpFile = dayDir + QStringLiteral("/dump.json");
        session.logFile = dayDir + QStringLiteral("/host.log");
        session.telemetryFile = dayDir + QStringLiteral("/telemetry.jsonl");
        // Has to be read before the session starts, because the session is given the same home;
        // recordsAfter is its counterpart once the session has ended.
        session.recordsBefore = KDemoExposureRecords::read(settingsFile, app);

        // The order matters: faketime's own option, the start time, the program, and from there on
        // the program's arguments. The monotonic clock is left real, so that only the date and
        // time of day are shifted.
        QStringList arguments {
            QStringLiteral("--exclude-monotonic"),
            QDateTime(date, file.time()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            program,
            QStringLiteral("--offscreen"),
            QStringLiteral("--scenario"),
            scenarioFile,
            QStringLiteral("--home"),
            home,
            QStringLiteral("--output-dir"),
            outputDir,
            QStringLiteral("--dump-tab"),
            session.dumpFile,
            QStringLiteral("--log"),
            session.logFile,
            QStringLiteral("--telemetry"),
            session.telemetryFile,
        };
        const std::pair<const char *, QString> passedOn[] = {
            { "--app", options.app },
            { "--addin", options.addinDir },
            { "--examples", options.examplesDir },
            { "--locale", options.locale },
        };
        // An option that was not given is left out rather than passed empty, so the child falls
        // back on its own default.
        for (const auto &flag : passedOn) {
            if (!flag.second.isEmpty())
                arguments << QString::fromLatin1(flag.first) << flag.second;
        }
        if (options.dark)
            arguments << QStringLiteral("--dark");

        QString errors;
        QString problem = runSession(faketime, arguments, &errors);
        // Only a session that ended with an error code reaches dayProblem; a hang or crash already
        // has its text.
        if (problem.isEmpty() && !errors.isEmpty())
            problem = dayProblem(errors, scenarioFile, file.stepsOf(day));
        if (!problem.isEmpty()) {
            say(QStringLiteral("%1: day %2 (%3): %4")
                    .arg(file.path())
                    .arg(day)
                    .arg(date.toString(Qt::ISODate), problem));
            // The first failed day ends the run, as later days would build on the home it left; no
            // report is written.
            return DayFailed;
        }
        session.recordsAfter = KDemoExposureRecords::read(settingsFile, app);
        days.append(KDemoSimulationDay::read(day, date, session));
    }

    const KDemoSimulationReport report(days, KDemoSimulationReport::textsOf(file.record()));
    // Both dates are inclusive: three days starting on the 2nd read as the 2nd to the 4th.
    const QString title
        = QStringLiteral("%1: %2 to %3, %4 days")
              .arg(QFileInfo(file.path()).fileName(), file.date(0).toString(Qt::ISODate),
                   file.date(file.days() - 1).toString(Qt::ISODate))
              .arg(file.days());
    // The picture is drawn into memory so that it goes through writeFile like the other two
    // outputs.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        KDemoSimulationChart::render(report, title).save(&buffer, "PNG");
    }
    // Written in turn, stopping at the first failure: if the CSV cannot be written, the new JSON
    // is already in place and the PNG is not touched.
    if (!writeFile(QDir(outputDir).filePath(QStringLiteral("simulation.json")),
                   QJsonDocument(report.toJson()).toJson(), &error)
        || !writeFile(QDir(outputDir).filePath(QStringLiteral("simulation.csv")), report.toCsv(),
                      &error)
        || !writeFile(QDir(outputDir).filePath(QStringLiteral("simulation.png")), png, &error)) {
        say(error);
        return OutputFailed;
    }
    if (tellsProgress())
        say(QStringLiteral("%1 days simulated; simulation.json, simulation.csv and simulation.png "
                           "are in %2")
                .arg(file.days())
                .arg(outputDir));
    return Done;
}
