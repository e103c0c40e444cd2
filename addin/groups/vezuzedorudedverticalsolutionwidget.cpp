/*
 * Shows one page of a command list as a row of app buttons beside a name panel, and lets the user
 * turn the pages. The page start, the page size and the inherited m_subCommands decide what is
 * visible, while KSolutionGroupPaging does the page arithmetic. A click on a page button ends in
 * turnPage(), which moves the start and schedules a rebuild; rebuildButtons() then refills the
 * frame, resizes it and updates the page controls and the Tab order. buildChildren() has to run
 * first, because the rebuilding, restyling and syncing code works on the widgets and metrics it
 * sets up.
 */
#include "groups/vezuzedorudedverticalsolutionwidget.h"

#include "base/vezuzedorudedlayouts.h"
#include "groups/kgroupaccessible.h"
#include "groups/ksolutionappwrapperwidget.h"
#include "groups/ksolutiongroupname.h"
#include "groups/ksolutiongroupskin.h"
#include "look/kaddinlook.h"

#include <corva/kcommand.h>
#include <corva/klistcommand.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

VEzuZedorudedVerticalSolutionWidget::VEzuZedorudedVerticalSolutionWidget(KListCommand *command,
                                                                         QWidget *parent)
    : KCoalescedListWidget(command, parent)
{
    KGroupAccessible::ensureFactoryInstalled();
    if (command) {
        // Read once: the build has cut the list to its budget before it asks for the widget,
        // and a size that is not a number shows no button rather than the default three.
        bool ok = false;
        // Going through a string lets both a number 5 and a text "5" give 5. An unset property
        // becomes an empty string, fails to parse and gives 0. Without a command, m_pageSize keeps
        // its initial 3.
        const int size = command->property("maxShowCount").toString().toInt(&ok, 10);
        m_pageSize = ok ? size : 0;
    }
    buildChildren();
    // Called directly and not scheduled, so the first page is in place when the constructor
    // returns. Virtual calls made here reach this class's overrides, never those of a subclass.
    rebuildButtons();
    onSkinChanged();
}

VEzuZedorudedVerticalSolutionWidget::~VEzuZedorudedVerticalSolutionWidget() = default;

QSize VEzuZedorudedVerticalSolutionWidget::sizeHint() const
{
    // The hint comes from the layout, so the build is brought up to date before measuring; the
    // cast lets this const getter do that.
    const_cast<VEzuZedorudedVerticalSolutionWidget *>(this)->ensureBuilt();
    return m_mainLayout ? m_mainLayout->sizeHint() : KCoalescedListWidget::sizeHint();
}

QSize VEzuZedorudedVerticalSolutionWidget::appsFrameSize(const QWidget *themeWidget,
                                                         const QStringList &captions,
                                                         const SolutionMetrics &metrics)
{
    // n buttons need n + 1 spacings: the left margin, the gaps between them and the right margin.
    // With widths 60 and 80 and a spacing of 4 the result is 60 + 4 + 80 + 4 + 4 = 152. An empty
    // page still gets one spacing of width.
    int width = 0;
    for (const QString &caption : captions)
        width += KSolutionAppWrapperWidget::buttonWidth(themeWidget, caption) + metrics.appSpacing;
    return QSize(width + metrics.appSpacing, metrics.appBtnHeight);
}

const VEzuZedorudedVerticalSolutionWidget::SolutionMetrics &
VEzuZedorudedVerticalSolutionWidget::metrics() const
{
    return m_metrics;
}

int VEzuZedorudedVerticalSolutionWidget::pageSize() const
{
    return m_pageSize;
}

int VEzuZedorudedVerticalSolutionWidget::pageStart() const
{
    return m_pageStart;
}

QList<QWidget *> VEzuZedorudedVerticalSolutionWidget::shownButtons() const
{
    QList<QWidget *> buttons;
    // An entry is null when its button was destroyed elsewhere since the last rebuild; it keeps
    // its place in the result, so callers must check each pointer.
    for (const QPointer<QWidget> &button : m_shownButtons)
        buttons.append(button.data());
    return buttons;
}

QWidget *VEzuZedorudedVerticalSolutionWidget::tipPanel() const
{
    return m_tipPanel;
}

QLabel *VEzuZedorudedVerticalSolutionWidget::nameLabel() const
{
    return m_nameLabel;
}

QFrame *VEzuZedorudedVerticalSolutionWidget::appsFrame() const
{
    return m_appsFrame;
}

