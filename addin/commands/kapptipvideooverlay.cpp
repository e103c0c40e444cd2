/*
 * Puts a dark veil, a play badge and a length label over a tip that links to a video. The labels
 * are children of the tip and pages of its stack, which stretches each page over the whole tip
 * whenever it lays out. refresh() and updatePlayBadge() therefore keep the rectangles they work
 * out, and place() sets them again after such a pass.
 */
#include "commands/kapptipvideooverlay.h"

#include "look/kaddinlook.h"

#include <corvalite/kdrawhelper.h>

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QStackedLayout>

namespace {

// The alpha is passed as text and goes in unchanged: 12 and "0.3" give a radius of 12px and
// rgba(0, 0, 0, 0.3).
QString badgeStyle(int radius, const char *alpha)
{
    return QStringLiteral("border-radius: %1px; background-color: rgba(0, 0, 0, %2);")
        .arg(radius)
        .arg(QLatin1String(alpha));
}

} // namespace

KAppTipVideoOverlay::KAppTipVideoOverlay(QWidget *tip, QStackedLayout *stack,
                                         const QString &themeClass, int pictureRadius)
    : m_tip(tip)
    , m_stack(stack)
    , m_themeClass(themeClass)
{
    auto *mask = new QLabel(tip);
    mask->setObjectName(QStringLiteral("maskLabel"));
    mask->setStyleSheet(badgeStyle(pictureRadius, "0.3"));
    stack->addWidget(mask);
    m_maskLabel = mask;

    QFont defaultFont(QStringLiteral("Microsoft YaHei"));
    defaultFont.setPointSize(12);
    auto *duration = new QLabel(tip);
    duration->setObjectName(QStringLiteral("durationLabel"));
    duration->setFont(KDrawHelper::getFontFromThemeWithDpi(
        themeClass, QStringLiteral("durationLabel"), defaultFont));
    duration->setStyleSheet(QStringLiteral("color: #ffffff; ") + badgeStyle(pictureRadius, "0.3"));
    duration->setAlignment(Qt::AlignCenter);
    stack->addWidget(duration);
    m_durationLabel = duration;

    auto *play = new QLabel(tip);
    play->setObjectName(QStringLiteral("playLabel"));
    play->setAlignment(Qt::AlignCenter);
    const int badge = themeMetric("playLabelWidth");
    const int iconSize = themeMetric("playLabelIconWidth");
    play->setFixedSize(badge, badge);
    // Half the width as radius makes the square badge a circle, for example 20 for a badge of 40.
    play->setStyleSheet(badgeStyle(badge / 2, "0.6"));
    play->setPixmap(KAddinLook::loadIcon(QStringLiteral("kapppaneltooltip_play_key"))
                        .pixmap(QSize(iconSize, iconSize), QIcon::Normal, QIcon::Off));
    stack->addWidget(play);
    m_playLabel = play;
}

int KAppTipVideoOverlay::themeMetric(const char *key) const
{
    return KAddinLook::themeMetric(m_tip, m_themeClass, key);
}

void KAppTipVideoOverlay::refresh(bool hasLink, const QString &length, bool hovered)
{
    if (!hasLink) {
        m_maskLabel->hide();
        m_playLabel->hide();
        m_durationLabel->hide();
        // Forgotten here so that the next tip with a link raises the overlays again.
        m_raised = false;
        return;
    }
    updatePlayBadge(false, hovered);
    m_maskLabel->setFixedSize(m_tip->size());
    m_maskLabel->show();
    m_playLabel->show();
    // Raising a page of the stack shows it, so the length label's own visibility comes after.
    if (!m_raised) {
        // The page made current last lies on top, which gives veil, length, badge from bottom to
        // top. It is done once per run of video tips, not on each refresh, because raising
        // repaints.
        m_stack->setCurrentWidget(m_maskLabel);
        m_stack->setCurrentWidget(m_durationLabel);
        m_stack->setCurrentWidget(m_playLabel);
        m_raised = true;
    }
    if (length.isEmpty()) {
        m_durationLabel->hide();
        return;
    }
    const int textWidth = QFontMetrics(m_durationLabel->font()).horizontalAdvance(length);
    const int margin = themeMetric("durationLabelMargin");
    const int labelHeight = themeMetric("durationLabelHeight");
    // Sits in the bottom right corner: on a 320x180 tip, a text 40 wide with margin 6 and height
    // 20 gives x 268, y 160, width 52.
    m_durationRect = QRect(m_tip->width() - textWidth - 2 * margin, m_tip->height() - labelHeight,
                           textWidth + 2 * margin, labelHeight);
    m_durationLabel->setGeometry(m_durationRect);
    m_durationLabel->setText(length);
    m_durationLabel->show();
}

void KAppTipVideoOverlay::updatePlayBadge(bool pressed, bool hovered)
{
    const int badge = themeMetric("playLabelWidth");
    // Centred: a badge of 40 on a 320x180 tip lies at 140, 70.
    m_playRect = QRect((m_tip->width() - badge) / 2, (m_tip->height() - badge) / 2, badge, badge);
    m_playLabel->setGeometry(m_playRect);
    // Pressed wins over hovered, so a press under the pointer gives 0.4 and not 0.8.
    const char *alpha = pressed ? "0.4" : hovered ? "0.8" : "0.6";
    const QString style = badgeStyle(badge / 2, alpha);
    // Setting a style sheet styles and repaints the label again even when the text is the same, so
    // an equal one is skipped.
    if (m_playLabel->styleSheet() != style)
        m_playLabel->setStyleSheet(style);
    m_playLabel->ensurePolished();
}

// Can run before the first refresh, when both rectangles are still default ones and so invalid;
// those labels are then left as the stack put them.
void KAppTipVideoOverlay::place()
{
    if (m_playRect.isValid())
        m_playLabel->setGeometry(m_playRect);
    if (m_durationRect.isValid())
        m_durationLabel->setGeometry(m_durationRect);
}
