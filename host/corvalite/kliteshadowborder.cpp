/*
 * Lays a child widget over its target and paints the shadow as nested one-pixel outlines. An event
 * filter on the target keeps both the same size, and each paint computes the outlines anew from
 * the current size, thickness, radius and colour. The setters therefore only store a value and ask
 * for a repaint.
 */
#include <corvalite/kliteshadowborder.h>

#include <QEvent>
#include <QPainter>

KLiteShadowBorder::KLiteShadowBorder(QWidget *target, int borderThickness)
    : QWidget(target)
    , m_target(target)
    , m_thickness(qMax(0, borderThickness))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (target) {
        // Lets what lies behind the window show through the faint outlines.
        target->setAttribute(Qt::WA_TranslucentBackground);
        target->installEventFilter(this);
        setGeometry(target->rect());
    }
}

int KLiteShadowBorder::radius() const
{
    return m_radius;
}

void KLiteShadowBorder::setRadius(int radius)
{
    m_radius = qMax(0, radius);
    update();
}

int KLiteShadowBorder::borderThickness() const
{
    return m_thickness;
}

void KLiteShadowBorder::setBorderThickness(int thickness)
{
    m_thickness = qMax(0, thickness);
    update();
}

QColor KLiteShadowBorder::shadowColor() const
{
    return m_color;
}

void KLiteShadowBorder::setShadowColor(const QColor &color)
{
    m_color = color;
    update();
}

QVector<KLiteShadowBorder::Ring> KLiteShadowBorder::rings(const QSize &size, int thickness,
                                                          int radius, int maxAlpha)
{
    QVector<Ring> result;
    for (int i = 0; i < thickness; ++i) {
        // The half pixel puts a one-pixel pen onto whole pixels. A 100 by 60 widget gets a first
        // outline of 99 by 59 at 0.5, 0.5.
        const QRectF rect(i + 0.5, i + 0.5, size.width() - 2 * i - 1, size.height() - 2 * i - 1);
        // Small widgets run out of room early: at 10 by 10, i = 4 leaves a width of 1 and i = 5
        // would give -1, so five rings result.
        if (rect.width() <= 0 || rect.height() <= 0)
            break;
        const qreal share = qreal(i + 1) / thickness;
        // Squaring the share makes the outer edge fade softly. With thickness 10 and maxAlpha 60,
        // i = 0 gives 0, i = 4 gives 15 and i = 9 gives 60.
        result.append({ rect, qreal(radius + thickness - i), int(maxAlpha * share * share) });
    }
    return result;
}

bool KLiteShadowBorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::Resize) {
        setGeometry(m_target->rect());
        // Keeps the border above siblings in the target.
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void KLiteShadowBorder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const Ring &ring : rings(size(), m_thickness, m_radius, m_color.alpha())) {
        QColor color = m_color;
        color.setAlpha(ring.alpha);
        painter.setPen(QPen(color, 1));
        painter.drawRoundedRect(ring.rect, ring.radius, ring.radius);
    }
}
