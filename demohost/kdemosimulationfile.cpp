/*
 * Reads a simulation file, checks it and turns it into a fixed plan of which steps run on which
 * day. load sets the path and folder that messages and relative file names depend on, then parse
 * checks the values, collects the host facts and draws the plan. The steps are stored once and
 * each day holds indexes into them. After a successful load, the scenario methods put host facts
 * and chosen steps together without drawing again, so asking twice for a day gives the same
 * scenario.
 */
#include "kdemosimulationfile.h"

#include "kdemojsonfile.h"
#include "kdemokeycheck.h"
#include "kdemooptions.h"
#include "kdemorecordshape.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace {
const char kRootKeys[] = "app:s,apps:a,appsFile:s,user:O,account:O,switches:O,settings:o,"
                         "independentMode:b,version:s,contentServiceReady:b,appsLoadDelayMs:n,"
                         "record:o,recordFile:s,start:s,days:n!,time:s,seed:n,day:a!";
// Host facts handed to every day's scenario as they stand.
const char *const kHostFacts[] = { "app",
                                   "apps",
                                   "user",
                                   "account",
                                   "switches",
                                   "independentMode",
                                   "version",
                                   "contentServiceReady",
                                   "appsLoadDelayMs" };
// Bounds both the length of a run and a step's "every"; a leap year just fits.
const int kMostDays = 366;

// JSON numbers arrive as doubles, so 3.0 passes and 3.5 does not. A missing key is no double and
// fails too. Callers convert to an integer only after this check.
bool isWholeNumber(const QJsonValue &value, double low, double high)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::floor(number) == number && number >= low && number <= high;
}
} // namespace

// Relative names start from the simulation file's folder, not the working directory; absolute ones
// keep their place. From /a/b the name "../x.json" becomes /a/x.json.
QString KDemoSimulationFile::resolve(const QString &fileName) const
{
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(fileName));
}

bool KDemoSimulationFile::load(const QString &path, const QDate &today, QString *error)
{
    // Both are set before reading, because parse needs the path for its messages and the folder
    // for resolve.
    m_path = QFileInfo(path).absoluteFilePath();
    m_folder = QFileInfo(m_path).absolutePath();
    QJsonObject root;
    if (!KDemoJsonFile::readObject(m_path, &root, error))
        return false;
    return parse(root, today, error);
}

