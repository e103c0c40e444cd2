#pragma once

#include <corva/corva_global.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

class KCommand;
class KListCommand;
class KRbRowGeometry;
class QToolButton;

// The content of one ribbon tab: the tab command's children in a row, each shown by the widget
// it gives for a ribbon group (KCommand::requestWidget), separators as thin vertical lines.
// It follows the tab's insertions and removals and its children's visibility. Layout is
// deferred to the event loop (a build inserts many children and sets their properties after
// the insertion) and made only while the content is shown; layoutNow() forces it.
//
// Every widget of the row keeps the width of its size hint. When the row is wider than the
// content, scroll buttons at both ends, the mouse wheel and the keyboard focus (a focused
// widget scrolls into view) reach the rest; the content never asks for more width than its
// screen has, so a wide tab does not widen its window.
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

    // The part of the row on screen, in this widget's coordinates, and whether a widget of the
    // row (or inside one) lies wholly in it.
    QRect visibleRect() const;
    bool isInView(const QWidget *widget) const;
    bool isScrollable() const;
    int scrollOffset() const;
    int maximumScrollOffset() const;
    void setScrollOffset(int offset);
    // Scrolls the least that shows the widget (of the row or inside one) whole.
    void ensureWidgetVisible(const QWidget *widget);
    QToolButton *backButton() const;
    QToolButton *forwardButton() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void laidOut();
    void scrolled(int offset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void scheduleLayout();
    void watchChild(KCommand *child);
    QWidget *makeWidget(KCommand *child);
    KRbRowGeometry rowGeometry() const;
    void arrange();
    void onFocusChanged(QWidget *old, QWidget *now);

    QPointer<KListCommand> m_tabCommand;
    // Clips the row between the scroll buttons; the row's widgets are its children.
    QWidget *m_viewport = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    struct Entry
    {
        // Guards against a new command at a destroyed command's address.
        QPointer<KCommand> command;
        QPointer<QWidget> widget;
    };
    QHash<const KCommand *, Entry> m_widgets;
    QList<QPointer<QWidget>> m_rowWidgets;
    QList<QPointer<KCommand>> m_watched;
    int m_offset = 0;
    bool m_pending = false;
    bool m_arranging = false;
};
