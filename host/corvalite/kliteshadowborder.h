#pragma once

#include <corvalite/corvalite_global.h>

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QWidget>

// A soft shadow drawn in the margin around a frameless top-level widget: the border widget
// covers the target's whole rectangle, lets mouse events through and paints fading rounded
// outlines from the edge inwards to the content rectangle. The target should keep a layout
// margin of borderThickness so its content sits inside the shadow.
class CORVALITE_EXPORT KLiteShadowBorder : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteShadowBorder(QWidget *target, int borderThickness = 10);

    int radius() const;
    void setRadius(int radius);
    int borderThickness() const;
    void setBorderThickness(int thickness);
    QColor shadowColor() const;
    void setShadowColor(const QColor &color);

    struct Ring
    {
        QRectF rect;
        qreal radius;
        int alpha;
    };
    // The outlines for a widget of the given size: one per pixel of thickness, outermost
    // first, alpha rising towards the content.
    static QVector<Ring> rings(const QSize &size, int thickness, int radius, int maxAlpha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_target;
    int m_radius = 0;
    int m_thickness;
    QColor m_color = QColor(0, 0, 0, 60);
};
