/*
 * Paints a one-pixel line inside the widget's margins, horizontal for location type 1 and vertical
 * for every other type. The setters store the type or the margins, then announce a changed size
 * hint and schedule a repaint. sizeHint and paintEvent read both values when they run, so neither
 * keeps a computed rectangle.
 */
#include "corva/kseparatorwidget.h"

#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>

#include <QPainter>

KSeparatorWidget::KSeparatorWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int KSeparatorWidget::locationType() const
{
    return m_locationType;
}

void KSeparatorWidget::setLocationType(int type)
{
    m_locationType = type;
    updateGeometry();
    update();
}

QMargins KSeparatorWidget::margins() const
{
    return m_margins;
}

void KSeparatorWidget::setMargins(const QMargins &margins)
{
    m_margins = margins;
    updateGeometry();
    update();
}

QRect KSeparatorWidget::lineRect(const QRect &widgetRect, int locationType, const QMargins &margins)
{
    const QRect inner = widgetRect.marginsRemoved(margins);
    // Margins that use up the whole widget give a null rectangle, and paintEvent then draws
    // nothing.
    if (inner.isEmpty())
        return QRect();
    if (locationType == 1)
        return QRect(inner.left(), inner.center().y(), inner.width(), 1);
    // A widget 9 wide and 40 high without margins gives x 4, y 0, width 1, height 40.
    return QRect(inner.center().x(), inner.top(), 1, inner.height());
}

QSize KSeparatorWidget::sizeHint() const
{
    const int extent = int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        this, QStringLiteral("KSeparatorWidget"), QStringLiteral("extent"))));
    // The theme's extent only lengthens the line; zero or a negative value still leaves a length
    // of 1.
    const int line = 1 + qMax(0, extent);
    if (m_locationType == 1)
        return QSize(m_margins.left() + m_margins.right() + line,
                     m_margins.top() + m_margins.bottom() + 1);
    return QSize(m_margins.left() + m_margins.right() + 1,
                 m_margins.top() + m_margins.bottom() + line);
}

void KSeparatorWidget::paintEvent(QPaintEvent *)
{
    const QRect line = lineRect(rect(), m_locationType, m_margins);
    if (line.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(line,
                     KDrawHelpFunc::getColorFromTheme(this, QStringLiteral("KSeparatorWidget"),
                                                      QStringLiteral("line"),
                                                      palette().color(QPalette::Mid)));
}
