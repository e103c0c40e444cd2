#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

// Extra choices of KDrawHelper::drawBackGround; the defaults draw the theme's "background".
class CORVALITE_EXPORT KDrawBackGroundExArgs
{
public:
    KDrawBackGroundExArgs() = default;
    explicit KDrawBackGroundExArgs(const QString &backgroundName)
        : name(backgroundName)
    { }

    QString name = QStringLiteral("background");
    // Corner radius in unscaled pixels; below 0 takes the theme's.
    qreal radius = -1;
    bool drawBorder = true;
};
