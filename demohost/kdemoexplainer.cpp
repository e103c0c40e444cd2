/*
 * Turns the explanation carried by the recommendation tab's command into a JSON file, a text table
 * or a list of dropped entries, and checks a record before a tab is built from it. Explanations
 * have to be asked for before the build; afterwards explanation() fetches the result from the
 * window, and write() and reportCheck() both start there. A record check has two stages:
 * writeCheckScenario() tests the shape and writes a scenario that builds the record, then
 * reportCheck() lists what that build dropped. Nothing is kept here between calls; the explanation
 * lives in the window's command.
 */
#include "kdemoexplainer.h"

#include "kdemojsonfile.h"
#include "kdemooptions.h"
#include "kdemorecordshape.h"
#include "kdemoscenario.h"

#include <corva/kcommand.h>
#include <corva/kcommands.h>
#include <corva/kmainwindow.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace {
// explanation() finds the tab's command by this id; with an id the window does not know, it
// reports that there is no build.
const char kRecommendTabId[] = "KRbAppRecommendCmd";

// Fills the last column of the table: the place of a placed entry, the reason for any other
// outcome. Group "g1", list "main" and position 2 read "g1 / main #2".
QString where(const QJsonObject &entry)
{
    const QString outcome = entry.value(QStringLiteral("outcome")).toString();
    if (outcome == QLatin1String("placed"))
        return QStringLiteral("%1 / %2 #%3")
            .arg(entry.value(QStringLiteral("groupId")).toString(),
                 entry.value(QStringLiteral("list")).toString())
            .arg(entry.value(QStringLiteral("position")).toInt());
    QString reason = entry.value(QStringLiteral("reason")).toString();
    // Only a budget drop has numbers worth showing: weight 3 with 1 left reads "budget (weight 3,
    // 1 left)".
    if (reason == QLatin1String("budget"))
        reason += QStringLiteral(" (weight %1, %2 left)")
                      .arg(entry.value(QStringLiteral("weight")).toInt())
                      .arg(entry.value(QStringLiteral("budgetLeft")).toInt());
    return reason;
}

// Words a dropped entry for the record's author. The reason codes are compared one by one, and a
// code without a case of its own still gets a line from the last return, so a new reason is
// reported as its bare code rather than lost.
QString describe(const QJsonObject &entry)
{
    const QString reason = entry.value(QStringLiteral("reason")).toString();
    const QString id = entry.value(QStringLiteral("id")).toString();
    if (reason == QLatin1String("unknownApp"))
        return QStringLiteral("unknown app \"%1\"")
            .arg(entry.value(QStringLiteral("appId")).toString());
    if (reason == QLatin1String("missingId"))
        return QStringLiteral("no \"id\"");
    if (reason == QLatin1String("missingType"))
        return QStringLiteral("no \"type\" for \"%1\"").arg(id);
    if (reason == QLatin1String("filtered"))
        return QStringLiteral("\"%1\" does not pass its filter").arg(id);
    if (reason == QLatin1String("createFailed"))
        return QStringLiteral("no command of type \"%1\" for \"%2\"")
            .arg(entry.value(QStringLiteral("type")).toString(), id);
    if (reason == QLatin1String("budget"))
        return QStringLiteral("\"%1\" does not fit the budget (weight %2, %3 left)")
            .arg(id)
            .arg(entry.value(QStringLiteral("weight")).toInt())
            .arg(entry.value(QStringLiteral("budgetLeft")).toInt());
    if (reason == QLatin1String("alreadyPlaced"))
        return QStringLiteral("\"%1\" is already in the tab").arg(id);
    if (reason == QLatin1String("listFull"))
        return QStringLiteral("\"%1\" does not fit its two-row list").arg(id);
    if (reason == QLatin1String("listDropped"))
        return QStringLiteral("\"%1\" is in a list the tab does not show").arg(id);
    if (reason == QLatin1String("holdsTab"))
        return QStringLiteral("\"%1\" holds the tab itself").arg(id);
    // The two-argument arg() fills both markers in one pass, so a "%2" inside the id is not taken
    // for a marker.
    return QStringLiteral("\"%1\" dropped: %2").arg(id, reason);
}

// A missing key and a value of another type are the same problem here, because value() gives an
// undefined value for a missing key. *array then stays as passed in, which is empty for the
// callers in shapeProblems(), so their loops run zero times. An empty path stands for the record
// itself.
void checkArray(const QJsonObject &object, const char *key, const QString &path,
                QStringList *problems, QJsonArray *array)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray()) {
        problems->append(
            QStringLiteral("%1: \"%2\" must be an array")
                .arg(path.isEmpty() ? QStringLiteral("record") : path, QLatin1String(key)));
        return;
    }
    *array = value.toArray();
}
} // namespace

