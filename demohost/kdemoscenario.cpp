#include "kdemoscenario.h"

#include "kdemooptions.h"
#include "kdemotooltipprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
// Argument specs: "name:type" with type s (string), o (object), b (bool), n (number),
// a (array), v (any value); a trailing '!' marks a required argument.
struct StepSpec
{
    const char *name;
    const char *args;
};

const StepSpec kSteps[] = {
    { "openWindow", "" },
    { "openDocument", "id:s!,record:o,recordFile:s,title:s" },
    { "activateDocument", "id:s!" },
    { "detectRecommendation", "id:s!" },
    { "contentServiceReady", "" },
    { "selectTab", "id:s!" },
    { "trigger", "command:s!" },
    { "hover", "command:s!" },
    { "leave", "" },
    { "useNow", "" },
    { "popup", "command:s!" },
    { "pageDown", "command:s!" },
    { "pageUp", "command:s!" },
    { "focus", "command:s!" },
    { "key", "keys:s!" },
    { "launchApp", "appId:s!" },
    { "setRecommendStatus", "enabled:b!" },
    { "signIn", "userID:s!,companyID:s,accountType:n,companyIds:a,values:o" },
    { "signOut", "" },
    { "setSkin", "dark:b!" },
    { "openCenter", "" },
    { "jsCall", "method:s!,args:o,file:s!" },
    { "closeCenter", "" },
    { "wait", "ms:n!,until:o" },
    { "dumpTab", "file:s!" },
    { "explain", "file:s!" },
    { "screenshot", "file:s!,clip:o" },
    { "sendMessage", "name:s" },
    { "quit", "" },
};

