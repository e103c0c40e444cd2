#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The commands of a tab dump that show a widget, with what the dump tells of it.
struct KDumpNode
{
    QString id;
    // The ids from the tab down to this command, itself last.
    QStringList path;
    QRect geometry;
    QRect iconGeometry;
    bool inView = false;
    // -1 when the widget draws no text, else 0 or 1.
    int textFits = -1;
};

inline QRect rectOf(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    if (array.size() != 4)
        return QRect();
    return QRect(array.at(0).toInt(), array.at(1).toInt(), array.at(2).toInt(),
                 array.at(3).toInt());
}

inline void collectNodes(const QJsonObject &node, QStringList path, QList<KDumpNode> *out)
{
    const QString id = node.value(QStringLiteral("id")).toString();
    path.append(id);
    if (node.value(QStringLiteral("geometry")).isArray()) {
        KDumpNode facts;
        facts.id = id;
        facts.path = path;
        facts.geometry = rectOf(node.value(QStringLiteral("geometry")));
        facts.iconGeometry = rectOf(node.value(QStringLiteral("iconGeometry")));
        facts.inView = node.value(QStringLiteral("inView")).toBool();
        const QJsonValue fits = node.value(QStringLiteral("textFits"));
        facts.textFits = fits.isBool() ? int(fits.toBool()) : -1;
        out->append(facts);
    }
    for (const QJsonValue child : node.value(QStringLiteral("children")).toArray())
        collectNodes(child.toObject(), path, out);
}

// The nodes of the current tab of the current window.
inline QList<KDumpNode> currentTabNodes(const QJsonObject &dump, QSize *windowSize)
{
    QList<KDumpNode> nodes;
    for (const QJsonValue windowValue : dump.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject window = windowValue.toObject();
        if (!window.value(QStringLiteral("current")).toBool())
            continue;
        const QJsonArray size = window.value(QStringLiteral("size")).toArray();
        *windowSize = QSize(size.at(0).toInt(), size.at(1).toInt());
        for (const QJsonValue tab : window.value(QStringLiteral("tabs")).toArray()) {
            if (tab.toObject().value(QStringLiteral("current")).toBool())
                collectNodes(tab.toObject(), QStringList(), &nodes);
        }
    }
    return nodes;
}
