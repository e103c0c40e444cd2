#pragma once

#include <corva/ktoolbutton.h>

#include <QRect>
#include <QSize>

// The head button of the recently-used group: a clock over the caption "Recent Use". While
// the group hides its apps it grows a little and shows a down arrow beside the caption.
class KRecentlyMoreWidget : public KToolButton
{
    Q_OBJECT
    // False when the caption does not fit whole beside the arrow.
    Q_PROPERTY(bool textFits READ textFits)
    Q_PROPERTY(QRect iconRect READ iconRect)
public:
    // The button is at least the theme's width and grows to what its caption and the arrow
    // need in the caption font.
    struct Geometry
    {
        QSize fixedSize;
        QRect captionRect;
        // The caption's part of captionRect, left of the arrow's room.
        QRect textRect;
        QRect iconRect;
        // Empty while the apps are shown.
        QRect arrowRect;
        bool textFits = true;
    };

    explicit KRecentlyMoreWidget(QWidget *parent = nullptr);

    static QString caption();
    static QFont captionFont();
    bool appsShown() const;
    Geometry geometry() const;
    // Takes the size geometry() gives.
    void applyGeometry();
    bool textFits() const;
    QRect iconRect() const;
    bool hasKeyboardFocus() const;

protected:
    bool event(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private Q_SLOTS:
    void onAppWidgetShowChange(bool show);

private:
    bool m_appsShown = true;
    bool m_keyboardFocus = false;
};
