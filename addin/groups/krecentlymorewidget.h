#pragma once

#include <corva/ktoolbutton.h>

#include <QRect>
#include <QSize>

// The head button of the recently-used group: a clock over the caption "Recent Use". While
// the group hides its apps it grows a little and shows a down arrow beside the caption.
class KRecentlyMoreWidget : public KToolButton
{
    Q_OBJECT
public:
    struct Geometry
    {
        QSize fixedSize;
        QRect captionRect;
        QRect iconRect;
        // Empty while the apps are shown.
        QRect arrowRect;
    };

    explicit KRecentlyMoreWidget(QWidget *parent = nullptr);

    static QString caption();
    static QFont captionFont();
    bool appsShown() const;
    Geometry geometry() const;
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