const StepSpec *findStep(const QString &name)
{
    for (const StepSpec &spec : kSteps) {
        if (name == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

bool hasType(const QJsonValue &value, QChar type)
{
    switch (type.toLatin1()) {
    case 's':
        return value.isString();
    case 'o':
        return value.isObject();
    case 'O':
        return value.isObject() || value.isNull();
    case 'b':
        return value.isBool();
    case 'n':
        return value.isDouble();
    case 'a':
        return value.isArray();
    default:
        return true;
    }
}

QString typeName(QChar type)
{
    switch (type.toLatin1()) {
    case 's':
        return QStringLiteral("a string");
    case 'o':
        return QStringLiteral("an object");
    case 'O':
        return QStringLiteral("an object or null");
    case 'b':
        return QStringLiteral("true or false");
    case 'n':
        return QStringLiteral("a number");
    case 'a':
        return QStringLiteral("an array");
    default:
        return QStringLiteral("a value");
    }
}

// Root keys of a scenario and their types.
const StepSpec kRootKeys = { "scenario",
                             "app:s,apps:a,appsFile:s,user:O,account:O,switches:O,settings:o,"
                             "independentMode:b,version:s,contentServiceReady:b,appsLoadDelayMs:n,"
                             "steps:a!" };

// Checks object against an argument list as above; names the first offending key.
bool checkKeys(const QJsonObject &object, const char *specText, QString *problem)
{
    const QStringList specs
        = QString::fromLatin1(specText).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList known;
    for (const QString &spec : specs) {
        const QString name = spec.section(QLatin1Char(':'), 0, 0);
        QString type = spec.section(QLatin1Char(':'), 1);
        const bool required = type.endsWith(QLatin1Char('!'));
        if (required)
            type.chop(1);
        known << name;
        const auto it = object.constFind(name);
        if (it == object.constEnd()) {
            if (required) {
                *problem = QStringLiteral("\"%1\" is missing").arg(name);
                return false;
            }
            continue;
        }
        if (!hasType(it.value(), type.at(0))) {
            *problem = QStringLiteral("\"%1\" must be %2").arg(name, typeName(type.at(0)));
            return false;
        }
        if (type.at(0) == QLatin1Char('s') && required && it.value().toString().isEmpty()) {
            *problem = QStringLiteral("\"%1\" must not be empty").arg(name);
            return false;
        }
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // every step may be marked optional; the root object has no "do"
        if (it.key() == QLatin1String("optional") && object.contains(QStringLiteral("do"))) {
            if (!it.value().isBool()) {
                *problem = QStringLiteral("\"optional\" must be true or false");
                return false;
            }
            continue;
        }
        if (it.key() != QLatin1String("do") && !known.contains(it.key())) {
            *problem = QStringLiteral("unknown key \"%1\"").arg(it.key());
            return false;
        }
    }
    return true;
}

// One level of a record: its keys and their types, every key optional, no other keys (a
// misspelt "groups" would otherwise leave the tab silently empty).
bool checkRecordLevel(const QJsonObject &object, const char *specText, const QString &where,
                      QString *problem)
{
    QStringList known;
    for (const QString &spec :
         QString::fromLatin1(specText).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = spec.section(QLatin1Char(':'), 0, 0);
        const QChar type = spec.section(QLatin1Char(':'), 1).at(0);
        known << name;
        const auto it = object.constFind(name);
        if (it != object.constEnd() && !hasType(it.value(), type)) {
            *problem = QStringLiteral("%1\"%2\" must be %3").arg(where, name, typeName(type));
            return false;
        }
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!known.contains(it.key())) {
            *problem = QStringLiteral("%1unknown key \"%2\"").arg(where, it.key());
            return false;
        }
    }
    return true;
}

// A screenshot's clip: {x, y, width, height} in the window's coordinates, all whole numbers.
bool checkClip(const QJsonObject &clip, QString *problem)
{
    if (!checkRecordLevel(clip, "x:n,y:n,width:n,height:n", QStringLiteral("\"clip\": "), problem))
        return false;
    const char *keys[] = { "x", "y", "width", "height" };
    for (const char *key : keys) {
        const QJsonValue value = clip.value(QLatin1String(key));
        const double number = value.toDouble();
        const bool isSize = key[0] == 'w' || key[0] == 'h';
        if (!value.isDouble() || number != double(qint64(number)) || number < (isSize ? 1 : 0)
            || number > 100000) {
            *problem = QStringLiteral("\"clip\": \"%1\" must be a whole number from %2 to 100000")
                           .arg(QLatin1String(key))
                           .arg(isSize ? 1 : 0);
            return false;
        }
    }
    return true;
}

bool readJson(const QString &path, QJsonDocument *document, QString *error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: file not found").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    *document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: malformed JSON at offset %2: %3")
                     .arg(path)
                     .arg(parseError.offset)
                     .arg(parseError.errorString());
        return false;
    }
    return true;
}
} // namespace

QStringList KDemoScenario::stepNames()
{
    QStringList names;
    for (const StepSpec &spec : kSteps)
        names << QString::fromLatin1(spec.name);
    return names;
}

bool KDemoScenario::readJsonObject(const QString &path, QJsonObject *object, QString *error)
{
    QJsonDocument document;
    if (!readJson(path, &document, error))
        return false;
    if (!document.isObject()) {
        *error = QStringLiteral("%1: the top level must be a JSON object").arg(path);
        return false;
    }
    *object = document.object();
    return true;
}

bool KDemoScenario::readJsonArray(const QString &path, QJsonArray *array, QString *error)
{
    QJsonDocument document;
    if (!readJson(path, &document, error))
        return false;
    if (!document.isArray()) {
        *error = QStringLiteral("%1: the top level must be a JSON array").arg(path);
        return false;
    }
    *array = document.array();
    return true;
}