QWidget *VEzuZedorudedVerticalSolutionWidget::pageColumn() const
{
    return m_pageColumn;
}

QWidget *VEzuZedorudedVerticalSolutionWidget::spacer() const
{
    return m_spacer;
}

QPushButton *VEzuZedorudedVerticalSolutionWidget::pageUpButton() const
{
    return m_pageUp;
}

QPushButton *VEzuZedorudedVerticalSolutionWidget::pageDownButton() const
{
    return m_pageDown;
}

QString VEzuZedorudedVerticalSolutionWidget::scenarioName() const
{
    const QString name = command() ? command()->property("text").toString() : QString();
    // Only the test trims: a name of blanks gives the fallback, but " Docs " is returned with its
    // spaces. A missing command gives the fallback too.
    return name.trimmed().isEmpty() ? tr("Solution") : name;
}

QString VEzuZedorudedVerticalSolutionWidget::pageText() const
{
    const KSolutionGroupPaging::Position position
        = KSolutionGroupPaging::position(m_subCommands.size(), m_pageStart, m_pageSize);
    if (position.pages == 0)
        return QString();
    return tr("Page %1 of %2").arg(position.page).arg(position.pages);
}

void VEzuZedorudedVerticalSolutionWidget::buildChildren()
{
    // The metrics are read once, before any child is made, because every fixed size below depends
    // on them. A later skin change restyles the widgets but does not read the sizes again.
    m_metrics = SolutionMetrics::fromTheme(this);
    const SolutionMetrics &m = m_metrics;
    setFixedHeight(m.tipHeight);

    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);

    m_tipPanel = new QWidget(this);
    m_tipPanel->setFixedSize(m.tipWidth, m.tipHeight);
    auto *tipLayout = new QVBoxLayout(m_tipPanel);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    tipLayout->setSpacing(0);
    tipLayout->setAlignment(Qt::AlignCenter);
    m_nameLabel = new QLabel(m_tipPanel);
    // The font has to be set before the text, since the name is fitted using the label's own font.
    m_nameLabel->setFont(KSolutionGroupSkin(this, m).nameFont());
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setFixedWidth(m.textWidth);
    m_nameLabel->setWordWrap(true);
    if (KListCommand *cmd = command()) {
        m_nameLabel->setText(KSolutionGroupName::fitted(
            m_nameLabel->font(), cmd->property("text").toString(), m.textWidth));
    }
    tipLayout->addWidget(m_nameLabel);
    m_mainLayout->addWidget(m_tipPanel);

    auto *rightPanel = new QWidget(this);
    rightPanel->setFixedHeight(m.tipHeight);
    auto *rightLayout = new QHBoxLayout(rightPanel);
    rightLayout->setAlignment(Qt::AlignCenter);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    m_appsFrame = new QFrame(rightPanel);
    m_buttonsLayout = new QHBoxLayout(m_appsFrame);
    m_buttonsLayout->setAlignment(Qt::AlignLeft);
    // appsFrameSize() counts on both margins and the gap being one appSpacing; change them
    // together, or the buttons no longer match the fixed width of the frame.
    m_buttonsLayout->setContentsMargins(m.appSpacing, 0, m.appSpacing, 0);
    m_buttonsLayout->setSpacing(m.appSpacing);
    rightLayout->addWidget(m_appsFrame);

    m_pageColumn = new QWidget(rightPanel);
    m_pageColumn->setFixedSize(m.pageBtnSize, m.appBtnHeight);
    auto *columnLayout = new QVBoxLayout(m_pageColumn);
    columnLayout->setAlignment(Qt::AlignCenter);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    auto makePageButton = [&]() {
        auto *button = new QPushButton(m_pageColumn);
        button->setEnabled(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton{background-color:transparent; border:none;}"));
        button->setFixedSize(m.pageBtnSize, m.pageBtnSize);
        button->setIconSize(QSize(m.pageBtnIconSize, m.pageBtnIconSize));
        // Outside a dialog a push button ignores Return unless it is an auto-default one.
        button->setAutoDefault(true);
        columnLayout->addWidget(button);
        return button;
    };
    m_pageUp = makePageButton();
    m_pageDown = makePageButton();
    m_pageUp->setAccessibleName(tr("Previous page"));
    m_pageDown->setAccessibleName(tr("Next page"));
    connect(m_pageUp, &QPushButton::clicked, this,
            &VEzuZedorudedVerticalSolutionWidget::onPageTurnUp);
    connect(m_pageDown, &QPushButton::clicked, this,
            &VEzuZedorudedVerticalSolutionWidget::onPageTurnDown);
    rightLayout->addWidget(m_pageColumn);

    m_spacer = new QWidget(rightPanel);
    // Half the height left over by the buttons, which equals the gap above and below the centred
    // frame. With heights 72 and 56 that is 8, so the right edge gets the same gap. It stays
    // hidden until updatePageButtons() chooses between it and the page column.
    const int spacerSize = (m.tipHeight - m.appBtnHeight) / 2;
    m_spacer->setFixedSize(spacerSize, spacerSize);
    m_spacer->hide();
    rightLayout->addWidget(m_spacer);

    m_mainLayout->addWidget(rightPanel);
}

