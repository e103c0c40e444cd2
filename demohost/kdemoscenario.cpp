/*
 * Loads a scenario, or builds the default one, and checks all of it before any step is run. load
 * and loadDefault both set the path and folder first and then hand a root object to parse, which
 * reads the settings and passes each step to checkStep. The steps are checked in their order
 * against a growing list of opened documents, and the record of each openDocument step is read,
 * checked and kept under the step's index. The first fault ends the loading with a message,
 * leaving the object partly filled, so its contents count only after true.
 */
#include "kdemoscenario.h"

#include "kdemojsonfile.h"
#include "kdemokeycheck.h"
#include "kdemooptions.h"
#include "kdemorecordshape.h"
#include "kdemosteptable.h"
#include "kdemotooltipprobe.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Root keys of a scenario and their types.
const char kRootKeys[] = "app:s,apps:a,appsFile:s,user:O,account:O,switches:O,settings:o,"
                         "independentMode:b,version:s,contentServiceReady:b,appsLoadDelayMs:n,"
                         "steps:a!";
} // namespace

// Relative names start from the scenario's folder, not from the working directory: with the folder
// /demo/scenarios, "../apps.json" becomes /demo/apps.json. An absolute name keeps its own place.
// m_folder must be set before the first call.
QString KDemoScenario::resolve(const QString &fileName) const
{
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(fileName));
}

bool KDemoScenario::load(const QString &path, QString *error)
{
    // Made absolute first, because the folder is derived from it and every message of parse begins
    // with it.
    m_path = QFileInfo(path).absoluteFilePath();
    m_folder = QFileInfo(m_path).absolutePath();
    QJsonObject root;
    if (!KDemoJsonFile::readObject(m_path, &root, error))
        return false;
    return parse(root, error);
}

// Puts the default scenario together as JSON and sends it through parse, so that it obeys the same
// rules as one from a file and needs no second way of filling the fields.
bool KDemoScenario::loadDefault(const QString &examplesDir, const QString &app, QString *error)
{
    // This path is not opened here; it only gives messages a name to begin with. The folder is the
    // examples folder itself, not "scenarios", so that "apps.json" and "records/..." resolve
    // directly below it.
    m_path = QDir(examplesDir).absoluteFilePath(QStringLiteral("scenarios/default"));
    m_folder = QDir(examplesDir).absolutePath();
    const QString recordFile = QStringLiteral("records/%1.json").arg(app);
    QJsonObject root;
    root.insert(QStringLiteral("app"), app);
    root.insert(QStringLiteral("appsFile"), QStringLiteral("apps.json"));
    QJsonArray steps;
    // A plain document without recommendation first, then the example, which ends up active.
    steps.append(QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                               { QStringLiteral("id"), QStringLiteral("notes") },
                               { QStringLiteral("title"), QStringLiteral("Notes") },
                               { QStringLiteral("record"), QJsonObject() } });
    // An application without an example record still gets a working scenario, holding just the
    // "notes" document.
    if (QFileInfo::exists(resolve(recordFile))) {
        steps.append(
            QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                          { QStringLiteral("id"), QStringLiteral("example") },
                          { QStringLiteral("title"), QStringLiteral("Example (%1)").arg(app) },
                          { QStringLiteral("recordFile"), recordFile } });
        // It has to follow the openDocument step with the same id, or checkStep would refuse it as
        // a document not opened before.
        steps.append(QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                                   { QStringLiteral("id"), QStringLiteral("example") } });
    }
    root.insert(QStringLiteral("steps"), steps);
    const bool ok = parse(root, error);
    // The default scenario leaves the host open after its last step. No key of the root sets this,
    // so it is done here and not through parse.
    m_quitsAtEnd = false;
    return ok;
}