void KDemoExplainer::askForExplanations()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("recommendBuildExplanation", true);
}

bool KDemoExplainer::isNeeded(const KDemoScenario &scenario, const KDemoOptions &options)
{
    if (!options.explain.isEmpty() || !options.checkRecord.isEmpty())
        return true;
    // Held in a local so that both iterators belong to the same list; two calls of steps() could
    // return two separate ones.
    const QList<KDemoStep> steps = scenario.steps();
    return std::any_of(steps.cbegin(), steps.cend(),
                       [](const KDemoStep &step) { return step.name == QLatin1String("explain"); });
}

bool KDemoExplainer::explanation(KMainWindow *window, QJsonObject *explanation, QString *problem)
{
    // A null window, a window without commands and a missing tab command all end as a null tab,
    // and a tab without the property gives an invalid variant, so the one isValid() test below
    // covers them all.
    KCommand *tab = window && window->commands()
        ? window->commands()->command(QString::fromLatin1(kRecommendTabId))
        : nullptr;
    const QVariant value = tab ? tab->property("buildExplanation") : QVariant();
    if (!value.isValid()) {
        *problem = QStringLiteral("the window has no build of the recommendation tab to explain");
        return false;
    }
    *explanation = value.toJsonObject();
    return true;
}

bool KDemoExplainer::write(KMainWindow *window, const QString &path, QString *problem)
{
    QJsonObject report;
    if (!explanation(window, &report, problem))
        return false;
    if (path == QLatin1String("-")) {
        // The temporary stream flushes when it is destroyed at the end of this statement.
        QTextStream(stdout) << table(report);
        return true;
    }
    // The result of mkpath() is not needed: if the folder cannot be made, opening the file fails
    // next and gives the message.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file that commit() moves into place, so a failed write
    // leaves an existing report as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(report).toJson(QJsonDocument::Indented)) < 0
        || !file.commit()) {
        *problem = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Works in two passes, because a column's width is known only when every row has been seen.
// Without entries the headings and the summary still appear.
QString KDemoExplainer::table(const QJsonObject &explanation)
{
    // The headings are an ordinary first row, so they count towards the widths, and their number
    // sets the number of columns. Each row appended below must have the same five cells, as widths
    // is indexed by cell.
    QVector<QStringList> rows { { QStringLiteral("entry"), QStringLiteral("id"),
                                  QStringLiteral("type"), QStringLiteral("outcome"),
                                  QStringLiteral("where / why") } };
    const QJsonArray entries = explanation.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        rows.append({ pathOf(entry), entry.value(QStringLiteral("id")).toString(),
                      entry.value(QStringLiteral("type")).toString(),
                      entry.value(QStringLiteral("outcome")).toString(), where(entry) });
    }
    QVector<int> widths(rows.first().size(), 0);
    for (const QStringList &row : qAsConst(rows)) {
        for (int c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths.at(c), row.at(c).size());
    }
    QString text;
    for (const QStringList &row : qAsConst(rows)) {
        QString line;
        // Each column but the last is padded to its widest cell plus two blanks: a widest cell of
        // 5 characters gives a column of 7. The last one stays unpadded so that lines have no
        // trailing blanks.
        for (int c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row.at(c).leftJustified(widths.at(c) + 2) : row.at(c);
        text += line + QLatin1Char('\n');
    }
    const QJsonObject summary = explanation.value(QStringLiteral("summary")).toObject();
    text += QLatin1Char('\n');
    for (auto it = summary.constBegin(); it != summary.constEnd(); ++it) {
        // toString() gives an empty string for a bool or a number, so these are converted on their
        // own.
        const QJsonValue v = it.value();
        const QString shown = v.isBool() ? QLatin1String(v.toBool() ? "true" : "false")
            : v.isDouble()               ? QString::number(v.toDouble())
                                         : v.toString();
        text += it.key() + QStringLiteral(": ") + shown + QLatin1Char('\n');
    }
    return text;
}

// Goes down from groups to items to entries and gathers every problem it meets instead of stopping
// at the first. A group or item that is no object is reported and not entered.
QStringList KDemoExplainer::shapeProblems(const QJsonObject &record)
{
    QStringList problems;
    // "config" may be left out, unlike "groups", but must be an object when it is there.
    if (record.contains(QStringLiteral("config"))
        && !record.value(QStringLiteral("config")).isObject())
        problems.append(QStringLiteral("config: must be an object"));
    QJsonArray groups;
    checkArray(record, "groups", QString(), &problems, &groups);
    for (int g = 0; g < groups.size(); ++g) {
        const QString groupPath = QStringLiteral("groups[%1]").arg(g);
        if (!groups.at(g).isObject()) {
            problems.append(groupPath + QStringLiteral(": must be an object"));
            continue;
        }
        const QJsonObject group = groups.at(g).toObject();
        // No continue here: the items are still checked, so their problems show up in the same
        // run.
        if (!group.value(QStringLiteral("object")).isObject())
            problems.append(groupPath + QStringLiteral(": \"object\" must be an object"));
        QJsonArray items;
        checkArray(group, "items", groupPath, &problems, &items);
        for (int i = 0; i < items.size(); ++i) {
            const QString itemPath = groupPath + QStringLiteral(".items[%1]").arg(i);
            if (!items.at(i).isObject()) {
                problems.append(itemPath + QStringLiteral(": must be an object"));
                continue;
            }
            QJsonArray entries;
            checkArray(items.at(i).toObject(), "entries", itemPath, &problems, &entries);
            for (int e = 0; e < entries.size(); ++e) {
                // toObject() of anything but an object is empty, so an entry that is a plain
                // number fails this test too, for example as groups[0].items[1].entries[2].
                if (!entries.at(e).toObject().value(QStringLiteral("entry")).isObject())
                    problems.append(
                        itemPath
                        + QStringLiteral(".entries[%1]: \"entry\" must be an object").arg(e));
            }
        }
    }
    return problems;
}

QStringList KDemoExplainer::dropProblems(const QJsonObject &explanation)
{
    QStringList problems;
    const QJsonArray entries = explanation.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("outcome")).toString() == QLatin1String("dropped"))
            problems.append(pathOf(entry) + QStringLiteral(": ") + describe(entry));
    }
    return problems;
}

