#include "commands/kapppaneltipstackedwidget.h"

#include <QMouseEvent>

KAppPanelTipStackedWidget::KAppPanelTipStackedWidget(QWidget *parent)
    : QWidget(parent)
{ }

KAppPanelTipStackedWidget::~KAppPanelTipStackedWidget() = default;

void KAppPanelTipStackedWidget::setTipInfo(const QString &picName, const QString &link,
                                           int duration)
{
    m_picName = picName;
    m_link = link;
    m_duration = duration;
}

void KAppPanelTipStackedWidget::refreshTip() { }

QString KAppPanelTipStackedWidget::pictureState() const
{
    if (!m_link.isEmpty())
        return QStringLiteral("video");
    return QStringLiteral("placeholder");
}

void KAppPanelTipStackedWidget::onLearningTipBtnClicked() { }

void KAppPanelTipStackedWidget::onLoadIconFinished(QString iconName)
{
    if (iconName == m_picName)
        refreshTip();
}

void KAppPanelTipStackedWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit widgetClicked(m_link.isEmpty());
    if (!m_link.isEmpty())
        onLearningTipBtnClicked();
}

void KAppPanelTipStackedWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
}

void KAppPanelTipStackedWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
}
