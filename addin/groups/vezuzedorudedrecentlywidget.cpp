/*
 * Lays out a head button, a row of app buttons and a strip for more, and fills the row from the
 * command's sub-commands up to a cap read at construction. The constructor makes the lasting
 * children first, then the app buttons, then applies the style sheets. A later rebuild replaces
 * only the app buttons, then sizes their frame from the captions and brings visibility and tab
 * order up to date. The cap decides the rest: at 0 or below, the right area is hidden and no
 * background is painted.
 */
#include "groups/vezuzedorudedrecentlywidget.h"

#include "base/vezuzedorudedlayouts.h"
#include "groups/kgroupaccessible.h"
#include "groups/krecentlyappwrapperwidget.h"
#include "groups/krecentlygroupskin.h"
#include "groups/krecentlymorewidget.h"
#include "look/kaddinlook.h"

#include <corva/kcommand.h>
#include <corva/klistcommand.h>
#include <corva/kvexastyle.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kButtonClassName = QStringLiteral("KRecentlyAppWrapperWidget");

int scaled(int value)
{
    return int(KVEXAStyle::dpiScaled(value));
}

} // namespace

VEzuZedorudedRecentlyWidget::VEzuZedorudedRecentlyWidget(KListCommand *command, QWidget *parent)
    : KCoalescedListWidget(command, parent)
{
    KGroupAccessible::ensureFactoryInstalled();
    if (command) {
        // Read once: the build has cut the list to its budget before it asks for the widget,
        // and a count that is not a number shows no button rather than the default three.
        bool ok = false;
        // The text "5" gives 5; an unset property or a word fails the conversion and leaves the
        // cap at 0.
        const int cap = command->property("maxShowCount").toString().toInt(&ok, 10);
        m_cap = ok ? cap : 0;
    }
    // The order matters: rebuildButtons() needs the metrics and the layout made here, and
    // onSkinChanged() styles the children made here.
    buildChildren();
    rebuildButtons();
    onSkinChanged();
}

VEzuZedorudedRecentlyWidget::~VEzuZedorudedRecentlyWidget() = default;

QSize VEzuZedorudedRecentlyWidget::sizeHint() const
{
    const_cast<VEzuZedorudedRecentlyWidget *>(this)->ensureBuilt();
    // Measured only after ensureBuilt(), because a rebuild changes the size of the apps frame.
    return m_mainLayout ? m_mainLayout->sizeHint() : KCoalescedListWidget::sizeHint();
}

int VEzuZedorudedRecentlyWidget::appsFrameWidth(const QWidget *themeWidget,
                                                const QStringList &captions, int spacing)
{
    const int border = KAddinLook::themeMetric(themeWidget, kButtonClassName, "textBorder");
    const int iconWidth = KAddinLook::themeMetric(themeWidget, kButtonClassName, "iconWidth");
    // Starts with the separator and the gap after it. At scale 1 with spacing 4, border 4 and a
    // 32-pixel icon, captions of 20 and 50 pixels give 5, then 5 + 8 + 32 + 4 = 49, then 49 + 8 +
    // 50 + 4 = 111. The last button's spacing is counted too, so the frame is one gap wider than
    // its contents.
    int width = scaled(1) + spacing;
    for (const QString &caption : captions) {
        const int captionWidth = std::min(KRecentlyAppWrapperWidget::captionWidth(caption),
                                          KRecentlyAppWrapperWidget::maxCaptionWidth());
        width = scaled(2 * border) + std::max(captionWidth, iconWidth) + width + spacing;
    }
    return width;
}

bool VEzuZedorudedRecentlyWidget::moreStripShown(int count, int cap)
{
    // With a cap of 5, five apps show no strip and six do.
    return cap > 0 && count > cap;
}

const KRecentlyGroupMetrics &VEzuZedorudedRecentlyWidget::metrics() const
{
    return m_metrics;
}

int VEzuZedorudedRecentlyWidget::cap() const
{
    return m_cap;
}

bool VEzuZedorudedRecentlyWidget::paintsBackground() const
{
    return m_cap > 0;
}

QList<QWidget *> VEzuZedorudedRecentlyWidget::shownButtons() const
{
    QList<QWidget *> buttons;
    // Positions are kept: a button destroyed since the last rebuild comes back as null, so callers
    // must check each entry.
    for (const QPointer<QWidget> &button : m_shownButtons)
        buttons.append(button.data());
    return buttons;
}

KRecentlyMoreWidget *VEzuZedorudedRecentlyWidget::moreButton() const
{
    return m_moreButton;
}

QWidget *VEzuZedorudedRecentlyWidget::separator() const
{
    return m_separator;
}

