#pragma once

#include <corva/corva_global.h>

#include <QMargins>
#include <QProxyStyle>
#include <QSize>

// The host's application style: DPI scaling by a factor that the host program sets, and the
// host's custom style hints and metrics (values from the theme of class "KVEXAStyle").
// Install it with QApplication::setStyle(new KVEXAStyle) to make the custom hints answer.
class CORVA_EXPORT KVEXAStyle : public QProxyStyle
{
    Q_OBJECT
public:
    enum CustomStyleHint {
        // Icon edge of ribbon slot buttons, in pixels (theme key "ribbonIconSize").
        SH_RibbonIconSize = 0xFC000002,
        // Delay before a rich tooltip shows, in milliseconds (theme key "toolTipDelay").
        SH_ToolTipDelay = 0xFC000028
    };
    enum CustomMarginsMetric {
        // Margins of a separator inside a group row (theme class "KSeparatorWidget", keys
        // "marginLeft", "marginTop", "marginRight", "marginBottom").
        MM_GroupSeparator = 0x0C000027
    };

    KVEXAStyle();
    explicit KVEXAStyle(QStyle *baseStyle);

    static qreal scaleFactor();
    // For the host program (--scale); values at or below 0 (and NaN) are ignored.
    static void setScaleFactor(qreal factor);

    static qreal dpiScaled(qreal value);
    static QSize dpiScaledSize(const QSize &size);
    static QSize dpiScaledSize(int width, int height);
    static QMargins dpiScaledMargins(const QMargins &margins);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    // A host margins metric, scaled; empty margins for an unknown metric. style and option may
    // be null.
    static QMargins marginsMetric(const QStyle *style, int metric, const QStyleOption *option,
                                  const QWidget *widget);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
