#pragma once

#include "groups/krecentlygroupmetrics.h"

#include <QColor>
#include <QString>

class QWidget;

// The looks the skin gives a recently-used group besides its sizes: the style sheets of the
// separator, the apps frame and the more strip, and the painted background and its border.
// They follow the current skin, so the group asks again on a skin change.
class KRecentlyGroupSkin
{
public:
    KRecentlyGroupSkin(const QWidget *themeWidget, const KRecentlyGroupMetrics &metrics);

    QString separatorStyleSheet() const;
    QString appsFrameStyleSheet() const;
    QString moreStripStyleSheet() const;
    QColor background() const;
    QColor border() const;

private:
    QColor themeColor(const QString &key) const;

    const QWidget *m_themeWidget;
    KRecentlyGroupMetrics m_metrics;
};
