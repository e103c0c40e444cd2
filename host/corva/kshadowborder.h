#pragma once

#include <corva/corva_global.h>
#include <corvalite/kliteshadowborder.h>

// The host's shadow frame around a frameless window (a tooltip, a dialog): corvalite's
// painted shadow border, always a child of the target. With topLevel the target keeps its
// content inside the shadow (contents margins of shadowWidth).
class CORVA_EXPORT KShadowBorder : public KLiteShadowBorder
{
    Q_OBJECT
public:
    // owner is accepted for callers that name one; the border lives and dies with target.
    KShadowBorder(QWidget *target, QObject *owner, bool topLevel, int shadowWidth);
    ~KShadowBorder() override;

    bool isTopLevelFrame() const;

private:
    bool m_topLevel = false;
};