void VEzuZedorudedVerticalSolutionWidget::rebuildButtons()
{
    // This run covers any rebuild still pending, so a direct call is not followed by a second one.
    m_rebuildTimer->stop();
    if (!m_appsFrame || !m_buttonsLayout)
        return;

    // The list's size serves as the number of layout items, since each button is added to both
    // together; the list may therefore be cleared only after this call.
    vezuzedoruded::removeLayoutItems(m_buttonsLayout, 0, m_shownButtons.size());
    m_shownButtons.clear();

    QStringList captions;
    // The end is exclusive and must stay within the list, as at() requires a valid index.
    const int end = KSolutionGroupPaging::pageEnd(m_subCommands.size(), m_pageStart, m_pageSize);
    for (int i = m_pageStart; i < end; ++i) {
        KCommand *sub = m_subCommands.at(i);
        // A skipped entry is not replaced by one from the next page, so a page can show fewer
        // buttons than m_pageSize. Its caption is left out as well, which keeps the frame's width
        // in step with the buttons really placed.
        if (!sub)
            continue;
        QWidget *button = sub->requestWidget(m_appsFrame, KCommand::PurposeButton);
        if (!button)
            continue;
        m_shownButtons.append(button);
        m_buttonsLayout->addWidget(button);
        captions.append(sub->text());
    }
    m_appsFrame->setFixedSize(appsFrameSize(this, captions, m_metrics));
    updatePageButtons();
    updateTabOrder();
}