// Stops at the first problem. Members set until then keep their new values, so the object must not
// be used after a failure. The number of days and the record have to be known before the steps are
// parsed, since parseDayStep uses both.
bool KDemoSimulationFile::parse(const QJsonObject &root, const QDate &today, QString *error)
{
    // Returns false so that a check can report and leave in one statement.
    auto bad = [&](const QString &problem) {
        *error = QStringLiteral("%1: %2").arg(m_path, problem);
        return false;
    };
    QString problem;
    if (!KDemoKeyCheck::checkArguments(root, kRootKeys, &problem))
        return bad(problem);
    if (root.contains(QStringLiteral("app"))
        && !KDemoOptions::isPlainAppName(root.value(QStringLiteral("app")).toString()))
        return bad(QStringLiteral("\"app\" must be a plain application name"));
    if (root.contains(QStringLiteral("apps")) && root.contains(QStringLiteral("appsFile")))
        return bad(QStringLiteral("give either \"apps\" or \"appsFile\", not both"));
    if (root.contains(QStringLiteral("record")) && root.contains(QStringLiteral("recordFile")))
        return bad(QStringLiteral("give either \"record\" or \"recordFile\", not both"));

    const QJsonValue days = root.value(QStringLiteral("days"));
    if (!isWholeNumber(days, 1, kMostDays))
        return bad(QStringLiteral("\"days\" must be a whole number from 1 to %1").arg(kMostDays));
    m_days = days.toInt();

    m_start = today;
    if (root.contains(QStringLiteral("start"))) {
        static const QRegularExpression datePattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = root.value(QStringLiteral("start")).toString();
        m_start = QDate::fromString(text, Qt::ISODate);
        // Both checks are needed: the pattern holds the text to the exact form, and isValid
        // refuses dates such as 2023-02-30 that fit the pattern.
        if (!datePattern.match(text).hasMatch() || !m_start.isValid())
            return bad(QStringLiteral("\"start\" must be a date written YYYY-MM-DD, not \"%1\"")
                           .arg(text));
    }
    m_time = QTime(10, 0);
    if (root.contains(QStringLiteral("time"))) {
        static const QRegularExpression timePattern(QStringLiteral("^\\d{2}:\\d{2}$"));
        const QString text = root.value(QStringLiteral("time")).toString();
        m_time = QTime::fromString(text, QStringLiteral("HH:mm"));
        // As with the date, "25:00" fits the pattern but is no valid time.
        if (!timePattern.match(text).hasMatch() || !m_time.isValid())
            return bad(QStringLiteral("\"time\" must be a time of day written HH:MM, not \"%1\"")
                           .arg(text));
    }
    if (root.contains(QStringLiteral("seed"))
        && !isWholeNumber(root.value(QStringLiteral("seed")), 0, 4294967295.0))
        return bad(QStringLiteral("\"seed\" must be a whole number from 0 to 4294967295"));
    // A missing seed counts as 0, so such a run is repeatable as well. The value goes through a
    // double because the upper half of the range does not fit an int.
    m_seed = quint32(root.value(QStringLiteral("seed")).toDouble(0));

    m_record = root.value(QStringLiteral("record")).toObject();
    // Kept apart from the record itself, so that an empty record that was given differs from none.
    m_hasRecord
        = root.contains(QStringLiteral("record")) || root.contains(QStringLiteral("recordFile"));
    if (root.contains(QStringLiteral("recordFile"))) {
        const QString recordPath = resolve(root.value(QStringLiteral("recordFile")).toString());
        if (!KDemoJsonFile::readObject(recordPath, &m_record, error)) {
            *error = QStringLiteral("%1 (record file of %2)").arg(*error, m_path);
            return false;
        }
        // The message names the record file first, as the problem lies there, and then the
        // simulation file that refers to it.
        if (!KDemoRecordShape::check(m_record, &problem)) {
            *error = QStringLiteral("%1: %2 (record file of %3)").arg(recordPath, problem, m_path);
            return false;
        }
    } else if (!KDemoRecordShape::check(m_record, &problem)) {
        return bad(QStringLiteral("record: %1").arg(problem));
    }

    m_hostFacts = QJsonObject();
    for (const char *key : kHostFacts) {
        const QString name = QString::fromLatin1(key);
        if (root.contains(name))
            m_hostFacts.insert(name, root.value(name));
    }
    // Stored as an absolute path, because a relative name would lose its base once it leaves this
    // file.
    if (root.contains(QStringLiteral("appsFile")))
        m_hostFacts.insert(QStringLiteral("appsFile"),
                           resolve(root.value(QStringLiteral("appsFile")).toString()));
    if (root.contains(QStringLiteral("settings")))
        m_hostFacts.insert(QStringLiteral("settings"), root.value(QStringLiteral("settings")));

    m_daySteps.clear();
    const QJsonArray steps = root.value(QStringLiteral("day")).toArray();
    if (steps.isEmpty())
        return bad(QStringLiteral("\"day\" must hold at least one step"));
    for (int i = 0; i < steps.size(); ++i) {
        DayStep step;
        if (!parseDayStep(steps.at(i), i, &step, &problem))
            return bad(problem);
        m_daySteps.append(step);
    }

    // Drawn once here, day by day and step by step, so that a run is repeatable.
    QRandomGenerator random(m_seed);
    m_stepsByDay.clear();
    for (int day = 0; day < m_days; ++day) {
        QList<int> chosen;
        for (int i = 0; i < m_daySteps.size(); ++i) {
            const DayStep &step = m_daySteps.at(i);
            // A step without a list of days passes here. The two schedule checks come before the
            // draw, so a day they rule out uses up no random number.
            if (!step.days.isEmpty() && !step.days.contains(day))
                continue;
            // Counted from day 0: an "every" of 7 runs on days 0, 7, 14 and so on.
            if (step.every > 0 && day % step.every != 0)
                continue;
            // The draw is at least 0 and below 1, so probability 0 never runs and 0.25 runs for
            // draws below 0.25. Probability 1 takes no draw. Changing a step's schedule or
            // probability can therefore shift the draws of the steps and days after it.
            if (step.probability < 1.0 && random.generateDouble() >= step.probability)
                continue;
            chosen.append(i);
        }
        // A day without steps gets an empty list too, so that the position in the list stays the
        // day number.
        m_stepsByDay.append(chosen);
    }
    return true;
}

