#include "groups/vezuzedorudedverticalsolutionwidget.h"

#include "groups/kgroupaccessible.h"
#include "groups/ksolutionappwrapperwidget.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/klistcommand.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdrawhelper.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kClassName = QStringLiteral("VEzuZedorudedVerticalSolutionWidget");

// Long enough for several insertions of one build to arrive before the buttons are made.

int themeMetric(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(
        KDrawHelpFunc::getHintFromTheme(widget, kClassName, QLatin1String(key))));
}

// "#" and the colour as one number, alpha in the highest byte, as the style sheets take it.
QString styleSheetColor(const QColor &color)
{
    return QLatin1Char('#') + QString::number(color.rgba(), 16);
}

bool isDarkSkin()
{
    KApplication *app = KApplication::instance();
    return app && app->skin() && app->skin()->isDarkSkin();
}

QIcon loadIcon(const QString &name)
{
    KApplication *app = KApplication::instance();
    return app ? app->loadIcon(name) : QIcon();
}

} // namespace

VEzuZedorudedVerticalSolutionWidget::SolutionMetrics
VEzuZedorudedVerticalSolutionWidget::SolutionMetrics::fromTheme(const QWidget *widget)
{
    SolutionMetrics m;
    m.borderRadius = themeMetric(widget, "borderRadius");
    m.tipWidth = themeMetric(widget, "solutionTipWidgetWidth");
    m.tipHeight = themeMetric(widget, "solutionTipWidgetHeight");
    m.textWidth = themeMetric(widget, "solutionTipWidgetTextWidth");
    m.appSpacing = themeMetric(widget, "solutionAppSpacing");
    m.appBtnHeight = themeMetric(widget, "solutionAppBtnHeight");
    m.pageBtnSize = themeMetric(widget, "solutionTurnPageBtnWidth");
    m.pageBtnIconSize = themeMetric(widget, "solutionTurnPageBtnIconWidth");
    return m;
}

VEzuZedorudedVerticalSolutionWidget::VEzuZedorudedVerticalSolutionWidget(KListCommand *command,
                                                                         QWidget *parent)
    : KCoalescedListWidget(command, parent)
{
    KGroupAccessible::ensureFactoryInstalled();
    if (command) {
        bool ok = false;
        const int size = command->property("maxShowCount").toString().toInt(&ok, 10);
        m_pageSize = ok ? size : 0;
    }
    buildChildren();
    rebuildButtons();
    onSkinChanged();
}

VEzuZedorudedVerticalSolutionWidget::~VEzuZedorudedVerticalSolutionWidget() = default;

QSize VEzuZedorudedVerticalSolutionWidget::sizeHint() const
{
    const_cast<VEzuZedorudedVerticalSolutionWidget *>(this)->ensureBuilt();
    return m_mainLayout ? m_mainLayout->sizeHint() : KCoalescedListWidget::sizeHint();
}

VEzuZedorudedVerticalSolutionWidget::PageButtonState
VEzuZedorudedVerticalSolutionWidget::pageButtonState(int count, int shown, int pageStart,
                                                     int pageSize)
{
    PageButtonState state;
    if (count <= shown || shown <= 0)
        return state;
    state.columnShown = true;
    state.upEnabled = pageStart != 0;
    state.downEnabled = pageStart == 0 || pageStart + pageSize < count;
    return state;
}

QSize VEzuZedorudedVerticalSolutionWidget::appsFrameSize(const QWidget *themeWidget,
                                                         const QStringList &captions,
                                                         const SolutionMetrics &metrics)
{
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
    return name.trimmed().isEmpty() ? tr("Solution") : name;
}

QString VEzuZedorudedVerticalSolutionWidget::pageText() const
{
    const int count = m_subCommands.size();
    if (m_pageSize <= 0 || count <= m_pageSize)
        return QString();
    const int pages = (count + m_pageSize - 1) / m_pageSize;
    return tr("Page %1 of %2").arg(m_pageStart / m_pageSize + 1).arg(pages);
}

