#pragma once

#include <corva/corva_global.h>
#include <corva/kbuttoncaption.h>

#include <QPointer>
#include <QToolButton>
#include <QVariant>

class KCommand;

// A button bound to a command: shows its text, icon, enabled, visible and checked-hint state
// (following changed()) and triggers it when clicked. The checked hint is drawn state only:
// isChecked() and the style option read it, while the QToolButton itself never becomes
// checkable, so flipping the hint repaints without telling screen readers of a toggle.
// Clicking does not toggle it.
class CORVA_EXPORT KToolButton : public QToolButton
{
    Q_OBJECT
    // What the button's own painting drew last: whether its text showed whole in its box (not
    // elided), and where its icon went (an empty rectangle without one), in the button's
    // coordinates. Invalid before that painting ran, and for subclasses that paint themselves.
    Q_PROPERTY(QVariant textFits READ textFits)
    Q_PROPERTY(QVariant iconRect READ iconRect)
public:
    // Button style bits (KCommand::buttonStyle and the button's own style).
    enum StyleBit {
        StyleIcon = 0x01,
        StyleText = 0x02,
        StyleTextUnderIcon = 0x10,
        StyleTextBesideIcon = 0x20,
        StyleAutoRaise = 0x40,
        StyleLarge = 0x80
    };
    // How the icon size follows the screen scale: 0 as set, 1 small, 2 medium, 3 the set size
    // scaled by the host's DPI factor.
    enum ScaleType { ScaleNone = 0, ScaleSmall = 1, ScaleMedium = 2, ScaleDpi = 3 };

    explicit KToolButton(QWidget *parent = nullptr);
    ~KToolButton() override;

    KCommand *command() const;
    void setDefaultCommand(KCommand *command);

    QIcon icon() const;
    bool isPressed() const;
    bool isDown() const;
    bool isChecked() const;
    bool isForceEnableStyle() const;
    void setForceEnableStyle(bool force);
    bool isEmbededWhitebar() const;
    void setEmbededWhitebar(bool embedded);
    void setIconSize(const QSize &size);
    QSize requestedIconSize() const;
    int scaleType() const;
    void setScaleType(int type);
    // The button's own style bits, used when its command has none.
    int buttonStyle() const;
    void setButtonStyle(int style);
    // The style in effect: the command's when it has one, else the button's.
    int effectiveButtonStyle() const;

    QSize sizeHint() const override;
    // What QToolButton::sizeHint() gives, worked out from the caption's one measurement where
    // the caption is plain text, and asked of QToolButton otherwise.
    QSize styleSizeHint() const;
    QVariant textFits() const;
    QVariant iconRect() const;

    // Where the icon and the text go inside rect for a tool-button style (theme "KToolButton"
    // "padding" and "iconTextSpacing" already scaled).
    struct PaintLayout
    {
        QRect iconRect;
        QRect textRect;
        int textFlags = 0;
    };
    static PaintLayout paintLayout(const QRect &rect, Qt::ToolButtonStyle style,
                                   const QSize &iconSize, bool hasIcon, bool hasText,
                                   int textHeight, int padding, int spacing);

signals:
    void clicked();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void nextCheckState() override;

private:
    PaintLayout currentLayout() const;
    void syncFromCommand();
    void applyStyle();
    void onCommandDestroyed();

    QPointer<KCommand> m_command;
    QSize m_requestedIconSize;
    int m_scaleType = ScaleNone;
    int m_buttonStyle = 0;
    bool m_pressed = false;
    bool m_forceEnableStyle = false;
    bool m_embededWhitebar = false;
    QVariant m_paintedTextFits;
    QVariant m_paintedIconRect;
    mutable KButtonCaption m_caption;
};
