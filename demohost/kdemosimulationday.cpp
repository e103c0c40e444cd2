/*
 * Works out what one day's session did from the files it left behind. The tab dump comes first,
 * because it gives the map from report ids to command ids through which log lines, telemetry
 * events and exposure records are translated. The log then yields the automatic selection and the
 * light-ups, the telemetry yields the tab showing and the clicks, and comparing the records before
 * and after yields the commands shown. That last step depends on the telemetry and on the placed
 * list, so it has to stay at the end.
 */
#include "kdemosimulationday.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString kTabClass = QStringLiteral("KRbAppRecommendTabCommand");
const QString kAuxGroupId = QStringLiteral("RB_AppRecommendAuxGroupCmd");
// The log is matched against these texts literally. If the logged wording changes, the day reads
// as if nothing had happened, without an error.
const QString kAutoSelectLine = QStringLiteral(
    "KRbAppRecommendTabProxy::activeAppRecommendRbTab, auto select recommend tab.");
const QString kLightUpLine
    = QStringLiteral("KRbAppRecommendTabProxy::startLightUp, light up cmdId:");

// A file that cannot be opened gives the same empty list as an empty file.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A command's report id: its app id, with "&" and its action when it has one, else its id.
QString reportIdOf(const QJsonObject &node)
{
    const QJsonObject properties = node.value(QStringLiteral("properties")).toObject();
    const QString appId = properties.value(QStringLiteral("appId")).toString();
    const QString action = properties.value(QStringLiteral("action")).toString();
    // Without an app id the action is ignored. App id "a" with action "b" gives "a&b", and without
    // an action just "a".
    if (appId.isEmpty())
        return node.value(QStringLiteral("id")).toString();
    return action.isEmpty() ? appId : appId + QLatin1Char('&') + action;
}

// Takes the first matching tab of a window marked current. If there is none, the empty object
// makes the loops over its children run zero times.
QJsonObject recommendationTab(const QJsonObject &dump)
{
    for (const QJsonValue window : dump.value(QStringLiteral("windows")).toArray()) {
        if (!window.toObject().value(QStringLiteral("current")).toBool())
            continue;
        for (const QJsonValue tab : window.toObject().value(QStringLiteral("tabs")).toArray()) {
            if (tab.toObject().value(QStringLiteral("class")).toString() == kTabClass)
                return tab.toObject();
        }
    }
    return QJsonObject();
}

// Visits the node and then its children, at any depth. The first id met for a report id stays,
// including entries the caller put in earlier, while a caption is overwritten when the same id
// comes again.
void collectIds(const QJsonObject &node, QHash<QString, QString> *idsByReportId,
                QHash<QString, QString> *texts)
{
    const QString id = node.value(QStringLiteral("id")).toString();
    // A node without an id is left out itself, but its children are still visited.
    if (!id.isEmpty()) {
        const QString reportId = reportIdOf(node);
        if (!idsByReportId->contains(reportId))
            idsByReportId->insert(reportId, id);
        texts->insert(id, node.value(QStringLiteral("text")).toString());
    }
    for (const QJsonValue child : node.value(QStringLiteral("children")).toArray())
        collectIds(child.toObject(), idsByReportId, texts);
}

void appendOnce(QStringList *list, const QString &id)
{
    if (!id.isEmpty() && !list->contains(id))
        list->append(id);
}
} // namespace