bool KDemoScenario::checkRecord(const QJsonObject &record, QString *problem)
{
    if (!checkRecordLevel(record, "config:o,groups:a", QString(), problem))
        return false;
    const QJsonArray groups = record.value(QStringLiteral("groups")).toArray();
    for (int g = 0; g < groups.size(); ++g) {
        const QString group = QStringLiteral("group %1").arg(g + 1);
        if (!groups.at(g).isObject()) {
            *problem = QStringLiteral("%1 must be an object").arg(group);
            return false;
        }
        const QJsonObject groupObject = groups.at(g).toObject();
        if (!checkRecordLevel(groupObject, "object:o,items:a", group + QStringLiteral(": "),
                              problem))
            return false;
        const QJsonArray items = groupObject.value(QStringLiteral("items")).toArray();
        for (int i = 0; i < items.size(); ++i) {
            const QString item = QStringLiteral("%1, item %2").arg(group).arg(i + 1);
            if (!items.at(i).isObject()) {
                *problem = QStringLiteral("%1 must be an object").arg(item);
                return false;
            }
            const QJsonObject itemObject = items.at(i).toObject();
            if (!checkRecordLevel(itemObject, "object:o,entries:a", item + QStringLiteral(": "),
                                  problem))
                return false;
            const QJsonArray entries = itemObject.value(QStringLiteral("entries")).toArray();
            for (int e = 0; e < entries.size(); ++e) {
                const QString entry = QStringLiteral("%1, entry %2").arg(item).arg(e + 1);
                if (!entries.at(e).isObject()
                    || !entries.at(e).toObject().value(QStringLiteral("entry")).isObject()) {
                    *problem = QStringLiteral("%1 must be {\"entry\": {...}}").arg(entry);
                    return false;
                }
                if (!checkRecordLevel(entries.at(e).toObject(), "entry:o",
                                      entry + QStringLiteral(": "), problem))
                    return false;
            }
        }
    }
    return true;
}

QString KDemoScenario::resolve(const QString &fileName) const
{
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(fileName));
}

bool KDemoScenario::load(const QString &path, QString *error)
{
    m_path = QFileInfo(path).absoluteFilePath();
    m_folder = QFileInfo(m_path).absolutePath();
    QJsonObject root;
    if (!readJsonObject(m_path, &root, error))
        return false;
    return parse(root, error);
}

bool KDemoScenario::loadDefault(const QString &examplesDir, const QString &app, QString *error)
{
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
    if (QFileInfo::exists(resolve(recordFile))) {
        steps.append(
            QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                          { QStringLiteral("id"), QStringLiteral("example") },
                          { QStringLiteral("title"), QStringLiteral("Example (%1)").arg(app) },
                          { QStringLiteral("recordFile"), recordFile } });
        steps.append(QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                                   { QStringLiteral("id"), QStringLiteral("example") } });
    }
    root.insert(QStringLiteral("steps"), steps);
    const bool ok = parse(root, error);
    m_quitsAtEnd = false;
    return ok;
}

