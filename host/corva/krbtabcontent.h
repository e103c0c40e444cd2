#pragma once

#include <corva/corva_global.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

class KCommand;
class KListCommand;
class QHBoxLayout;

// The content of one ribbon tab: the tab command's children in a row, each shown by the widget
// it gives for a ribbon group (KCommand::requestWidget), separators as thin vertical lines.
// It follows the tab's insertions and removals and its children's visibility. Layout is
// deferred to the event loop (a build inserts many children and sets their properties after
// the insertion) and made only while the content is shown; layoutNow() forces it.
class CORVA_EXPORT KRbTabContent : public QWidget
{
    Q_OBJECT
public:
    explicit KRbTabContent(KListCommand *tabCommand, QWidget *parent = nullptr);
    ~KRbTabContent() override;

    KListCommand *tabCommand() const;
    // The widget made for a child (null until laid out, for hidden children and for commands
    // that are not children).
    QWidget *widgetOf(const KCommand *child) const;
    // The widgets of the row in order, separators included, visible children only.
    QList<QWidget *> rowWidgets() const;
    bool isLayoutPending() const;
    void layoutNow();

Q_SIGNALS:
    void laidOut();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scheduleLayout();
    void watchChild(KCommand *child);
    QWidget *makeWidget(KCommand *child);

    QPointer<KListCommand> m_tabCommand;
    QHBoxLayout *m_row = nullptr;
    struct Entry
    {
        // Guards against a new command at a destroyed command's address.
        QPointer<KCommand> command;
        QPointer<QWidget> widget;
    };
    QHash<const KCommand *, Entry> m_widgets;
    QList<QPointer<QWidget>> m_rowWidgets;
    QList<QPointer<KCommand>> m_watched;
    bool m_pending = false;
};