void VEzuZedorudedVerticalSolutionWidget::updateTabOrder()
{
    if (!m_appsFrame)
        return;
    // New buttons join the end of the window's focus chain; Tab must meet them where they show.
    // The frame sits in the chain where they belong, but setTabOrder() ignores a widget without
    // a focus policy, so the frame takes one just for the reordering.
    const Qt::FocusPolicy framePolicy = m_appsFrame->focusPolicy();
    m_appsFrame->setFocusPolicy(Qt::TabFocus);
    QWidget *previous = m_appsFrame;
    for (const QPointer<QWidget> &button : qAsConst(m_shownButtons)) {
        if (!button)
            continue;
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    // If no button is left, previous is still the frame, so the page buttons keep their place in
    // the chain.
    if (m_pageUp)
        QWidget::setTabOrder(previous, m_pageUp);
    if (m_pageUp && m_pageDown)
        QWidget::setTabOrder(m_pageUp, m_pageDown);
    // Without this the frame itself would remain a Tab stop.
    m_appsFrame->setFocusPolicy(framePolicy);
}

void VEzuZedorudedVerticalSolutionWidget::announcePage()
{
    // The text depends on m_pageStart and not on the buttons, so it is already right while the
    // rebuild is still pending.
    QAccessibleValueChangeEvent event(this, pageText());
    QAccessible::updateAccessibility(&event);
}

void VEzuZedorudedVerticalSolutionWidget::updatePageButtons()
{
    if (!m_pageColumn || !m_spacer || !m_pageUp || !m_pageDown)
        return;
    // The number of buttons really shown is passed beside the list's size, because null commands
    // and refused widgets can make it smaller than the page.
    const KSolutionGroupPaging::Buttons state = KSolutionGroupPaging::buttons(
        m_subCommands.size(), m_shownButtons.size(), m_pageStart, m_pageSize);
    m_pageUp->setEnabled(state.upEnabled);
    m_pageDown->setEnabled(state.downEnabled);
    // Column and spacer swap places: exactly one of them is set visible.
    m_pageColumn->setVisible(state.columnShown);
    m_spacer->setVisible(!state.columnShown);
}

void VEzuZedorudedVerticalSolutionWidget::syncCommand()
{
    // With the command gone, the last name and buttons stay as they are.
    KListCommand *cmd = command();
    if (!cmd)
        return;
    KCoalescedListWidget::syncCommand();
    // The name is refreshed at once, unlike the buttons. An unset "maxNum" reads as 0, so with a
    // page size of 3 each sync then schedules a rebuild.
    if (m_nameLabel) {
        m_nameLabel->setText(KSolutionGroupName::fitted(
            m_nameLabel->font(), cmd->property("text").toString(), m_metrics.textWidth));
    }
    // The page size stays as the build gave it in "maxShowCount" before this widget existed;
    // the record's own limit "maxNum" only tells whether the buttons may be stale: unless it
    // matches the page size, every change of the command rebuilds them (coalesced).
    if (cmd->property("maxNum").toInt() != m_pageSize)
        scheduleRebuild();
}

int VEzuZedorudedVerticalSolutionWidget::shownLimit() const
{
    return m_pageSize;
}

// Re-evaluates only the page controls; the app buttons are left alone.
void VEzuZedorudedVerticalSolutionWidget::refreshShownState()
{
    updatePageButtons();
}

void VEzuZedorudedVerticalSolutionWidget::onPageTurnUp()
{
    turnPage(KSolutionGroupPaging::turnUp(m_subCommands.size(), m_pageStart, m_pageSize));
}

void VEzuZedorudedVerticalSolutionWidget::onPageTurnDown()
{
    turnPage(KSolutionGroupPaging::turnDown(m_subCommands.size(), m_pageStart, m_pageSize));
}

void VEzuZedorudedVerticalSolutionWidget::turnPage(const KSolutionGroupPaging::Turn &turn)
{
    // Without pages nothing happens, not even the signal. When there are pages but the turn does
    // not move, the signal still goes out with the unchanged start. A move from 3 to 6 stores 6,
    // schedules the rebuild, announces the page and emits 6; receivers may still find the old page
    // in shownButtons().
    if (!turn.pages)
        return;
    if (turn.moves) {
        m_pageStart = turn.start;
        scheduleRebuild();
        announcePage();
    }
    emit pageShowChange(m_pageStart);
}

void VEzuZedorudedVerticalSolutionWidget::onSkinChanged()
{
    const KSolutionGroupSkin skin(this, m_metrics);
    applyTipBackground(skin);
    if (m_appsFrame) {
        m_appsFrame->setStyleSheet(skin.appsFrameStyleSheet());
        // Polishes the frame now instead of waiting until it is first shown.
        m_appsFrame->ensurePolished();
    }
    if (m_nameLabel)
        m_nameLabel->setStyleSheet(skin.nameLabelStyleSheet());
    if (m_pageUp && m_pageDown) {
        m_pageUp->setIcon(skin.pageUpIcon());
        m_pageDown->setIcon(skin.pageDownIcon());
    }
}

void VEzuZedorudedVerticalSolutionWidget::applyTipBackground(const KSolutionGroupSkin &skin)
{
    if (!m_tipPanel)
        return;
    // The panel's size was fixed in buildChildren(), so it is valid here even before the first
    // layout pass.
    const QPixmap picture = skin.tipBackground(m_tipPanel->size());
    // A skin without a picture leaves the panel's previous palette and fill untouched.
    if (picture.isNull())
        return;
    QPalette palette = m_tipPanel->palette();
    palette.setBrush(m_tipPanel->backgroundRole(), QBrush(picture));
    m_tipPanel->setPalette(palette);
    // The palette's brush is painted behind the panel only when auto-fill is on.
    m_tipPanel->setAutoFillBackground(true);
    m_tipPanel->show();
}

bool VEzuZedorudedVerticalSolutionWidget::event(QEvent *e)
{
    // An event handled by the first call does not reach the base class's event().
    return handleHostEvent(e, m_buttonsLayout, ItemUpdates::Kept) || KCoalescedListWidget::event(e);
}

void VEzuZedorudedVerticalSolutionWidget::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The default pen would draw a thin dark outline around the rounded background.
    painter.setPen(Qt::transparent);
    painter.setBrush(KSolutionGroupSkin(this, m_metrics).background());
    painter.drawRoundedRect(rect(), m_metrics.borderRadius, m_metrics.borderRadius);
    // Only one painter may be active on a widget at a time, so this one ends before the base class
    // paints.
    painter.end();
    KCoalescedListWidget::paintEvent(e);
}
