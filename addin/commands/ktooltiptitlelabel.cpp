#include "commands/ktooltiptitlelabel.h"

#include "look/kaddinlook.h"

#include <corva/kdrawhelpfunc.h>
#include <corvalite/kdrawhelper.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>

namespace {
const QString kClassName = QStringLiteral("KAppPanelCommandToolTip");
} // namespace

KToolTipTitleLabel::KToolTipTitleLabel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("titleLabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The tooltip window answers the pointer for its whole area.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont KToolTipTitleLabel::titleFont()
{
    QFont defaultFont(QStringLiteral("Microsoft YaHei"));
    defaultFont.setPointSize(14);
    return KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("toolTipText"),
                                                defaultFont);
}

KToolTipTitleLabel::Layout KToolTipTitleLabel::layoutFor(const QString &text, const QFont &font,
                                                         const QRect &box)
{
    Layout layout;
    layout.textRect = box;
    const QString line = KAddinLook::singleLine(text);
    layout.drawnText = KAddinLook::elided(font, line, box.width());
    layout.elided = layout.drawnText != line;
    // A title elided to nothing is cut, not elided.
    layout.fits = KAddinLook::textFits(font, layout.drawnText, box)
        && (line.trimmed().isEmpty() || !layout.drawnText.isEmpty());
    return layout;
}

QString KToolTipTitleLabel::text() const
{
    return m_text;
}

void KToolTipTitleLabel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    update();
}

KToolTipTitleLabel::Layout KToolTipTitleLabel::layout() const
{
    return layoutFor(m_text, titleFont(), rect());
}

bool KToolTipTitleLabel::textFits() const
{
    return layout().fits;
}

QRect KToolTipTitleLabel::iconRect() const
{
    return QRect();
}

void KToolTipTitleLabel::paintEvent(QPaintEvent *)
{
    const Layout l = layout();
    if (l.drawnText.isEmpty())
        return;
    const QFont font = titleFont();
    const QColor color = KDrawHelpFunc::getColorFromTheme(
        this, kClassName, QStringLiteral("titleText"), KDrawHelpFunc::getCommonTextColor(this));
    QPainter painter(this);
    QStyleOption option;
    option.rect = l.textRect;
    option.fontMetrics = QFontMetrics(font);
    option.palette = palette();
    // Already elided: the helper's own eliding would find nothing more to cut.
    KDrawHelper::drawText(&painter, l.textRect, l.drawnText, 0, font, kClassName, &option,
                          Qt::ElideNone, QString(), KDrawTextColorArgs(), color);
}
