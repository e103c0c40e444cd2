#include "corva/kvexastyle.h"

#include <corva/kappskin.h>
#include <corvalite/kdpi.h>
#include <corvalite/kthemestore.h>

namespace {
const QString kStyleClass = QStringLiteral("KVEXAStyle");

// One row ties a metric to a theme class; a further row is enough for marginsMetric() to answer
// another metric, provided the class has the four margin keys.
struct MarginsMetricEntry
{
    int metric;
    const char *className;
};
// Which theme class holds the four margins ("marginLeft", "marginTop", "marginRight",
// "marginBottom") of each host margins metric.
const MarginsMetricEntry kMarginsMetrics[] = {
    { KVEXAStyle::MM_GroupSeparator, "KSeparatorWidget" },
};

// Scales first and then cuts off the fraction: a hint of 5 at factor 1.5 is 7.5 and returns 7.
int themeHint(const QString &className, const QString &key)
{
    KAppSkin::ensureHostPackage();
    return int(KVEXAStyle::dpiScaled(KThemeStore::instance()->hint(className, key)));
}
} // namespace

KVEXAStyle::KVEXAStyle()
    : QProxyStyle()
{ }

KVEXAStyle::KVEXAStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{ }

qreal KVEXAStyle::scaleFactor()
{
    return dpi::scaleFactor();
}

void KVEXAStyle::setScaleFactor(qreal factor)
{
    dpi::setScaleFactor(factor);
}

qreal KVEXAStyle::dpiScaled(qreal value)
{
    return value * dpi::scaleFactor();
}

QSize KVEXAStyle::dpiScaledSize(const QSize &size)
{
    return dpiScaledSize(size.width(), size.height());
}

// Each side is cut to an integer by itself, not rounded: 15x10 at factor 1.25 gives 18x12.
QSize KVEXAStyle::dpiScaledSize(int width, int height)
{
    return QSize(int(dpiScaled(width)), int(dpiScaled(height)));
}

QMargins KVEXAStyle::dpiScaledMargins(const QMargins &margins)
{
    return dpiScaledMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

QMargins KVEXAStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return QMargins(int(dpiScaled(left)), int(dpiScaled(top)), int(dpiScaled(right)),
                    int(dpiScaled(bottom)));
}

// None of the three pointers is read; the metric alone selects the row, and the first matching row
// wins.
QMargins KVEXAStyle::marginsMetric(const QStyle *style, int metric, const QStyleOption *option,
                                   const QWidget *widget)
{
    Q_UNUSED(style)
    Q_UNUSED(option)
    Q_UNUSED(widget)
    for (const MarginsMetricEntry &entry : kMarginsMetrics) {
        if (entry.metric != metric)
            continue;
        const QString cls = QString::fromLatin1(entry.className);
        return QMargins(themeHint(cls, QStringLiteral("marginLeft")),
                        themeHint(cls, QStringLiteral("marginTop")),
                        themeHint(cls, QStringLiteral("marginRight")),
                        themeHint(cls, QStringLiteral("marginBottom")));
    }
    return QMargins();
}

int KVEXAStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // The custom hints lie above the range of a signed int (0xFC000002), so the switch needs an
    // unsigned value for its case labels.
    switch (static_cast<unsigned int>(hint)) {
    case SH_RibbonIconSize:
        return themeHint(kStyleClass, QStringLiteral("ribbonIconSize"));
    case SH_ToolTipDelay:
        // A delay is a time, not a length: not scaled.
        KAppSkin::ensureHostPackage();
        return int(KThemeStore::instance()->hint(kStyleClass, QStringLiteral("toolTipDelay")));
    default:
        // Standard hints must reach the base style, or widgets would lose their normal behaviour.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
