#include "commands/ktooltipmetrics.h"

#include "commands/kusenowbutton.h"
#include "look/kaddinlook.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

KToolTipMetrics KToolTipMetrics::fromTheme(const QWidget *widget)
{
    const QString className = themeClass();
    KToolTipMetrics m;
    m.width = KAddinLook::themeMetric(widget, className, "width");
    m.height = KAddinLook::themeMetric(widget, className, "height");
    m.margin = KAddinLook::themeMetric(widget, className, "margin");
    m.picWidth = KAddinLook::themeMetric(widget, className, "picWidth");
    m.picHeight = KAddinLook::themeMetric(widget, className, "picHeight");
    m.borderRadius = KAddinLook::themeMetric(widget, className, "borderRadius");
    m.borderGraphicsEffect = KAddinLook::themeMetric(widget, className, "borderGraphicsEffect");
    m.picTextSpacing = KAddinLook::themeMetric(widget, className, "picTextSpacing");
    m.textHeight = KAddinLook::themeMetric(widget, className, "textHeight");
    m.useNowBtnWidth = KAddinLook::themeMetric(widget, className, "useNowBtnWidth");
    m.useNowBtnHeight = KAddinLook::themeMetric(widget, className, "useNowBtnHeight");
    m.useNowBtnBorderWidth = KAddinLook::themeMetric(widget, className, "useNowBtnBorderWidth");
    m.useNowBtnBorderRadius = KAddinLook::themeMetric(widget, className, "useNowBtnBorderRadius");
    if (widget) {
        // The button is the theme's size unless its label needs more: the border is drawn
        // inside the button, which itself sits a border's width inside the theme's box.
        const int borders = 4 * m.useNowBtnBorderWidth;
        const QFont &font = widget->font();
        m.useNowBtnWidth
            = KUseNowButton::innerWidthFor(font, KUseNowButton::label(), m.useNowBtnWidth - borders)
            + borders;
        const int labelHeight = int(std::ceil(QFontMetricsF(font).height()));
        m.useNowBtnHeight = std::max(m.useNowBtnHeight, labelHeight + borders);
    }
    return m;
}

int KToolTipMetrics::boundedPictureSide(qreal side)
{
    if (std::isnan(side))
        return 0;
    return int(qBound(qreal(0), side, qreal(maxPictureSide)));
}

KToolTipMetrics KToolTipMetrics::withPictureSize(KToolTipMetrics m, int picWidth, int picHeight)
{
    if (picWidth <= 0 || picHeight <= 0)
        return m;
    m.picWidth = boundedPictureSide(picWidth);
    m.picHeight = boundedPictureSide(picHeight);
    m.width = m.picWidth + 2 * m.margin;
    m.height = m.picTextSpacing + 2 * m.margin + m.textHeight + m.picHeight;
    return m;
}

KToolTipGeometry KToolTipGeometry::of(const KToolTipMetrics &m)
{
    KToolTipGeometry g;
    g.size = QSize(qMax(0, m.width), qMax(0, m.height));
    const QRect r(QPoint(0, 0), g.size);
    g.titleRect = r.adjusted(m.margin, m.margin, -(m.useNowBtnWidth + 2 * m.margin),
                             -(m.picTextSpacing + m.margin + m.picHeight));
    const int border = 2 * m.useNowBtnBorderWidth;
    g.useNowRect = QRect(m.width - m.useNowBtnWidth - m.margin, m.margin,
                         qMax(0, m.useNowBtnWidth - border), qMax(0, m.useNowBtnHeight - border));
    g.tipRect = QRect(m.margin, m.margin + m.picTextSpacing + m.textHeight, qMax(0, m.picWidth),
                      qMax(0, m.picHeight));
    return g;
}

QString KToolTipMetrics::themeClass()
{
    return QStringLiteral("KAppPanelCommandToolTip");
}
