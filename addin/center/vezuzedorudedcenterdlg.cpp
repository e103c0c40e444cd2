/*
 * Builds the frameless dialog as a stack of two pages, the web page and a waiting page. initUi
 * creates both and starts on the waiting page; the main widget, which finds this dialog through
 * its parent, switches the stack once a load succeeds. Signals of the main widget drive closing,
 * resizing and the forwarding of launches. The effective apps are only kept here, for the page's
 * script API to read.
 */
#include "center/vezuzedorudedcenterdlg.h"

#include "center/vezuzedorudedcenterdlgmainwidget.h"
#include "look/kaddinlook.h"

#include <corva/kshadowborder.h>
#include <corva/kvexastyle.h>
#include <corvalite/klitewaitingwidget.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// %1 takes "_dark" or nothing, so the dark skin shows dialogbox_close_m_16_dark.svg in the normal
// state. The pressed and hover pictures are the same for both skins.
const char kCloseButtonStyle[]
    = "QPushButton{border:none;image: url(:/icons_svg/16x16/dialogbox_close_m_16%1.svg); "
      "background:rgba(0,0,0,0);}"
      "QPushButton:pressed{border:none;image: "
      "url(:/icons_svg/16x16/dialogbox_close_m_16_click.svg);background:rgba(0,0,0,0);}"
      "QPushButton:hover{border:none;image: url(:/icons_svg/16x16/dialogbox_close_m_16_hover.svg); "
      "background:rgba(0,0,0,0);}";

} // namespace

VEzuZedorudedCenterDlg::VEzuZedorudedCenterDlg(QWidget *parent, const QJsonObject &effectiveApps,
                                               const QString &address)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_effectiveApps(effectiveApps)
{
    setWindowTitle(tr("Recommendation Center"));
    setAccessibleName(windowTitle());
    initUi(address);
}

VEzuZedorudedCenterDlg::~VEzuZedorudedCenterDlg() = default;

QJsonObject VEzuZedorudedCenterDlg::effectiveApps() const
{
    return m_effectiveApps;
}

QStackedLayout *VEzuZedorudedCenterDlg::stack() const
{
    return m_stack;
}

QWidget *VEzuZedorudedCenterDlg::titleBar() const
{
    return m_titleBar;
}

QPushButton *VEzuZedorudedCenterDlg::closeButton() const
{
    return m_closeButton;
}

VEzuZedorudedCenterDlgMainWidget *VEzuZedorudedCenterDlg::mainWidget() const
{
    return m_mainWidget;
}

QString VEzuZedorudedCenterDlg::closeButtonStyleSheet(bool dark)
{
    return QString::fromLatin1(kCloseButtonStyle).arg(dark ? QStringLiteral("_dark") : QString());
}

void VEzuZedorudedCenterDlg::initUi(const QString &address)
{
    const bool dark = KAddinLook::isDarkSkin();
    // A rule without a selector also reaches the child widgets, so this colour backs the waiting
    // page too; the close button's own sheet overrides it with a transparent background.
    setStyleSheet(QStringLiteral("background:%1;")
                      .arg(dark ? QStringLiteral("#2D2D2D") : QStringLiteral("#FFFFFF")));

    auto *shadow = new KShadowBorder(this, this, false, 20);
    shadow->setRadius(int(KVEXAStyle::dpiScaled(2)));

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);

    m_mainWidget = new VEzuZedorudedCenterDlgMainWidget(this);
    m_mainWidget->setFixedSize(KVEXAStyle::dpiScaledSize(496, 346));
    m_mainWidget->init(address, QStringLiteral("kapprecommendcenterdlg"), true, 0);

    connect(m_mainWidget, &VEzuZedorudedCenterDlgMainWidget::needClose, this,
            &VEzuZedorudedCenterDlg::onClose);
    connect(m_mainWidget, &VEzuZedorudedCenterDlgMainWidget::waittingClose, this,
            &VEzuZedorudedCenterDlg::close);
    connect(m_mainWidget, &VEzuZedorudedCenterDlgMainWidget::windowSizeChange, this,
            &VEzuZedorudedCenterDlg::onWindowSizeChange);
    connect(m_mainWidget, &VEzuZedorudedCenterDlgMainWidget::appTriggered, this,
            &VEzuZedorudedCenterDlg::appTriggered);

    // The enum values double as stack positions, here and where the main widget switches pages.
    // Inserting in enum order puts each page at the index its name stands for.
    m_stack->insertWidget(WebPage, m_mainWidget);
    m_stack->insertWidget(WaitingPage, createWaitingPage(dark));
    // A stacked layout makes the first page inserted the current one, so the waiting page has to
    // be chosen explicitly.
    m_stack->setCurrentIndex(WaitingPage);

    setFixedSize(KVEXAStyle::dpiScaledSize(496, 346));
}

// Besides returning the page, sets m_titleBar and m_closeButton, so their getters give null until
// this has run. The page is a child of the dialog, which deletes it.
QWidget *VEzuZedorudedCenterDlg::createWaitingPage(bool dark)
{
    auto *page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    m_titleBar = new QWidget(page);
    m_titleBar->setFixedHeight(int(KVEXAStyle::dpiScaled(40)));
    auto *titleLayout = new QHBoxLayout(m_titleBar);
    // Before scaling, the 26 above the button and its own height of 14 fill the bar's 40. The
    // stretch pushes the button to the right, where the other 26 keeps it off the edge.
    titleLayout->setContentsMargins(KVEXAStyle::dpiScaledMargins(0, 26, 26, 0));
    titleLayout->setSpacing(0);
    titleLayout->addStretch();
    m_closeButton = new QPushButton(m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(KVEXAStyle::dpiScaledSize(14, 14));
    m_closeButton->setStyleSheet(closeButtonStyleSheet(dark));
    m_closeButton->setToolTip(tr("Close"));
    // The button shows only a picture; without a name a screen reader reads nothing for it.
    m_closeButton->setAccessibleName(m_closeButton->toolTip());
    connect(m_closeButton, &QPushButton::clicked, this, &VEzuZedorudedCenterDlg::close);
    titleLayout->addWidget(m_closeButton);
    pageLayout->addWidget(m_titleBar);

    auto *area = new QWidget(page);
    auto *areaLayout = new QVBoxLayout(area);
    auto *waiting = new KLiteWaitingWidget(area, 16, 0, false, QString());
    areaLayout->addWidget(waiting, 0, Qt::AlignHCenter);
    pageLayout->addWidget(area);
    return page;
}

void VEzuZedorudedCenterDlg::onClose()
{
    close();
}

// The requested size is in unscaled units, so it is scaled before being compared with the screen.
// Each side is limited on its own: a scaled 2500 by 800 on an available area of 1920 by 1040
// becomes 1920 by 800. Before the native window exists, the primary screen sets the limit.
void VEzuZedorudedCenterDlg::onWindowSizeChange(const QSize &windSize)
{
    QSize size = KVEXAStyle::dpiScaledSize(windSize);
    // True when either side is zero or negative; the dialog then keeps its present size.
    if (size.isEmpty())
        return;
    // The size comes from the page: never larger than the screen can show.
    if (const QScreen *screen
        = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    // A plain resize would have no effect, because the fixed size set in initUi bounds the dialog
    // from both sides.
    setFixedSize(size);
}