bool KDemoScenario::checkApps(const QJsonArray &apps, const QString &where, QString *error) const
{
    for (int i = 0; i < apps.size(); ++i) {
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
    if (!checkKeys(root, kRootKeys.args, &problem)) {
        *error = QStringLiteral("%1: %2").arg(m_path, problem);
        return false;
    }
    m_app = root.value(QStringLiteral("app")).toString();
    if (root.contains(QStringLiteral("app")) && !KDemoOptions::isPlainAppName(m_app)) {
        *error = QStringLiteral("%1: \"app\" must be a plain application name").arg(m_path);
        return false;
    }
    if (root.contains(QStringLiteral("apps")) && root.contains(QStringLiteral("appsFile"))) {
        *error = QStringLiteral("%1: give either \"apps\" or \"appsFile\", not both").arg(m_path);
        return false;
    }
    if (root.contains(QStringLiteral("appsFile"))) {
        if (!readJsonArray(resolve(root.value(QStringLiteral("appsFile")).toString()), &m_apps,
                           error))
            return false;
        if (!checkApps(m_apps, resolve(root.value(QStringLiteral("appsFile")).toString()), error))
            return false;
    } else {
        m_apps = root.value(QStringLiteral("apps")).toArray();
        if (!checkApps(m_apps, m_path, error))
            return false;
    }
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
    m_contentServiceReady = root.value(QStringLiteral("contentServiceReady")).toBool(true);
    m_appsLoadDelayMs = root.value(QStringLiteral("appsLoadDelayMs")).toInt(m_appsLoadDelayMs);
    if (m_appsLoadDelayMs < 0 || m_appsLoadDelayMs > 60000) {
        *error = QStringLiteral("%1: \"appsLoadDelayMs\" must lie between 0 and 60000").arg(m_path);
        return false;
    }

    m_steps.clear();
    m_records.clear();
    QStringList openedDocuments;
    const QJsonArray steps = root.value(QStringLiteral("steps")).toArray();
    for (int i = 0; i < steps.size(); ++i) {
        if (!steps.at(i).isObject()) {
            *error = QStringLiteral("%1: step %2 must be an object").arg(m_path).arg(i + 1);
            return false;
        }
        KDemoStep step;
        step.args = steps.at(i).toObject();
        step.index = i;
        const QJsonValue name = step.args.value(QStringLiteral("do"));
        if (!name.isString() || name.toString().isEmpty()) {
            *error = QStringLiteral("%1: step %2 has no \"do\" naming it").arg(m_path).arg(i + 1);
            return false;
        }
        step.name = name.toString();
        if (!checkStep(step, &openedDocuments, error))
            return false;
        m_steps.append(step);
    }
    return true;
}

bool KDemoScenario::checkStep(const KDemoStep &step, QStringList *openedDocuments, QString *error)
{
    const QString where
        = QStringLiteral("%1: step %2 (%3)").arg(m_path).arg(step.index + 1).arg(step.name);
    const StepSpec *spec = findStep(step.name);
    if (!spec) {
        *error = QStringLiteral("%1: step %2: unknown step \"%3\"")
                     .arg(m_path)
                     .arg(step.index + 1)
                     .arg(step.name);
        return false;
    }
    QString problem;
    if (!checkKeys(step.args, spec->args, &problem)) {
        *error = QStringLiteral("%1: %2").arg(where, problem);
        return false;
    }
    const QString id = step.args.value(QStringLiteral("id")).toString();
    if (step.name == QLatin1String("openDocument")) {
        const bool inline_ = step.args.contains(QStringLiteral("record"));
        const bool fromFile = step.args.contains(QStringLiteral("recordFile"));
        if (inline_ == fromFile) {
            *error = QStringLiteral("%1: give exactly one of \"record\" and \"recordFile\"")
                         .arg(where);
            return false;
        }
        if (openedDocuments->contains(id)) {
            *error = QStringLiteral("%1: document \"%2\" is already open").arg(where, id);
            return false;
        }
        QJsonObject record = step.args.value(QStringLiteral("record")).toObject();
        if (fromFile) {
            const QString recordPath
                = resolve(step.args.value(QStringLiteral("recordFile")).toString());
            if (!readJsonObject(recordPath, &record, error)) {
                *error = QStringLiteral("%1 (record file of %2)").arg(*error, where);
                return false;
            }
        }
        QString problem;
        if (!checkRecord(record, &problem)) {
            *error = fromFile
                ? QStringLiteral("%1: %2 (record file of %3)")
                      .arg(resolve(step.args.value(QStringLiteral("recordFile")).toString()),
                           problem, where)
                : QStringLiteral("%1: record: %2").arg(where, problem);
            return false;
        }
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
        QString problem;
        if (!checkClip(step.args.value(QStringLiteral("clip")).toObject(), &problem)) {
            *error = QStringLiteral("%1: %2").arg(where, problem);
            return false;
        }
    } else if (step.name == QLatin1String("wait")) {
        const double ms = step.args.value(QStringLiteral("ms")).toDouble();
        if (ms < 0 || ms > 60000) {
            *error = QStringLiteral("%1: \"ms\" must lie between 0 and 60000").arg(where);
            return false;
        }
        QString problem;
        if (step.args.contains(QStringLiteral("until"))
            && !KDemoToolTipProbe::checkCondition(
                step.args.value(QStringLiteral("until")).toObject(), &problem)) {
            *error = QStringLiteral("%1: %2").arg(where, problem);
            return false;
        }
    }
    return true;
}
