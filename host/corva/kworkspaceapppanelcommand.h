#pragma once

#include <corva/corva_global.h>
#include <corva/kcommand.h>

// A picture menu: a large button that opens a panel of picture tiles. The tiles come from the
// dynamic property "items" (a JSON array or a variant list of objects with "text", "icon" and
// optional "id"); choosing one stores its id in "selectedItem" and triggers the command. A
// "more" entry closes the panel list unless "disablePanelMoreBtn" is true; it emits
// moreRequested().
class CORVA_EXPORT KWorkspaceAppPanelCommand : public KCommand
{
    Q_OBJECT
public:
    KWorkspaceAppPanelCommand(QObject *host, QObject *parent);

    // The tiles as (id, text, icon name) triples, from "items".
    struct Item
    {
        QString id;
        QString text;
        QString icon;
    };
    QList<Item> items() const;
    void activateItem(const QString &id);

    QWidget *createPocketWidget(QWidget *parent) override;
    KCommand *clone(QObject *host, QObject *parent) const override;

protected:
    // A change of the "items" property is a change of the command (changed()).
    bool event(QEvent *e) override;

signals:
    void moreRequested();
};
