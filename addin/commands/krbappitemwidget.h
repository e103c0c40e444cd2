#pragma once

#include <QPointer>
#include <QWidget>

class KCommand;

// One slot of a recommendation group row: the widget of one sub-command with the spacing in
// front of it (and, for the recently-used group, the extra room that group asks for).
class KRbAppItemWidget : public QWidget
{
    Q_OBJECT
public:
    KRbAppItemWidget(KCommand *command, QWidget *parent);

    KCommand *command() const;
    // Puts the command's widget into the slot behind spacing pixels; nothing once the command
    // is gone.
    void buildItem(int spacing);

    // What the last buildItem laid out (for the group widget and its checks).
    QWidget *itemWidget() const;
    int leadingSpacing() const;
    int trailingSpacing() const;

    // Whether none of the widget lies inside its ancestors, up to its window: a slot scrolled
    // out of the ribbon's view.
    static bool isClippedOut(const QWidget *widget);

public Q_SLOTS:
    void onCommandDestroyed(QObject *obj);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<KCommand> m_command;
    QPointer<QWidget> m_itemWidget;
    int m_leadingSpacing = 0;
    int m_trailingSpacing = 0;
};
