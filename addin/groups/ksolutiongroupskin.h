#pragma once

#include "groups/ksolutiongroupmetrics.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QSize;
class QWidget;

// The looks the skin gives a solution group besides its sizes: the tip panel's rounded
// picture, the page buttons' icons, the colours of its style sheets, the name's font and the
// painted background. They follow the current skin, so the group asks again on a skin change.
class KSolutionGroupSkin
{
public:
    KSolutionGroupSkin(const QWidget *themeWidget, const KSolutionGroupMetrics &metrics);

    QFont nameFont() const;
    QColor background() const;
    QString appsFrameStyleSheet() const;
    QString nameLabelStyleSheet() const;
    // The tip picture rounded at the corners and scaled to panelSize; null without the
    // application's skin, or when the theme leaves the panel without a size.
    QPixmap tipBackground(const QSize &panelSize) const;
    QIcon pageUpIcon() const;
    QIcon pageDownIcon() const;

private:
    QColor themeColor(const QString &key) const;
    QIcon pageIcon(const QString &base) const;

    const QWidget *m_themeWidget;
    KSolutionGroupMetrics m_metrics;
};