bool KDemoScenario::checkApps(const QJsonArray &apps, const QString &where, QString *error) const
{
    for (int i = 0; i < apps.size(); ++i) {
        // A value that is no object reads as an empty one here, so the test below needs isObject()
        // only to cover the element itself; a missing or non-text "id" reads as empty and is
        // refused as well.
        const QJsonObject app = apps.at(i).toObject();
        if (!apps.at(i).isObject() || app.value(QStringLiteral("id")).toString().isEmpty()) {
            *error = QStringLiteral("%1: app %2 must be an object with a non-empty \"id\"")
                         .arg(where)
                         .arg(i + 1);
            return false;
        }
    }
    return true;
}

bool KDemoScenario::parse(const QJsonObject &root, QString *error)
{
    QString problem;
    // This comes before every read below: with the key types settled, toString() and toArray()
    // cannot quietly turn a value of the wrong type into an empty one.
    if (!KDemoKeyCheck::checkArguments(root, kRootKeys, &problem)) {
        *error = QStringLiteral("%1: %2").arg(m_path, problem);
        return false;
    }
    m_app = root.value(QStringLiteral("app")).toString();
    // "app" may be left out, and m_app is then empty, but a name that is given must be plain, even
    // if it is "".
    if (root.contains(QStringLiteral("app")) && !KDemoOptions::isPlainAppName(m_app)) {
        *error = QStringLiteral("%1: \"app\" must be a plain application name").arg(m_path);
        return false;
    }
    if (root.contains(QStringLiteral("apps")) && root.contains(QStringLiteral("appsFile"))) {
        *error = QStringLiteral("%1: give either \"apps\" or \"appsFile\", not both").arg(m_path);
        return false;
    }
    if (root.contains(QStringLiteral("appsFile"))) {
        // The file's apps go through the same check as inline ones; only the place named in the
        // message differs.
        if (!KDemoJsonFile::readArray(resolve(root.value(QStringLiteral("appsFile")).toString()),
                                      &m_apps, error))
            return false;
        if (!checkApps(m_apps, resolve(root.value(QStringLiteral("appsFile")).toString()), error))
            return false;
    } else {
        m_apps = root.value(QStringLiteral("apps")).toArray();
        if (!checkApps(m_apps, m_path, error))
            return false;
    }
    // Missing, null and object are three different cases. Without "user", isNull() is false
    // because the value is undefined, and m_hasUser is false; with "user": null both flags are
    // true; with an object only m_hasUser is. toObject() alone would give an empty object for the
    // first two.
    m_userNull = root.value(QStringLiteral("user")).isNull();
    m_accountNull = root.value(QStringLiteral("account")).isNull();
    m_switchesNull = root.value(QStringLiteral("switches")).isNull();
    m_hasUser = root.contains(QStringLiteral("user"));
    m_user = root.value(QStringLiteral("user")).toObject();
    m_hasAccount = root.contains(QStringLiteral("account"));
    m_account = root.value(QStringLiteral("account")).toObject();
    m_switches = root.value(QStringLiteral("switches")).toObject();
    for (auto it = m_switches.constBegin(); it != m_switches.constEnd(); ++it) {
        const QJsonObject names = it.value().toObject();
        // Starting from isObject() catches a value such as true, which reads as an empty object
        // and would slip through the loop. A type with an empty object of switches is accepted.
        bool allBools = it.value().isObject();
        for (const QJsonValue &v : names)
            allBools = allBools && v.isBool();
        if (!allBools) {
            *error = QStringLiteral("%1: switches of type \"%2\" must be an object of true/false")
                         .arg(m_path, it.key());
            return false;
        }
    }
    m_settings = root.value(QStringLiteral("settings")).toObject();
    for (auto it = m_settings.constBegin(); it != m_settings.constEnd(); ++it) {
        if (it.key().isEmpty() || it.key().startsWith(QLatin1Char('/'))) {
            *error = QStringLiteral("%1: setting key \"%2\" must be \"group/key\"")
                         .arg(m_path, it.key());
            return false;
        }
    }
    m_hasIndependentMode = root.contains(QStringLiteral("independentMode"));
    m_independentMode = root.value(QStringLiteral("independentMode")).toBool();
    m_version = root.value(QStringLiteral("version")).toString();
    // Ready unless the scenario says otherwise, so only a scenario about a missing service has to
    // mention it.
    m_contentServiceReady = root.value(QStringLiteral("contentServiceReady")).toBool(true);
    // Without the key, the value the member already has is kept. The range is tested on the
    // result.
    m_appsLoadDelayMs = root.value(QStringLiteral("appsLoadDelayMs")).toInt(m_appsLoadDelayMs);
    if (m_appsLoadDelayMs < 0 || m_appsLoadDelayMs > 60000) {
        *error = QStringLiteral("%1: \"appsLoadDelayMs\" must lie between 0 and 60000").arg(m_path);
        return false;
    }

    // Emptied so that a second load does not add to the steps of the first or leave records under
    // indexes that now belong to other steps.
    m_steps.clear();
    m_records.clear();
    // Holds the ids opened by the steps checked so far. Because it fills in step order, a
    // detectRecommendation at step 1 for a document opened at step 2 is refused.
    QStringList openedDocuments;
    const QJsonArray steps = root.value(QStringLiteral("steps")).toArray();
    for (int i = 0; i < steps.size(); ++i) {
        if (!steps.at(i).isObject()) {
            *error = QStringLiteral("%1: step %2 must be an object").arg(m_path).arg(i + 1);
            return false;
        }
        KDemoStep step;
        step.args = steps.at(i).toObject();
        // Counted from 0 and used as the key of the step's record; messages add 1, so index 2 is
        // reported as step 3.
        step.index = i;
        const QJsonValue name = step.args.value(QStringLiteral("do"));
        if (!name.isString() || name.toString().isEmpty()) {
            *error = QStringLiteral("%1: step %2 has no \"do\" naming it").arg(m_path).arg(i + 1);
            return false;
        }
        step.name = name.toString();
        // Appended only after the check, which also enters the record and the opened id for an
        // openDocument step.
        if (!checkStep(step, &openedDocuments, error))
            return false;
        m_steps.append(step);
    }
    return true;
}

