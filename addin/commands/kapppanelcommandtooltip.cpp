#include "commands/kapppanelcommandtooltip.h"

#include "commands/kappbuttonaccessible.h"
#include "commands/kappbuttontexts.h"
#include "commands/kapppanelcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commands/ktooltipmetrics.h"
#include "commands/ktooltipreports.h"
#include "commands/ktooltiptitlelabel.h"
#include "commands/kusenowbutton.h"
#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kshadowborder.h>
#include <corva/ktoolbutton.h>

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kClassName = KToolTipMetrics::themeClass();

QString styleSheetColor(const QWidget *widget, const char *key)
{
    return KAddinLook::styleSheetColor(
        KDrawHelpFunc::getColorFromTheme(widget, kClassName, QLatin1String(key)), KAddinLook::Rgba);
}

// Clears itself however the window is deleted, so the next showToolTip() sees null and makes a new
// one.
QPointer<KAppPanelCommandToolTip> g_toolTip;

// The window's code lives in this module: a window left behind when the module is unloaded
// would be destroyed through code that is gone. Without an application object it can no
// longer be deleted safely and is left alone.
struct ToolTipReaper
{
    ToolTipReaper() = default;
    ToolTipReaper(const ToolTipReaper &) = delete;
    ToolTipReaper &operator=(const ToolTipReaper &) = delete;
    ~ToolTipReaper()
    {
        if (QCoreApplication::instance())
            KAppPanelCommandToolTip::destroyToolTip();
    }
};

// Defined after g_toolTip and therefore destroyed before it, so the reaper still finds a live
// pointer.
const ToolTipReaper g_reaper;

} // namespace

KAppPanelCommandToolTip::KAppPanelCommandToolTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    KAppButtonAccessible::ensureFactoryInstalled();
    setAttribute(Qt::WA_TranslucentBackground);
    m_metrics = KToolTipMetrics::fromTheme(this);

    auto *shadow = new KShadowBorder(this, nullptr, true, m_metrics.borderGraphicsEffect);
    shadow->setRadius(m_metrics.borderRadius);
    shadow->setBorderThickness(m_metrics.borderGraphicsEffect);

    m_titleLabel = new KToolTipTitleLabel(this);
    m_useNowButton = new KUseNowButton(this);
    m_useNowButton->setBorderWidth(m_metrics.useNowBtnBorderWidth);
    m_useNowButton->setFixedSize(KToolTipGeometry::of(m_metrics).useNowRect.size());
    applyUseNowStyle();
    if (KApplication *app = KApplication::instance()) {
        if (KAppSkin *skin = app->skin())
            connect(skin, &KAppSkin::skinChanged, this, &KAppPanelCommandToolTip::applyUseNowStyle);
    }
    // Made before any command's trigger is connected, so a click hides the tooltip and reports
    // before the app starts.
    connect(m_useNowButton, &QPushButton::clicked, this,
            &KAppPanelCommandToolTip::onUseNowBtnClicked);

    m_tipWidget = new KAppPanelTipStackedWidget(this);
    connect(m_tipWidget, &KAppPanelTipStackedWidget::widgetClicked, this,
            &KAppPanelCommandToolTip::onTipPicClicked);

    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this,
                &KAppPanelCommandToolTip::destroyToolTip);
    }
    applyGeometry();
}

KAppPanelCommandToolTip::~KAppPanelCommandToolTip() = default;

KAppPanelCommandToolTip *KAppPanelCommandToolTip::instance()
{
    return g_toolTip.data();
}

void KAppPanelCommandToolTip::destroyToolTip()
{
    // Deleting null does nothing and the pointer clears itself, so repeated calls are harmless.
    delete g_toolTip.data();
}

