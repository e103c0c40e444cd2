#pragma once

#include <corva/corva_global.h>

#include <QRect>
#include <QSize>
#include <QVector>

// Where the ribbon row puts its widgets and its scroll buttons. Every widget gets its full width
// (the row never squeezes one); when they do not fit, a scroll button takes each end and the
// part between them shows the row from an offset. Rectangles of items are in row coordinates
// (offset 0), the others in the content's.
class CORVA_EXPORT KRbRowGeometry
{
public:
    static KRbRowGeometry compute(const QVector<int> &widths, const QSize &area, int margin,
                                  int spacing, int buttonWidth);

    bool overflows() const;
    int contentWidth() const;
    QRect viewport() const;
    QRect backButton() const;
    QRect forwardButton() const;
    QVector<QRect> items() const;
    int maximumOffset() const;
    int clampedOffset(int offset) const;
    // The smallest move from offset that shows the row rectangle whole (its left edge when it
    // is wider than the viewport).
    int offsetShowing(const QRect &rowRect, int offset) const;
    // One item further: the first item cut at the viewport's right edge comes whole into view,
    // or, going back, the last one cut at its left edge.
    int nextOffset(int offset) const;
    int previousOffset(int offset) const;

private:
    QVector<QRect> m_items;
    QRect m_viewport;
    QRect m_back;
    QRect m_forward;
    int m_contentWidth = 0;
};
