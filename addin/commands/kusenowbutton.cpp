#include "commands/kusenowbutton.h"

#include "look/kaddinlook.h"

#include <corva/kvexastyle.h>

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Room between the label and the border on each side, before scaling.
constexpr int kLabelPadding = 8;

int labelPadding()
{
    return int(KVEXAStyle::dpiScaled(kLabelPadding));
}

} // namespace

KUseNowButton::KUseNowButton(QWidget *parent)
    : QPushButton(label(), parent)
{
    setObjectName(QStringLiteral("useNowButton"));
}

QString KUseNowButton::label()
{
    return QCoreApplication::translate("KAppPanelCommandToolTip", "Use Now");
}

int KUseNowButton::innerWidthFor(const QFont &font, const QString &text, int minimumWidth)
{
    return std::max(minimumWidth, KAddinLook::textWidth(font, text) + 2 * labelPadding());
}

void KUseNowButton::setBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
}

bool KUseNowButton::textFits() const
{
    const QRect inner
        = rect().adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    return KAddinLook::textFits(font(), text(), inner);
}

QRect KUseNowButton::iconRect() const
{
    return QRect();
}
