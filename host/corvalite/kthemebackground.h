#pragma once

#include <corvalite/corvalite_global.h>

#include <QColor>
#include <QStyle>

// One named state background of a theme class: a fill per widget state, a corner radius (in
// unscaled pixels) and an optional border colour. A state without its own colour uses "normal".
class CORVALITE_EXPORT KThemeBackground
{
public:
    enum StateRole { Normal, Hover, Pressed, Checked, Disabled };

    KThemeBackground() = default;

    bool isValid() const;
    void setValid(bool valid);

    QColor color(StateRole role) const;
    void setColor(StateRole role, const QColor &color);
    qreal radius() const;
    void setRadius(qreal radius);
    QColor border() const;
    void setBorder(const QColor &border);

    // The role a style state selects: disabled, then pressed (Sunken), then checked
    // (Selected or On), then hover (MouseOver), else normal.
    static StateRole roleForState(QStyle::State state);
    QColor colorForState(QStyle::State state) const;

private:
    bool m_valid = false;
    QColor m_colors[5];
    qreal m_radius = 0;
    QColor m_border;
};
