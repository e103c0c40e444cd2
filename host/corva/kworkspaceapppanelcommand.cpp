/*
 * Turns the "items" property into a list of tiles and reports a choice through "selectedItem" and
 * a trigger. createPocketWidget() makes the button bound to this command, and that button calls
 * items() and activateItem() when its panel is used. The list is parsed anew at each call, so the
 * property stays the single source.
 */
#include <corva/kworkspaceapppanelcommand.h>
#include <corva/kworkspaceapppanelwidget.h>

#include <QDynamicPropertyChangeEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

KWorkspaceAppPanelCommand::KWorkspaceAppPanelCommand(QObject *host, QObject *parent)
    : KCommand(host, parent)
{ }

// Unreadable JSON text, or text whose top level is not an array, gives an empty list. Elements
// that are not objects become empty items and are dropped below.
QList<KWorkspaceAppPanelCommand::Item> KWorkspaceAppPanelCommand::items() const
{
    // "items" arrives as a JSON array, a variant list or JSON text, depending on who set it.
    const QVariant value = property("items");
    QJsonArray array;
    if (value.userType() == QMetaType::QJsonArray)
        array = value.toJsonArray();
    else if (value.userType() == QMetaType::QString)
        array = QJsonDocument::fromJson(value.toString().toUtf8()).array();
    else
        array = QJsonArray::fromVariantList(value.toList());
    QList<Item> result;
    for (const QJsonValue &element : qAsConst(array)) {
        const QJsonObject object = element.toObject();
        Item item { object.value(QStringLiteral("id")).toString(),
                    object.value(QStringLiteral("text")).toString(),
                    object.value(QStringLiteral("icon")).toString() };
        // An object with only "text": "Charts" gets the id "Charts". One with neither id nor text
        // is dropped even if it names an icon; duplicate ids are kept.
        if (item.id.isEmpty())
            item.id = item.text;
        if (!item.id.isEmpty())
            result.append(item);
    }
    return result;
}

void KWorkspaceAppPanelCommand::activateItem(const QString &id)
{
    // Stored before the trigger so that handlers can read the choice. The id is not checked
    // against items().
    setProperty("selectedItem", id);
    trigger();
}

QWidget *KWorkspaceAppPanelCommand::createPocketWidget(QWidget *parent)
{
    auto *widget = new KWorkspaceAppPanelWidget(parent);
    widget->setDefaultCommand(this);
    return widget;
}

KCommand *KWorkspaceAppPanelCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KWorkspaceAppPanelCommand(host, parent);
    copyProperties(copy);
    return copy;
}

bool KWorkspaceAppPanelCommand::event(QEvent *e)
{
    // The event carries just the property name, so other dynamic properties, such as
    // "selectedItem", do not emit changed() from here. The base class still receives the event.
    if (e->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "items")
        emit changed();
    return KCommand::event(e);
}
