#include "kdemosimulationreport.h"

#include <QJsonArray>

namespace {
void collectTexts(const QJsonValue &value, QHash<QString, QString> *texts)
{
    if (value.isArray()) {
        for (const QJsonValue item : value.toArray())
            collectTexts(item, texts);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    const QString id = object.value(QStringLiteral("id")).toString();
    const QString text = object.value(QStringLiteral("text")).toString();
    if (!id.isEmpty() && !text.isEmpty() && !texts->contains(id))
        texts->insert(id, text);
    for (const QJsonValue child : object)
        collectTexts(child, texts);
}

QByteArray csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')))
        return text.toUtf8();
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

QByteArray flag(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}
} // namespace

KDemoSimulationReport::KDemoSimulationReport(const QList<KDemoSimulationDay> &days,
                                             const QHash<QString, QString> &recordTexts)
    : m_days(days)
{
    QStringList ids;
    auto add = [&ids](const QStringList &some) {
        for (const QString &id : some) {
            if (!ids.contains(id))
                ids.append(id);
        }
    };
    for (const KDemoSimulationDay &day : m_days)
        add(day.placed);
    for (const KDemoSimulationDay &day : m_days) {
        add(day.shown);
        add(day.lit);
        add(day.clicked);
    }
    for (const QString &id : qAsConst(ids)) {
        QString text = recordTexts.value(id);
        for (int i = m_days.size() - 1; text.isEmpty() && i >= 0; --i)
            text = m_days.at(i).texts.value(id);
        m_rows.append(Row { id, text.isEmpty() ? id : text });
    }
}

QHash<QString, QString> KDemoSimulationReport::textsOf(const QJsonObject &record)
{
    QHash<QString, QString> texts;
    collectTexts(record.value(QStringLiteral("groups")), &texts);
    return texts;
}

QJsonObject KDemoSimulationReport::toJson() const
{
    QJsonArray days;
    int tabShownDays = 0;
    QJsonArray autoSelectedDays;
    for (const KDemoSimulationDay &day : m_days) {
        days.append(day.toJson());
        tabShownDays += day.tabShown ? 1 : 0;
        if (day.autoSelected)
            autoSelectedDays.append(day.day);
    }
    QJsonArray commands;
    for (const Row &row : m_rows) {
        int placed = 0, shown = 0, lit = 0, clicked = 0;
        for (const KDemoSimulationDay &day : m_days) {
            placed += day.placed.contains(row.id) ? 1 : 0;
            shown += day.shown.contains(row.id) ? 1 : 0;
            lit += day.lit.contains(row.id) ? 1 : 0;
            clicked += day.clicked.contains(row.id) ? 1 : 0;
        }
        commands.append(QJsonObject { { QStringLiteral("id"), row.id },
                                      { QStringLiteral("text"), row.text },
                                      { QStringLiteral("placedDays"), placed },
                                      { QStringLiteral("shownDays"), shown },
                                      { QStringLiteral("litDays"), lit },
                                      { QStringLiteral("clickedDays"), clicked } });
    }
    QJsonObject summary {
        { QStringLiteral("days"), m_days.size() },
        { QStringLiteral("tabShownDays"), tabShownDays },
        { QStringLiteral("autoSelectedDays"), autoSelectedDays },
        { QStringLiteral("commands"), commands },
    };
    if (!m_days.isEmpty()) {
        summary.insert(QStringLiteral("start"), m_days.first().date.toString(Qt::ISODate));
        summary.insert(QStringLiteral("end"), m_days.last().date.toString(Qt::ISODate));
    }
    return QJsonObject { { QStringLiteral("days"), days }, { QStringLiteral("summary"), summary } };
}

QByteArray KDemoSimulationReport::toCsv() const
{
    QByteArray csv("day,date,command,text,tabShown,autoSelected,placed,shown,lit,clicked\n");
    for (const KDemoSimulationDay &day : m_days) {
        for (const Row &row : m_rows) {
            csv += QByteArray::number(day.day) + ',' + day.date.toString(Qt::ISODate).toUtf8() + ','
                + csvField(row.id) + ',' + csvField(row.text) + ',' + flag(day.tabShown) + ','
                + flag(day.autoSelected) + ',' + flag(day.placed.contains(row.id)) + ','
                + flag(day.shown.contains(row.id)) + ',' + flag(day.lit.contains(row.id)) + ','
                + flag(day.clicked.contains(row.id)) + '\n';
        }
    }
    return csv;
}