// The indexes come from the entry's own fields, not from its place in the explanation's list.
// Group 1, item 0, entry 3 and subEntry 2 give "groups[1].items[0].entries[3].entry.subEntrys[2]".
QString KDemoExplainer::pathOf(const QJsonObject &entry)
{
    QString path = QStringLiteral("groups[%1].items[%2].entries[%3]")
                       .arg(entry.value(QStringLiteral("group")).toInt())
                       .arg(entry.value(QStringLiteral("item")).toInt())
                       .arg(entry.value(QStringLiteral("entry")).toInt());
    // Tested with contains(), since toInt() gives 0 for a missing field, which would read as the
    // first sub-entry.
    if (entry.contains(QStringLiteral("subEntry")))
        path += QStringLiteral(".entry.subEntrys[%1]")
                    .arg(entry.value(QStringLiteral("subEntry")).toInt());
    return path;
}

QString KDemoExplainer::writeCheckScenario(const QString &recordFile, const QString &examplesDir,
                                           const QString &app, const QString &folder,
                                           QString *problem)
{
    QJsonObject record;
    if (!KDemoJsonFile::readObject(recordFile, &record, problem))
        return QString();
    const QStringList problems = shapeProblems(record);
    if (!problems.isEmpty()) {
        *problem
            = recordFile + QStringLiteral(": not a record\n") + problems.join(QLatin1Char('\n'));
        return QString();
    }
    // The record is embedded whole, and both steps carry the id "checked", because the second must
    // name the document that the first opens.
    const QJsonObject scenario {
        { QStringLiteral("app"), app },
        { QStringLiteral("appsFile"),
          QDir(examplesDir).absoluteFilePath(QStringLiteral("apps.json")) },
        { QStringLiteral("steps"),
          QJsonArray {
              QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                            { QStringLiteral("id"), QStringLiteral("checked") },
                            { QStringLiteral("record"), record } },
              QJsonObject { { QStringLiteral("do"), QStringLiteral("detectRecommendation") },
                            { QStringLiteral("id"), QStringLiteral("checked") } },
          } },
    };
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("check.json"));
    QFile file(path);
    // An empty folder is refused before the file is opened, as QDir would take it for the current
    // directory.
    if (folder.isEmpty() || !file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(scenario).toJson()) < 0) {
        *problem = QStringLiteral("%1: %2").arg(path, file.errorString());
        return QString();
    }
    return path;
}

// Having 2 apart from 0 keeps "nothing was built" from passing for "nothing was dropped", which
// prints nothing either.
int KDemoExplainer::reportCheck(KMainWindow *window, QString *problem)
{
    QJsonObject report;
    if (!explanation(window, &report, problem))
        return 2;
    const QStringList problems = dropProblems(report);
    QTextStream out(stdout);
    for (const QString &line : problems)
        out << line << "\n";
    return problems.isEmpty() ? 0 : 1;
}