void KAppPanelCommandToolTip::showToolTip(const QString &title, const QString &picName,
                                          const QString &hoverTipLink, int duration, int picWidth,
                                          int picHeight, const QPoint &anchor, int delay,
                                          KCommand *command, KToolButton *button)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (!g_toolTip)
        g_toolTip = new KAppPanelCommandToolTip;
    KAppPanelCommandToolTip *tip = g_toolTip.data();

    tip->m_title = title;
    tip->m_anchor = anchor;
    tip->m_delay = qMax(0, delay);
    tip->m_overButton = true;
    tip->m_metrics = KToolTipMetrics::withPictureSize(tip->m_metrics, picWidth, picHeight);
    tip->serve(command, button);
    tip->m_titleLabel->setText(title);

    const QString name
        = title.trimmed().isEmpty() && command ? KAppButtonTexts::accessibleName(command) : title;
    if (tip->accessibleName() != name)
        tip->setAccessibleName(name);
    const QString description = command ? command->detail() : QString();
    if (tip->accessibleDescription() != description)
        tip->setAccessibleDescription(description);

    tip->m_tipWidget->setTipInfo(picName, hoverTipLink, duration);
    tip->applyGeometry();
    tip->m_tipWidget->refreshTip();
    tip->update();
    tip->scheduleTimeout();
}

void KAppPanelCommandToolTip::hideToolTipLater()
{
    KAppPanelCommandToolTip *tip = g_toolTip.data();
    if (!tip)
        return;
    // Leaves m_delay for the pointer to cross into the tooltip, whose enterEvent() sets
    // m_overToolTip before the timer decides.
    tip->m_overButton = false;
    tip->scheduleTimeout();
}

bool KAppPanelCommandToolTip::hideToolTipFor(const KCommand *cmd)
{
    KAppPanelCommandToolTip *tip = g_toolTip.data();
    if (!tip || !cmd || tip->m_command != cmd)
        return false;
    // Both flags are cleared so that a timer still pending from showToolTip() hides the window
    // instead of bringing it back.
    tip->m_overButton = false;
    tip->m_overToolTip = false;
    tip->hide();
    return true;
}

bool KAppPanelCommandToolTip::useNowFor(const KCommand *cmd)
{
    KAppPanelCommandToolTip *tip = g_toolTip.data();
    // Unlike hideToolTipFor(), this needs a visible window: during the delay before the first show
    // it returns false.
    if (!tip || !cmd || tip->m_command != cmd || !tip->isVisible())
        return false;
    // One click runs both connections: onUseNowBtnClicked() hides and reports, then the command is
    // triggered.
    tip->m_useNowButton->click();
    return true;
}

void KAppPanelCommandToolTip::scheduleTimeout()
{
    // Every show and leave has its own timer; each one reads the flags as they are when it
    // fires, so the last state wins. They are the window's children rather than single-shot
    // timers, which outlive their receiver: none may be left pending when the module unloads.
    // Precise, since the tooltip must not decide before the delay is over.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &KAppPanelCommandToolTip::onDelayTooltipTimeout);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(m_delay);
}

void KAppPanelCommandToolTip::serve(KCommand *command, KToolButton *button)
{
    disconnect(m_destroyedConnection);
    disconnect(m_buttonConnection);
    m_command = command;
    m_button = button;
    m_followsButton = button != nullptr;
    if (command) {
        m_destroyedConnection
            = connect(command, &QObject::destroyed, this, &KAppPanelCommandToolTip::onCmdDestroyed);
    }
    if (button) {
        m_buttonConnection
            = connect(button, &QObject::destroyed, this, &KAppPanelCommandToolTip::onButtonGone);
    }
}

bool KAppPanelCommandToolTip::buttonStillServed() const
{
    // A rebuild of the tab takes the button away or gives it another command; a command it
    // released lives on until the event loop deletes it.
    return !m_followsButton || (m_button && m_button->command() == m_command);
}

bool KAppPanelCommandToolTip::servesLiveCommand() const
{
    return m_command && buttonStillServed() && (!m_button || m_button->isVisible());
}

void KAppPanelCommandToolTip::applyUseNowStyle()
{
    // The radius and border width fill %1 and %2, then the three colours fill %3 to %5; %3 serves
    // both border and text. After a skin change the colours are read again, while the sizes stay
    // those in m_metrics.
    m_useNowButton->setStyleSheet(
        QStringLiteral("QPushButton{border-radius: %1px; border: %2px solid %3; color: %3;} "
                       "QPushButton:hover{background-color: %4} "
                       "QPushButton:pressed{background-color: %5}")
            .arg(m_metrics.useNowBtnBorderRadius)
            .arg(m_metrics.useNowBtnBorderWidth)
            .arg(styleSheetColor(this, "useNowBtnColor"),
                 styleSheetColor(this, "useNowBtnHoverColor"),
                 styleSheetColor(this, "useNowBtnPressedColor")));
}

