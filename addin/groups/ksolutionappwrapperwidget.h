#pragma once

#include <corva/ktoolbutton.h>

#include <QRect>
#include <QSize>
#include <QStyle>

class QFont;
class QKeyEvent;
class QPainter;

// The button of a solution app: the app icon centred over a one-line caption, as wide as the
// caption needs (never narrower than the icon), with the app's rich tooltip on hover. What it
// paints is decided by paintPlan(); paintEvent only draws that.
class KSolutionAppWrapperWidget : public KToolButton
{
    Q_OBJECT
    // False when the drawn caption is wider or taller than its rectangle; a caption elided to
    // the longest caption width is meant to be, and still fits.
    Q_PROPERTY(bool textFits READ textFits)
    Q_PROPERTY(QRect iconRect READ iconRect)
public:
    // Theme hints of the class "KSolutionAppWrapperWidget", scaled.
    struct SolutionButtonMetrics
    {
        int textBorder = 0;
        int iconWidth = 0;
        int height = 0;
        int iconMarginTop = 0;
        int iconTextMargin = 0;
        int iconHeight = 0;

        static SolutionButtonMetrics fromTheme(const QWidget *widget);
    };

    struct PaintPlan
    {
        // A white-bar button paints as a host tool button and keeps its size.
        bool plain = false;
        QSize fixedSize;
        QStyle::State state = QStyle::State_None;
        // False without a command: only the size applies.
        bool draw = false;
        QRect captionRect;
        QRect iconRect;
        // One line, elided to the longest caption width; the whole text is the button's
        // accessible name and its tooltip's title.
        QString caption;
        bool textFits = true;
        // The style's focus frame, drawn only while the focus came from the keyboard.
        bool focusFrame = false;
    };

    explicit KSolutionAppWrapperWidget(QWidget *parent = nullptr);

    static QFont captionFont();
    // The longest caption width, scaled: longer captions are elided to it.
    static int maxCaptionWidth();
    // The caption as drawn: on one line, elided to the longest caption width.
    static QString drawnCaption(const QString &caption);
    // The width of a button with this caption; themeWidget is the widget asking the theme.
    static int buttonWidth(const QWidget *themeWidget, const QString &caption);
    virtual PaintPlan paintPlan() const;
    bool textFits() const;
    QRect iconRect() const;

    // Shows command and keeps the screen reader's name and description in step with it, named
    // as the panel buttons are.
    void bindCommand(KCommand *cmd);
    bool hasKeyboardFocus() const;

    static bool isKeyboardFocusReason(Qt::FocusReason reason);
    static void drawFocusFrame(QPainter *painter, QWidget *widget);
    // Return or Enter clicks button as the mouse does; true when the key was one of them.
    static bool clickOnReturn(KToolButton *button, QKeyEvent *e);

protected:
    bool event(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // Draws the background, caption and icon of a plan that is to be drawn.
    void drawPlan(const PaintPlan &plan, const QString &className, const QFont &font);
    // Gives a plan to be drawn its caption and icon rectangles, the icon centred above the
    // caption and both centred on a content width inside the plan's fixed size.
    static void placeIconOverCaption(PaintPlan *plan, int contentWidth, int iconWidth,
                                     int iconHeight, int iconMarginTop, int iconTextMargin);
    // Answers a tooltip event, which the button consumes in every case.
    virtual void showRichToolTip();

private:
    void updateAccessibleTexts();
    void applyPlanSize();

    bool m_keyboardFocus = false;
};
