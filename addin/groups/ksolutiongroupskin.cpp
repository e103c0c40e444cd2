/*
 * Turns theme colours, fonts and pictures into ready-made fonts, style sheets, pixmaps and icons
 * for a solution group. Nothing is cached: each call looks up the current skin, while the sizes
 * come from the metrics copied at construction. Colours and the font are looked up under
 * KSolutionGroupMetrics::themeClass(), and the pictures are chosen by whether the skin is dark.
 */
#include "groups/ksolutiongroupskin.h"

#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kdrawhelpfunc.h>
#include <corvalite/kdrawhelper.h>

#include <QPainter>
#include <QPainterPath>
#include <QSize>

// The widget is kept as a plain pointer and not owned, so it has to outlive this object. Changed
// metrics need a new object, because the copy is never updated.
KSolutionGroupSkin::KSolutionGroupSkin(const QWidget *themeWidget,
                                       const KSolutionGroupMetrics &metrics)
    : m_themeWidget(themeWidget)
    , m_metrics(metrics)
{ }

QFont KSolutionGroupSkin::nameFont() const
{
    QFont fallback(QStringLiteral("Microsoft YaHei"));
    fallback.setPointSize(12);
    return KDrawHelper::getFontFromThemeWithDpi(KSolutionGroupMetrics::themeClass(),
                                                QStringLiteral("text"), fallback);
}

QColor KSolutionGroupSkin::background() const
{
    return themeColor(QStringLiteral("background"));
}

QString KSolutionGroupSkin::appsFrameStyleSheet() const
{
    return QStringLiteral("background-color:%1; border:none; border-radius:%2px;")
        .arg(KAddinLook::styleSheetColor(themeColor(QStringLiteral("appBtnWidgetBack"))),
             QString::number(m_metrics.borderRadius));
}

QString KSolutionGroupSkin::nameLabelStyleSheet() const
{
    return QStringLiteral("color:%1;")
        .arg(KAddinLook::styleSheetColor(themeColor(QStringLiteral("text"))));
}

QPixmap KSolutionGroupSkin::tipBackground(const QSize &panelSize) const
{
    KApplication *app = KApplication::instance();
    if (!app || !app->skin())
        return QPixmap();
    const QString name = KAddinLook::isDarkSkin() ? QStringLiteral("solution_tip_back_dark")
                                                  : QStringLiteral("solution_tip_back_white");
    // The picture is rounded at the text area's size and only then stretched to the panel, so the
    // corners stretch with it: from 120x80 to 240x80, a radius of 8 becomes 16 wide and 8 high.
    const QSize size(m_metrics.textWidth, m_metrics.tipHeight);
    // A theme without the panel's sizes leaves no picture to round.
    if (size.isEmpty() || panelSize.isEmpty())
        return QPixmap();
    const QPixmap picture = app->loadIcon(name).pixmap(size, QIcon::Normal, QIcon::Off);

    QPixmap rounded(size);
    // A new pixmap has undefined content; the corners outside the clip keep this transparency.
    rounded.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is read for scaling.
        QPainter painter(&rounded);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), m_metrics.borderRadius,
                            m_metrics.borderRadius);
        painter.setClipPath(clip);
        painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
    }
    return rounded.scaled(panelSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon KSolutionGroupSkin::pageUpIcon() const
{
    return pageIcon(QStringLiteral("page_up"));
}

QIcon KSolutionGroupSkin::pageDownIcon() const
{
    return pageIcon(QStringLiteral("page_down"));
}

QColor KSolutionGroupSkin::themeColor(const QString &key) const
{
    return KDrawHelpFunc::getColorFromTheme(m_themeWidget, KSolutionGroupMetrics::themeClass(),
                                            key);
}

// Builds one icon holding a picture per button state. On a dark skin "page_up" loads
// "dark_page_up_normal" first, then the "_hover", "_click" and "_disable" pictures. QIcon has no
// pressed mode, so the pressed picture is stored under Selected and has to be asked for by that
// mode.
QIcon KSolutionGroupSkin::pageIcon(const QString &base) const
{
    const QString prefix = KAddinLook::isDarkSkin() ? QStringLiteral("dark_") : QString();
    const QSize iconSize(m_metrics.pageBtnIconSize, m_metrics.pageBtnIconSize);
    QIcon icon = KAddinLook::loadIcon(prefix + base + QStringLiteral("_normal"));
    const struct
    {
        const char *state;
        QIcon::Mode mode;
    } extras[] = { { "_hover", QIcon::Active },
                   { "_click", QIcon::Selected },
                   { "_disable", QIcon::Disabled } };
    for (const auto &extra : extras) {
        const QIcon picture = KAddinLook::loadIcon(prefix + base + QLatin1String(extra.state));
        icon.addPixmap(picture.pixmap(iconSize), extra.mode);
    }
    return icon;
}
