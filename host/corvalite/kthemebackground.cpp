/*
 * Picks one fill colour for a widget's style state: colorForState() reduces the state flags to a
 * single role, and color() then reads that role's slot or the Normal one.
 */
#include <corvalite/kthemebackground.h>

bool KThemeBackground::isValid() const
{
    return m_valid;
}

void KThemeBackground::setValid(bool valid)
{
    m_valid = valid;
}

QColor KThemeBackground::color(StateRole role) const
{
    const QColor &own = m_colors[role];
    // With no Normal colour set either, the result is an invalid QColor.
    return own.isValid() ? own : m_colors[Normal];
}

void KThemeBackground::setColor(StateRole role, const QColor &color)
{
    m_colors[role] = color;
}

qreal KThemeBackground::radius() const
{
    return m_radius;
}

void KThemeBackground::setRadius(qreal radius)
{
    m_radius = radius;
}

QColor KThemeBackground::border() const
{
    return m_border;
}

void KThemeBackground::setBorder(const QColor &border)
{
    m_border = border;
}

KThemeBackground::StateRole KThemeBackground::roleForState(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return Disabled;
    if (state & QStyle::State_Sunken)
        return Pressed;
    // A checked button under the mouse has State_On and State_MouseOver and yields Checked.
    if (state & (QStyle::State_Selected | QStyle::State_On))
        return Checked;
    if (state & QStyle::State_MouseOver)
        return Hover;
    return Normal;
}

QColor KThemeBackground::colorForState(QStyle::State state) const
{
    return color(roleForState(state));
}