// Has no way to report failure: a missing or unreadable file leaves its part of the result at the
// defaults.
KDemoSimulationDay KDemoSimulationDay::read(int day, const QDate &date, const Session &session)
{
    KDemoSimulationDay result;
    result.day = day;
    result.date = date;

    QFile dumpFile(session.dumpFile);
    QJsonObject dump;
    if (dumpFile.open(QIODevice::ReadOnly))
        dump = QJsonDocument::fromJson(dumpFile.readAll()).object();
    const QJsonObject tab = recommendationTab(dump);
    // Commands of one app share a report id, and with it their records: the one a group
    // holds itself is the one the records and the light-up are about, not an app of a
    // solution group inside it.
    QHash<QString, QString> idsByReportId;
    // This pass must run before collectIds, which keeps what it finds. If a nested "n1" and a
    // group's own "d1" share report id "a", then "a" leads to "d1" even when "n1" comes first in
    // the dump.
    for (const QJsonValue group : tab.value(QStringLiteral("children")).toArray()) {
        for (const QJsonValue command :
             group.toObject().value(QStringLiteral("children")).toArray()) {
            const QJsonObject node = command.toObject();
            const QString id = node.value(QStringLiteral("id")).toString();
            if (!id.isEmpty() && !idsByReportId.contains(reportIdOf(node)))
                idsByReportId.insert(reportIdOf(node), id);
        }
    }
    collectIds(tab, &idsByReportId, &result.texts);
    // A report id the tab does not hold is returned as it is, so a record or click for it is still
    // listed.
    auto idOf = [&idsByReportId](const QString &reportId) {
        return idsByReportId.value(reportId, reportId);
    };
    // The exposure records are kept for the top-level commands of each group, so those are
    // what the tab placed.
    for (const QJsonValue group : tab.value(QStringLiteral("children")).toArray()) {
        const QJsonObject groupNode = group.toObject();
        // Skipped for the placed list only; commands of these groups are still in the id map and
        // the captions.
        if (groupNode.value(QStringLiteral("separator")).toBool()
            || groupNode.value(QStringLiteral("id")).toString() == kAuxGroupId)
            continue;
        for (const QJsonValue command : groupNode.value(QStringLiteral("children")).toArray())
            appendOnce(&result.placed, command.toObject().value(QStringLiteral("id")).toString());
    }

    for (const QString &line : readLines(session.logFile)) {
        if (line.endsWith(kAutoSelectLine))
            result.autoSelected = true;
        const int lit = line.indexOf(kLightUpLine);
        // Takes what follows the message and cuts the closing full stop: "cmdId:abc." gives "abc".
        // A line without that full stop is ignored, and dots inside the id are kept.
        if (lit >= 0 && line.endsWith(QLatin1Char('.')))
            appendOnce(&result.lit, idOf(line.mid(lit + kLightUpLine.size()).chopped(1)));
    }

    for (const QString &line : readLines(session.telemetryFile)) {
        // Each line is a JSON object of its own. One that does not parse becomes an empty object
        // and is dropped by the name check.
        const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
        if (event.value(QStringLiteral("name")).toString()
            != QLatin1String("recommendationtab_dbp"))
            continue;
        const QJsonObject fields = event.value(QStringLiteral("fields")).toObject();
        const QString action = fields.value(QStringLiteral("action")).toString();
        const QString module = fields.value(QStringLiteral("module")).toString();
        if (action == QLatin1String("show") && module == QLatin1String("showlist")
            && fields.value(QStringLiteral("element")).toString() == QLatin1String("all"))
            result.tabShown = true;
        if (action == QLatin1String("click") && module == QLatin1String("toservice"))
            appendOnce(&result.clicked, idOf(fields.value(QStringLiteral("key1")).toString()));
    }

    // A showing is taken only while the tab is in front; a click on a command never shown
    // makes a record too, which is no showing.
    if (result.tabShown) {
        QStringList shown;
        for (auto it = session.recordsAfter.constBegin(); it != session.recordsAfter.constEnd();
             ++it) {
            // A record counts as changed when it is new or differs from the one before the
            // session. The date is checked as well, so a change that left an older show date is
            // not taken as a showing.
            const auto before = session.recordsBefore.constFind(it.key());
            const bool changed
                = before == session.recordsBefore.constEnd() || before.value() != it.value();
            if (changed && it.value().showDate == date)
                shown.append(idOf(it.key()));
        }
        // in tab order where the tab holds them
        for (const QString &id : qAsConst(result.placed)) {
            if (shown.contains(id))
                result.shown.append(id);
        }
        // What is left comes out of a hash in no fixed order; sorting makes the output the same
        // each time. appendOnce drops the ids already added in tab order.
        shown.sort();
        for (const QString &id : qAsConst(shown))
            appendOnce(&result.shown, id);
    }
    return result;
}

// The captions in texts are not written here.
QJsonObject KDemoSimulationDay::toJson() const
{
    return QJsonObject {
        { QStringLiteral("day"), day },
        { QStringLiteral("date"), date.toString(Qt::ISODate) },
        { QStringLiteral("tabShown"), tabShown },
        { QStringLiteral("autoSelected"), autoSelected },
        { QStringLiteral("lit"), QJsonArray::fromStringList(lit) },
        { QStringLiteral("placed"), QJsonArray::fromStringList(placed) },
        { QStringLiteral("shown"), QJsonArray::fromStringList(shown) },
        { QStringLiteral("clicked"), QJsonArray::fromStringList(clicked) },
    };
}