// Tests one step in two stages: first its keys against the specification from the step table, then
// the rules between keys or steps that such a list cannot express. Steps without a branch below
// need only the first stage.
bool KDemoScenario::checkStep(const KDemoStep &step, QStringList *openedDocuments, QString *error)
{
    const QString where
        = QStringLiteral("%1: step %2 (%3)").arg(m_path).arg(step.index + 1).arg(step.name);
    const KDemoStepSpec *spec = KDemoStepTable::find(step.name);
    if (!spec) {
        *error = QStringLiteral("%1: step %2: unknown step \"%3\"")
                     .arg(m_path)
                     .arg(step.index + 1)
                     .arg(step.name);
        return false;
    }
    QString problem;
    // This check turns down a required string that is empty. An empty message name is allowed, so
    // its presence is tested separately further down.
    if (!KDemoKeyCheck::checkArguments(step.args, spec->args, &problem)) {
        *error = QStringLiteral("%1: %2").arg(where, problem);
        return false;
    }
    const QString id = step.args.value(QStringLiteral("id")).toString();
    if (step.name == QLatin1String("openDocument")) {
        const bool inline_ = step.args.contains(QStringLiteral("record"));
        const bool fromFile = step.args.contains(QStringLiteral("recordFile"));
        // The two flags are equal when both keys are given or neither is, so one comparison covers
        // both mistakes.
        if (inline_ == fromFile) {
            *error = QStringLiteral("%1: give exactly one of \"record\" and \"recordFile\"")
                         .arg(where);
            return false;
        }
        // Ids are only ever added to the list, so an id can be opened once in a scenario.
        if (openedDocuments->contains(id)) {
            *error = QStringLiteral("%1: document \"%2\" is already open").arg(where, id);
            return false;
        }
        QJsonObject record = step.args.value(QStringLiteral("record")).toObject();
        // The file is read while loading, so a missing or broken record stops the scenario before
        // its first step instead of in the middle of a run.
        if (fromFile) {
            const QString recordPath
                = resolve(step.args.value(QStringLiteral("recordFile")).toString());
            if (!KDemoJsonFile::readObject(recordPath, &record, error)) {
                *error = QStringLiteral("%1 (record file of %2)").arg(*error, where);
                return false;
            }
        }
        QString problem;
        // Inline and file records meet the same test; the message begins with the file's path when
        // the fault lies in a file, and with the step otherwise.
        if (!KDemoRecordShape::check(record, &problem)) {
            *error = fromFile
                ? QStringLiteral("%1: %2 (record file of %3)")
                      .arg(resolve(step.args.value(QStringLiteral("recordFile")).toString()),
                           problem, where)
                : QStringLiteral("%1: record: %2").arg(where, problem);
            return false;
        }
        // Reached only by a record of the right shape, so whatever is stored here has passed
        // KDemoRecordShape.
        m_records.insert(step.index, record);
        openedDocuments->append(id);
    } else if (step.name == QLatin1String("activateDocument")
               || step.name == QLatin1String("detectRecommendation")) {
        if (!openedDocuments->contains(id)) {
            *error = QStringLiteral("%1: no document \"%2\" was opened before").arg(where, id);
            return false;
        }
    } else if (step.name == QLatin1String("sendMessage")) {
        // An empty name is a message too; the host passes on whatever it is given.
        if (!step.args.contains(QStringLiteral("name"))) {
            *error = QStringLiteral("%1: \"name\" is missing").arg(where);
            return false;
        }
    } else if (step.name == QLatin1String("screenshot")
               && step.args.contains(QStringLiteral("clip"))) {
        // Needed before the run because KDemoOutputSteps::screenshot reads the clip with toInt(),
        // which gives 0 for a missing or fractional number without any report.
        QString problem;
        if (!KDemoKeyCheck::checkClip(step.args.value(QStringLiteral("clip")).toObject(),
                                      &problem)) {
            *error = QStringLiteral("%1: %2").arg(where, problem);
            return false;
        }
    } else if (step.name == QLatin1String("resizeWindow")) {
        for (const QString &key : { QStringLiteral("width"), QStringLiteral("height") }) {
            // A missing key reads as 0 and falls below the lower limit, so both sizes have to be
            // given.
            const double number = step.args.value(key).toDouble();
            if (number != double(qint64(number)) || number < 100 || number > 20000) {
                *error = QStringLiteral("%1: \"%2\" must be a whole number from 100 to 20000")
                             .arg(where, key);
                return false;
            }
        }
    } else if (step.name == QLatin1String("wait")) {
        // "ms" is the length of a plain wait, and the longest time allowed for one with "until" or
        // "settled". Left out, it reads as 0, which is accepted.
        const double ms = step.args.value(QStringLiteral("ms")).toDouble();
        if (ms < 0 || ms > 60000) {
            *error = QStringLiteral("%1: \"ms\" must lie between 0 and 60000").arg(where);
            return false;
        }
        // KDemoRunSteps::wait looks at "until" first, so with both keys present "settled" would be
        // ignored without a word.
        if (step.args.contains(QStringLiteral("until"))
            && step.args.contains(QStringLiteral("settled"))) {
            *error = QStringLiteral("%1: \"until\" and \"settled\" do not go together; give one "
                                    "of them")
                         .arg(where);
            return false;
        }
        QString problem;
        // A malformed condition is refused here, at loading, and not first met by the step that
        // polls for it.
        if (step.args.contains(QStringLiteral("until"))
            && !KDemoToolTipProbe::checkCondition(
                step.args.value(QStringLiteral("until")).toObject(), &problem)) {
            *error = QStringLiteral("%1: %2").arg(where, problem);
            return false;
        }
    }
    return true;
}