QFrame *VEzuZedorudedRecentlyWidget::appsFrame() const
{
    return m_appsFrame;
}

QWidget *VEzuZedorudedRecentlyWidget::rightArea() const
{
    return m_rightArea;
}

QWidget *VEzuZedorudedRecentlyWidget::stripHolder() const
{
    return m_stripHolder;
}

QPushButton *VEzuZedorudedRecentlyWidget::moreStrip() const
{
    return m_moreStrip;
}

void VEzuZedorudedRecentlyWidget::buildChildren()
{
    m_metrics = KRecentlyGroupMetrics::fromTheme(this);
    const KRecentlyGroupMetrics &m = m_metrics;
    setFixedHeight(m.headHeight);

    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);

    m_headArea = new QWidget(this);
    m_headArea->setFixedSize(m.headWidth, m.headHeight);
    auto *headLayout = new QVBoxLayout(m_headArea);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(0);
    headLayout->setAlignment(Qt::AlignCenter);
    m_moreButton = new KRecentlyMoreWidget(m_headArea);
    // Needs only the metrics, the head area and the head button, all set above. It runs again with
    // every change of the show state.
    fitHeadArea();
    headLayout->addWidget(m_moreButton);
    m_mainLayout->addWidget(m_headArea);

    m_rightArea = new QWidget(this);
    m_rightArea->setFixedHeight(m.headHeight);
    auto *rightLayout = new QHBoxLayout(m_rightArea);
    rightLayout->setAlignment(Qt::AlignCenter);
    rightLayout->setContentsMargins(0, scaled(1), scaled(1), 0);
    rightLayout->setSpacing(0);

    m_appsFrame = new QFrame(m_rightArea);
    m_appsLayout = new QHBoxLayout(m_appsFrame);
    m_appsLayout->setAlignment(Qt::AlignLeft);
    m_appsLayout->setContentsMargins(0, 0, 0, 0);
    m_appsLayout->setSpacing(m.spacing);
    m_separator = new QWidget(m_appsFrame);
    m_separator->setFixedSize(scaled(1), scaled(24));
    // Must be the first item of this layout, because rebuildButtons() removes everything from
    // index 1 on.
    m_appsLayout->addWidget(m_separator);
    rightLayout->addWidget(m_appsFrame);

    // Below the area's top margin, so that the strip's foot is not cut off at the group's edge.
    const int stripHeight = m.headHeight - scaled(1);
    m_stripHolder = new QWidget(m_rightArea);
    m_stripHolder->setFixedSize(m.moreStripWidth, stripHeight);
    auto *stripLayout = new QVBoxLayout(m_stripHolder);
    stripLayout->setAlignment(Qt::AlignCenter);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    m_moreStrip = new QPushButton(m_stripHolder);
    m_moreStrip->setEnabled(true);
    m_moreStrip->setAccessibleName(tr("More recent apps"));
    // Outside a dialog a push button ignores Return unless it is an auto-default one.
    m_moreStrip->setAutoDefault(true);
    m_moreStrip->setFixedSize(m.moreStripWidth, stripHeight);
    m_moreStrip->setIconSize(QSize(m.moreStripWidth, stripHeight));
    stripLayout->addWidget(m_moreStrip);
    rightLayout->addWidget(m_stripHolder);

    m_mainLayout->addWidget(m_rightArea);

    connect(m_moreStrip, &QPushButton::clicked, this, &VEzuZedorudedRecentlyWidget::moreBtnClicked);
    connect(m_moreButton, &KToolButton::clicked, this,
            &VEzuZedorudedRecentlyWidget::moreBtnClicked);
}

void VEzuZedorudedRecentlyWidget::rebuildButtons()
{
    // This rebuild covers whatever a pending one was waiting for, so the timer must not start a
    // second.
    m_rebuildTimer->stop();
    if (!m_appsFrame || !m_appsLayout)
        return;

    // The first item is the separator, which stays.
    vezuzedoruded::removeLayoutItems(m_appsLayout, 1, m_appsLayout->count() - 1);
    m_shownButtons.clear();

    QStringList captions;
    // A cap of 0 or less gives no pass through the loop. An entry skipped below still uses up its
    // place: with a cap of 3 and a null second entry, two buttons appear and the fourth app does
    // not move up.
    const int end = std::min<int>(m_cap, m_subCommands.size());
    for (int i = 0; i < end; ++i) {
        KCommand *sub = m_subCommands.at(i);
        if (!sub)
            continue;
        QWidget *button = sub->requestWidget(m_appsFrame, KCommand::PurposeButton);
        if (!button)
            continue;
        m_shownButtons.append(button);
        m_appsLayout->addWidget(button);
        // Added only once the button exists, so that the frame is not widened for skipped entries.
        captions.append(sub->text());
    }
    m_appsFrame->setFixedSize(appsFrameWidth(this, captions, m_metrics.spacing),
                              m_metrics.appBtnHeight);
    // Runs after the buttons are in place, since it weighs the new number of sub-commands against
    // the cap.
    updateShowState();
    updateTabOrder();
}

