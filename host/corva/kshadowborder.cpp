#include <corva/kshadowborder.h>

#include <QGraphicsDropShadowEffect>
#include <QWidget>

KShadowBorder::KShadowBorder(QWidget *target, QObject *parent, bool topLevel, int shadowWidth)
    : QObject(parent)
    , m_target(target)
    , m_topLevel(topLevel)
    , m_shadowWidth(qMax(0, shadowWidth))
{
    if (!target)
        return;
    if (m_topLevel) {
        target->setAttribute(Qt::WA_TranslucentBackground);
        target->setContentsMargins(m_shadowWidth, m_shadowWidth, m_shadowWidth, m_shadowWidth);
    }
    m_effect = new QGraphicsDropShadowEffect(target);
    m_effect->setOffset(0, 0);
    m_effect->setColor(QColor(0, 0, 0, 60));
    target->setGraphicsEffect(m_effect);
    apply();
}

KShadowBorder::~KShadowBorder() = default;

QWidget *KShadowBorder::target() const
{
    return m_target.data();
}

int KShadowBorder::shadowWidth() const
{
    return m_shadowWidth;
}

int KShadowBorder::radius() const
{
    return m_radius;
}

void KShadowBorder::setRadius(int radius)
{
    m_radius = qMax(0, radius);
    apply();
}

int KShadowBorder::borderThickness() const
{
    return m_borderThickness;
}

void KShadowBorder::setBorderThickness(int thickness)
{
    m_borderThickness = qMax(0, thickness);
    apply();
}

void KShadowBorder::apply()
{
    if (!m_effect)
        return;
    // The blur spreads over the shadow width; a border thickness widens the darkest band.
    m_effect->setBlurRadius(m_shadowWidth + m_borderThickness + m_radius / 2);
}
