#pragma once

#include "commands/kapptooltiprequest.h"

#include <corva/ktoolbutton.h>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStyle>

class KCommand;

// The button of a panel command: the theme's background for its state, the icon on the left
// and the title over a one-line description to its right. What it paints is decided by
// paintPlan(); paintEvent only draws that.
class KAppPanelCommandWidget : public KToolButton
{
    Q_OBJECT
    // False when a drawn line is taller than its rectangle or runs past it; the title and the
    // description are elided at the right by design, their whole texts are the accessible name
    // and description and the tooltip's.
    Q_PROPERTY(bool textFits READ textFits)
    Q_PROPERTY(QRect iconRect READ iconRect)
public:
    // Theme hints of the class "KAppPanelCommandWidget", scaled; read on every paint.
    struct PanelButtonMetrics
    {
        int topBottomMargin = 0;
        int leftRightMargin = 0;
        int textIconMargin = 0;
        int textVerticalMargin = 0;
        int iconBorderTopMargin = 0;
        int iconBorderLeftMargin = 0;
        int iconWidth = 0;
        int iconHeight = 0;
        int elidedTitleTextHeight = 0;
        int elidedTipTextHeight = 0;

        static PanelButtonMetrics fromTheme(const QWidget *widget);
    };

    struct PanelGeometry
    {
        QRect titleRect;
        QRect descriptionRect;
        QRect iconRect;
    };

    struct PaintPlan
    {
        // A white-bar or plain button paints as a host tool button and keeps its size.
        bool plain = false;
        QSize fixedSize;
        QStyle::State state = QStyle::State_None;
        // False when the command is not a panel command: nothing is drawn.
        bool drawPanel = false;
        PanelGeometry geometry;
        // On one line, and as drawn: elided to their rectangles.
        QString title;
        QString description;
        QString drawnTitle;
        QString drawnDescription;
        bool textFits = true;
        // The style's focus frame, drawn only while the focus came from the keyboard.
        bool focusFrame = false;
    };

    using ToolTipRequest = KAppToolTipRequest;

    explicit KAppPanelCommandWidget(QWidget *parent = nullptr);

    bool isPlainPaint() const;
    void setPlainPaint(bool plain);

    // The state the panel is drawn in, from the button's option state and its flags.
    static QStyle::State panelState(QStyle::State optionState, bool enabled, bool forceEnableStyle,
                                    bool down, bool pressed, bool checked);
    static PanelGeometry panelGeometry(const QRect &r, const PanelButtonMetrics &m);
    // Makes the text lines of g at least as tall as their fonts' lines, inside height.
    static void fitLinesToFonts(PanelGeometry *g, int height, int lineSpacing);
    PaintPlan paintPlan() const;
    bool textFits() const;
    QRect iconRect() const;
    static QFont titleFont();
    static QFont descriptionFont();

    // False when there is no application style to ask for the tooltip delay.
    bool toolTipRequest(ToolTipRequest *request) const;
    bool hasKeyboardFocus() const;

protected:
    bool event(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void requestToolTip();
    // The size a drawn panel is fixed at (paintPlan's fixedSize); invalid for a plain one.
    QSize panelFixedSize() const;

    bool m_plainPaint = false;
    bool m_keyboardFocus = false;
};
