/*
 * Adds optional content margins to the painted shadow border, so that the target's layout stays
 * inside the shadow.
 */
#include <corva/kshadowborder.h>

KShadowBorder::KShadowBorder(QWidget *target, QObject *owner, bool topLevel, int shadowWidth)
    : KLiteShadowBorder(target, shadowWidth)
    , m_topLevel(topLevel)
{
    Q_UNUSED(owner)
    if (target && topLevel) {
        // A negative width counts as no margin.
        const int margin = qMax(0, shadowWidth);
        target->setContentsMargins(margin, margin, margin, margin);
    }
}

KShadowBorder::~KShadowBorder() = default;

bool KShadowBorder::isTopLevelFrame() const
{
    return m_topLevel;
}
