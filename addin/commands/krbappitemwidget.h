#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QWidgetItemV2;

class KCommand;

// One slot of a recommendation group row: the widget of one sub-command with the spacing in
// front of it (and, for the recently-used group, the extra room that group asks for).
class KRbAppItemWidget : public QWidget
{
    Q_OBJECT
public:
    KRbAppItemWidget(KCommand *command, QWidget *parent);
    ~KRbAppItemWidget() override;

    KCommand *command() const;
    // Puts the command's widget into the slot behind spacing pixels; nothing once the command
    // is gone.
    void buildItem(int spacing);

    // What the last buildItem laid out (for the group widget and its checks).
    QWidget *itemWidget() const;
    int leadingSpacing() const;
    int trailingSpacing() const;

    // Where the command's widget sits in a slot of the given size: behind the leading spacing,
    // as wide as the slot leaves it up to its maximum, as tall as the slot.
    QRect itemGeometry(const QSize &slotSize) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether none of the widget lies inside its ancestors, up to its window: a slot scrolled
    // out of the ribbon's view.
    static bool isClippedOut(const QWidget *widget);

public Q_SLOTS:
    void onCommandDestroyed(QObject *obj);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSize extent(const QSize &itemSize) const;
    void placeItem();

    QPointer<KCommand> m_command;
    // The widget and its sizes as a box layout reads them (hidden, minimum, maximum and
    // policy), kept until the widget changes them; dropped when the widget leaves the slot.
    std::unique_ptr<QWidgetItemV2> m_item;
    mutable QSize m_reportedHint;
    bool m_placed = false;
    int m_leadingSpacing = 0;
    int m_trailingSpacing = 0;
};