void VEzuZedorudedRecentlyWidget::updateTabOrder()
{
    // New buttons join the end of the window's focus chain; Tab must meet them where they show.
    QWidget *previous = m_moreButton;
    for (const QPointer<QWidget> &button : qAsConst(m_shownButtons)) {
        if (!button)
            continue;
        // Links one pair at a time: head button to first app, first to second, and at the end the
        // last one to the strip. Without any app button the head button leads straight to the
        // strip.
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
    if (previous && m_moreStrip)
        QWidget::setTabOrder(previous, m_moreStrip);
}

void VEzuZedorudedRecentlyWidget::fitHeadArea()
{
    if (!m_headArea || !m_moreButton)
        return;
    // The head button grows for its arrow and for longer captions; the area must hold it.
    const int width = std::max(m_metrics.headWidth, m_moreButton->geometry().fixedSize.width());
    // Worked out from the theme's width each time, not from the present one, so the area shrinks
    // again with its button: a theme width of 60 and a button of 72 give 72, and later a button of
    // 50 gives 60.
    m_headArea->setFixedSize(width, m_metrics.headHeight);
}

void VEzuZedorudedRecentlyWidget::updateShowState()
{
    if (!m_rightArea || !m_stripHolder)
        return;
    if (m_cap <= 0) {
        m_rightArea->hide();
        // Sent before fitHeadArea() here and below, so that a head button whose size changes in a
        // directly connected slot is measured at its new size.
        emit appWidgetShowChange(false);
        fitHeadArea();
        // The holder lies inside the hidden right area, so this puts nothing on the screen.
        m_stripHolder->setVisible(true);
        return;
    }
    m_rightArea->show();
    emit appWidgetShowChange(true);
    fitHeadArea();
    // Counts all sub-commands, not the buttons made, so the strip tells whether the list is longer
    // than the cap.
    m_stripHolder->setVisible(moreStripShown(m_subCommands.size(), m_cap));
}

void VEzuZedorudedRecentlyWidget::syncCommand()
{
    KListCommand *cmd = command();
    if (!cmd)
        return;
    KCoalescedListWidget::syncCommand();
    // The cap stays as the build gave it in "maxShowCount" before this widget existed; the
    // record's own limit "maxNum" only tells whether the buttons may be stale: unless it matches
    // the cap, every change of the command rebuilds them (coalesced).
    if (cmd->property("maxNum").toInt() != m_cap)
        scheduleRebuild();
}

int VEzuZedorudedRecentlyWidget::shownLimit() const
{
    return m_cap;
}

void VEzuZedorudedRecentlyWidget::refreshShownState()
{
    updateShowState();
}

void VEzuZedorudedRecentlyWidget::onSkinChanged()
{
    // Made anew on each call, so that the style sheets come from the current skin.
    const KRecentlyGroupSkin skin(this, m_metrics);
    if (m_separator)
        m_separator->setStyleSheet(skin.separatorStyleSheet());
    if (m_appsFrame) {
        m_appsFrame->setStyleSheet(skin.appsFrameStyleSheet());
        // Has the style take effect now instead of at the first show.
        m_appsFrame->ensurePolished();
    }
    if (m_moreStrip)
        m_moreStrip->setStyleSheet(skin.moreStripStyleSheet());
}

bool VEzuZedorudedRecentlyWidget::event(QEvent *e)
{
    // An event that handleHostEvent() reports as handled does not reach the base class.
    return handleHostEvent(e, m_appsLayout, ItemUpdates::Kept) || KCoalescedListWidget::event(e);
}

void VEzuZedorudedRecentlyWidget::paintEvent(QPaintEvent *e)
{
    // The painter lives only in this block: it must be closed before the base paints, and the
    // background has to lie beneath whatever the base draws.
    if (paintsBackground()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KRecentlyGroupSkin skin(this, m_metrics);
        painter.setPen(QPen(skin.border(), KVEXAStyle::dpiScaled(1), Qt::SolidLine, Qt::SquareCap,
                            Qt::RoundJoin));
        painter.setBrush(skin.background());
        painter.drawRoundedRect(rect(), m_metrics.borderRadius, m_metrics.borderRadius);
    }
    KCoalescedListWidget::paintEvent(e);
}