void VEzuZedorudedVerticalSolutionWidget::buildChildren()
{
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
    QFont fallback(QStringLiteral("Microsoft YaHei"));
    fallback.setPointSize(12);
    m_nameLabel->setFont(
        KDrawHelper::getFontFromThemeWithDpi(kClassName, QStringLiteral("text"), fallback));
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setFixedWidth(m.textWidth);
    m_nameLabel->setWordWrap(true);
    if (KListCommand *cmd = command()) {
        // Two wrapped lines of the name width hold about twice its length.
        const QString name = cmd->property("text").toString();
        m_nameLabel->setText(
            QFontMetrics(m_nameLabel->font()).elidedText(name, Qt::ElideRight, 2 * m.textWidth));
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
    const int spacerSize = (m.tipHeight - m.appBtnHeight) / 2;
    m_spacer->setFixedSize(spacerSize, spacerSize);
    m_spacer->hide();
    rightLayout->addWidget(m_spacer);

    m_mainLayout->addWidget(rightPanel);
}

void VEzuZedorudedVerticalSolutionWidget::rebuildButtons()
{
    m_rebuildTimer->stop();
    if (!m_appsFrame || !m_buttonsLayout)
        return;

    while (!m_shownButtons.isEmpty()) {
        if (QLayoutItem *item = m_buttonsLayout->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                m_buttonsLayout->removeWidget(widget);
                widget->deleteLater();
            }
            delete item;
        }
        m_shownButtons.removeFirst();
    }

    QStringList captions;
    const int end = std::min<int>(m_pageStart + m_pageSize, m_subCommands.size());
    for (int i = m_pageStart; i < end; ++i) {
        KCommand *sub = m_subCommands.at(i);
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
    if (m_pageUp)
        QWidget::setTabOrder(previous, m_pageUp);
    if (m_pageUp && m_pageDown)
        QWidget::setTabOrder(m_pageUp, m_pageDown);
    m_appsFrame->setFocusPolicy(framePolicy);
}

void VEzuZedorudedVerticalSolutionWidget::announcePage()
{
    QAccessibleValueChangeEvent event(this, pageText());
    QAccessible::updateAccessibility(&event);
}

void VEzuZedorudedVerticalSolutionWidget::updatePageButtons()
{
    if (!m_pageColumn || !m_spacer || !m_pageUp || !m_pageDown)
        return;
    const PageButtonState state
        = pageButtonState(m_subCommands.size(), m_shownButtons.size(), m_pageStart, m_pageSize);
    m_pageUp->setEnabled(state.upEnabled);
    m_pageDown->setEnabled(state.downEnabled);
    m_pageColumn->setVisible(state.columnShown);
    m_spacer->setVisible(!state.columnShown);
}

void VEzuZedorudedVerticalSolutionWidget::syncCommand()
{
    KListCommand *cmd = command();
    if (!cmd)
        return;
    KCoalescedListWidget::syncCommand();
    if (m_nameLabel)
        m_nameLabel->setText(cmd->property("text").toString());
    if (cmd->property("maxNum").toInt() != m_pageSize)
        scheduleRebuild();
}

int VEzuZedorudedVerticalSolutionWidget::shownLimit() const
{
    return m_pageSize;
}

void VEzuZedorudedVerticalSolutionWidget::refreshShownState()
{
    updatePageButtons();
}

void VEzuZedorudedVerticalSolutionWidget::onPageTurnUp()
{
    if (m_subCommands.size() <= m_pageSize)
        return;
    if (m_pageStart >= m_pageSize) {
        m_pageStart -= m_pageSize;
        scheduleRebuild();
        announcePage();
    }
    emit pageShowChange(m_pageStart);
}

void VEzuZedorudedVerticalSolutionWidget::onPageTurnDown()
{
    if (m_subCommands.size() <= m_pageSize)
        return;
    if (m_pageStart + m_pageSize < m_subCommands.size()) {
        m_pageStart += m_pageSize;
        scheduleRebuild();
        announcePage();
    }
    emit pageShowChange(m_pageStart);
}

void VEzuZedorudedVerticalSolutionWidget::onSkinChanged()
{
    applyTipBackground();
    const QString radius = QString::number(m_metrics.borderRadius);
    if (m_appsFrame) {
        const QColor back = KDrawHelpFunc::getColorFromTheme(this, kClassName,
                                                             QStringLiteral("appBtnWidgetBack"));
        m_appsFrame->setStyleSheet(
            QStringLiteral("background-color:%1; border:none; border-radius:%2px;")
                .arg(styleSheetColor(back), radius));
        m_appsFrame->ensurePolished();
    }
    if (m_nameLabel) {
        const QColor text
            = KDrawHelpFunc::getColorFromTheme(this, kClassName, QStringLiteral("text"));
        m_nameLabel->setStyleSheet(QStringLiteral("color:%1;").arg(styleSheetColor(text)));
    }
    applyPageIcons();
}

void VEzuZedorudedVerticalSolutionWidget::applyTipBackground()
{
    KApplication *app = KApplication::instance();
    if (!m_tipPanel || !app || !app->skin())
        return;
    const SolutionMetrics &m = m_metrics;
    const QString name = isDarkSkin() ? QStringLiteral("solution_tip_back_dark")
                                      : QStringLiteral("solution_tip_back_white");
    const QSize size(m.textWidth, m.tipHeight);
    // A theme without the panel's sizes leaves no picture to round.
    if (size.isEmpty() || m_tipPanel->size().isEmpty())
        return;
    const QPixmap picture = app->loadIcon(name).pixmap(size, QIcon::Normal, QIcon::Off);

    QPixmap rounded(size);
    rounded.fill(Qt::transparent);
    {
        QPainter painter(&rounded);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), m.borderRadius, m.borderRadius);
        painter.setClipPath(clip);
        painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
    }
    QPalette palette = m_tipPanel->palette();
    palette.setBrush(
        m_tipPanel->backgroundRole(),
        QBrush(rounded.scaled(m_tipPanel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_tipPanel->setPalette(palette);
    m_tipPanel->setAutoFillBackground(true);
    m_tipPanel->show();
}

void VEzuZedorudedVerticalSolutionWidget::applyPageIcons()
{
    if (!m_pageUp || !m_pageDown)
        return;
    const QString prefix = isDarkSkin() ? QStringLiteral("dark_") : QString();
    const QSize iconSize(m_metrics.pageBtnIconSize, m_metrics.pageBtnIconSize);
    auto pageIcon = [&](const QString &base) {
        QIcon icon = loadIcon(prefix + base + QStringLiteral("_normal"));
        const struct
        {
            const char *state;
            QIcon::Mode mode;
        } extras[] = { { "_hover", QIcon::Active },
                       { "_click", QIcon::Selected },
                       { "_disable", QIcon::Disabled } };
        for (const auto &extra : extras) {
            const QIcon picture = loadIcon(prefix + base + QLatin1String(extra.state));
            icon.addPixmap(picture.pixmap(iconSize), extra.mode);
        }
        return icon;
    };
    m_pageUp->setIcon(pageIcon(QStringLiteral("page_up")));
    m_pageDown->setIcon(pageIcon(QStringLiteral("page_down")));
}

bool VEzuZedorudedVerticalSolutionWidget::event(QEvent *e)
{
    return handleHostEvent(e, m_buttonsLayout, ItemUpdates::Kept) || KCoalescedListWidget::event(e);
}

void VEzuZedorudedVerticalSolutionWidget::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(
        KDrawHelpFunc::getColorFromTheme(this, kClassName, QStringLiteral("background")));
    painter.drawRoundedRect(rect(), m_metrics.borderRadius, m_metrics.borderRadius);
    painter.end();
    KCoalescedListWidget::paintEvent(e);
}