// Takes the scheduling keys out of the step and leaves the rest as the arguments for the host. The
// index serves the messages only, which count steps from 1.
bool KDemoSimulationFile::parseDayStep(const QJsonValue &value, int index, DayStep *step,
                                       QString *error) const
{
    const QString where = QStringLiteral("\"day\" step %1").arg(index + 1);
    if (!value.isObject()) {
        *error = QStringLiteral("%1 must be an object").arg(where);
        return false;
    }
    QJsonObject args = value.toObject();
    const bool hasDays = args.contains(QStringLiteral("days"));
    const bool hasEvery = args.contains(QStringLiteral("every"));
    if (hasDays && hasEvery) {
        *error = QStringLiteral("%1: \"days\" and \"every\" do not go together; give one of them")
                     .arg(where);
        return false;
    }
    if (hasDays) {
        const QJsonValue days = args.take(QStringLiteral("days"));
        if (!days.isArray()) {
            *error = QStringLiteral("%1: \"days\" must be an array of day numbers").arg(where);
            return false;
        }
        for (const QJsonValue day : days.toArray()) {
            // Day numbers start at 0, so a run of 30 days accepts 0 to 29. A repeated number has
            // no effect, as the plan only asks whether the list contains the day.
            if (!isWholeNumber(day, 0, m_days - 1)) {
                *error = QStringLiteral("%1: \"days\" must hold whole numbers from 0 to %2")
                             .arg(where)
                             .arg(m_days - 1);
                return false;
            }
            step->days.append(day.toInt());
        }
        if (step->days.isEmpty()) {
            *error = QStringLiteral("%1: \"days\" must name at least one day").arg(where);
            return false;
        }
    }
    if (hasEvery) {
        const QJsonValue every = args.take(QStringLiteral("every"));
        // An "every" longer than the run is allowed; the step then runs on day 0 alone.
        if (!isWholeNumber(every, 1, kMostDays)) {
            *error = QStringLiteral("%1: \"every\" must be a whole number from 1 to %2")
                         .arg(where)
                         .arg(kMostDays);
            return false;
        }
        step->every = every.toInt();
    }
    if (args.contains(QStringLiteral("probability"))) {
        const QJsonValue probability = args.take(QStringLiteral("probability"));
        if (!probability.isDouble() || probability.toDouble() < 0.0
            || probability.toDouble() > 1.0) {
            *error = QStringLiteral("%1: \"probability\" must be a number from 0 to 1").arg(where);
            return false;
        }
        step->probability = probability.toDouble();
    }
    // A step's own record or record file goes before the one given for the whole simulation, which
    // is filled in only when the step names neither.
    if (args.value(QStringLiteral("do")).toString() == QLatin1String("openDocument")) {
        if (args.contains(QStringLiteral("recordFile")))
            args.insert(QStringLiteral("recordFile"),
                        resolve(args.value(QStringLiteral("recordFile")).toString()));
        else if (!args.contains(QStringLiteral("record")) && m_hasRecord)
            args.insert(QStringLiteral("record"), m_record);
    }
    step->args = args;
    return true;
}

QList<int> KDemoSimulationFile::stepsOf(int day) const
{
    // value() gives an empty list for a day outside the run instead of failing.
    return m_stepsByDay.value(day);
}

// Works on a copy of the host facts, so taking out the settings for one day does not affect the
// others. The indexes must be valid positions in m_daySteps, and their order becomes the order of
// the steps.
QJsonObject KDemoSimulationFile::scenarioWith(const QList<int> &steps, bool firstDay) const
{
    QJsonObject scenario = m_hostFacts;
    // The settings are seeded once: written again on a later day they would replace what the
    // days before left in the home.
    if (!firstDay)
        scenario.remove(QStringLiteral("settings"));
    QJsonArray stepArray;
    for (int index : steps)
        stepArray.append(m_daySteps.at(index).args);
    scenario.insert(QStringLiteral("steps"), stepArray);
    return scenario;
}

QJsonObject KDemoSimulationFile::scenarioOf(int day) const
{
    return scenarioWith(stepsOf(day), day == 0);
}

// Ignores schedule and probability, so it also holds steps that no day has drawn. It counts as a
// first day and therefore keeps the settings.
QJsonObject KDemoSimulationFile::scenarioOfAllSteps() const
{
    QList<int> all;
    for (int i = 0; i < m_daySteps.size(); ++i)
        all.append(i);
    return scenarioWith(all, true);
}