void KAppPanelCommandToolTip::applyGeometry()
{
    const KToolTipGeometry g = KToolTipGeometry::of(m_metrics);
    setFixedSize(g.size);
    m_useNowButton->setFixedSize(g.useNowRect.size());
    m_useNowButton->move(g.useNowRect.topLeft());
    m_titleLabel->setGeometry(g.titleRect);
    m_tipWidget->setGeometry(g.tipRect);
    m_tipWidget->show();
}

QString KAppPanelCommandToolTip::title() const
{
    return m_title;
}

QString KAppPanelCommandToolTip::commandId() const
{
    return m_command ? m_command->property("id").toString() : QString();
}

QString KAppPanelCommandToolTip::pictureState() const
{
    return m_tipWidget ? m_tipWidget->pictureState() : QString();
}

KCommand *KAppPanelCommandToolTip::command() const
{
    return m_command.data();
}

KToolTipMetrics KAppPanelCommandToolTip::metrics() const
{
    return m_metrics;
}

QPushButton *KAppPanelCommandToolTip::useNowButton() const
{
    return m_useNowButton;
}

KToolTipTitleLabel *KAppPanelCommandToolTip::titleLabel() const
{
    return m_titleLabel;
}

KAppPanelTipStackedWidget *KAppPanelCommandToolTip::tipWidget() const
{
    return m_tipWidget;
}

void KAppPanelCommandToolTip::onUseNowBtnClicked()
{
    hide();
    if (!servesLiveCommand())
        return;
    // Reported before the app starts, which may rebuild the tab and take the command.
    const QPointer<KCommand> command = m_command;
    tooltipreports::useNowClicked(command, QStringLiteral("btn"));
    if (command)
        command->trigger();
}

void KAppPanelCommandToolTip::onTipPicClicked(bool funcSrc)
{
    hide();
    if (!funcSrc) {
        if (m_command)
            tooltipreports::learningTipClicked(m_command);
        return;
    }
    if (!servesLiveCommand())
        return;
    m_command->trigger();
    // The trigger may have rebuilt the tab and taken the command with it.
    if (m_command)
        tooltipreports::useNowClicked(m_command, QStringLiteral("pic"));
}

void KAppPanelCommandToolTip::onDelayTooltipTimeout()
{
    if (!buttonStillServed()) {
        hide();
        return;
    }
    if (!m_overButton) {
        if (!m_overToolTip)
            hide();
        return;
    }
    const int spacing = KAddinLook::themeMetric(this, kClassName, "toolTipSpacing");
    const QPoint target(m_anchor.x(), m_anchor.y() + spacing);
    const bool appears = !isVisible() || pos() != target;
    if (pos() != target)
        hide();
    move(target);
    show();
    // Qt announces no tooltip window; a tooltip that is already up is not announced again.
    if (appears) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    if (m_command)
        tooltipreports::toolTipShown(m_command);
}

void KAppPanelCommandToolTip::onCmdDestroyed()
{
    m_command = nullptr;
    hide();
}

void KAppPanelCommandToolTip::onButtonGone()
{
    m_button = nullptr;
    hide();
}

void KAppPanelCommandToolTip::enterEvent(KEnterEvent *e)
{
    QWidget::enterEvent(e);
    m_overToolTip = true;
    onDelayTooltipTimeout();
}

void KAppPanelCommandToolTip::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    m_overToolTip = false;
    // Decides at once, without a timer: the tooltip hides now unless m_overButton is still set.
    onDelayTooltipTimeout();
}

void KAppPanelCommandToolTip::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(KDrawHelpFunc::getColorFromTheme(this, kClassName, QStringLiteral("bgColor")));
    painter.setPen(Qt::transparent);
    painter.drawRoundedRect(rect(), m_metrics.borderRadius, m_metrics.borderRadius);
}
