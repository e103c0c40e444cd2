/*
 * Works out from plain numbers where the row's items and scroll buttons go, then answers scrolling
 * questions about the result. compute fills in the rectangles once; the scroll offset is not kept
 * here, so callers pass it in and the offset methods clamp it before use. To place an item in the
 * viewport, subtract the offset from its row position.
 */
#include <corva/krbrowgeometry.h>

#include <QtGlobal>

KRbRowGeometry KRbRowGeometry::compute(const QVector<int> &widths, const QSize &area, int margin,
                                       int spacing, int buttonWidth)
{
    KRbRowGeometry geometry;
    const int height = qMax(0, area.height() - 2 * margin);
    int x = margin;
    for (int i = 0; i < widths.size(); ++i) {
        if (i > 0)
            x += spacing;
        const int width = qMax(0, widths.at(i));
        geometry.m_items.append(QRect(x, margin, width, height));
        x += width;
    }
    // With margin 4, spacing 2 and widths 100 and 60, the items start at 4 and 106 and the content
    // is 170 wide.
    geometry.m_contentWidth = x + margin;
    // An area no wider than the two buttons would leave no viewport between them, so it gets none:
    // the row is cut and cannot scroll.
    if (geometry.m_contentWidth <= area.width() || area.width() <= 2 * buttonWidth) {
        geometry.m_viewport = QRect(QPoint(0, 0), area);
        return geometry;
    }
    geometry.m_back = QRect(0, 0, buttonWidth, area.height());
    geometry.m_forward = QRect(area.width() - buttonWidth, 0, buttonWidth, area.height());
    geometry.m_viewport = QRect(buttonWidth, 0, area.width() - 2 * buttonWidth, area.height());
    return geometry;
}

bool KRbRowGeometry::overflows() const
{
    // compute sets this rectangle only for a scrolling row, so its validity serves as the flag;
    // that takes a positive button width and area height.
    return m_back.isValid();
}

int KRbRowGeometry::contentWidth() const
{
    return m_contentWidth;
}

QRect KRbRowGeometry::viewport() const
{
    return m_viewport;
}

QRect KRbRowGeometry::backButton() const
{
    return m_back;
}

QRect KRbRowGeometry::forwardButton() const
{
    return m_forward;
}

QVector<QRect> KRbRowGeometry::items() const
{
    return m_items;
}

int KRbRowGeometry::maximumOffset() const
{
    // Content of 170 in an area of 100 with buttons of 16 leaves a viewport of 68 and a maximum of
    // 102.
    return overflows() ? qMax(0, m_contentWidth - m_viewport.width()) : 0;
}

int KRbRowGeometry::clampedOffset(int offset) const
{
    return qBound(0, offset, maximumOffset());
}

int KRbRowGeometry::offsetShowing(const QRect &rowRect, int offset) const
{
    offset = clampedOffset(offset);
    const int width = m_viewport.width();
    if (rowRect.left() < offset || rowRect.width() > width)
        return clampedOffset(rowRect.left());
    // Uses left plus width because QRect::right() is one less than the true edge.
    if (rowRect.left() + rowRect.width() > offset + width)
        return clampedOffset(rowRect.left() + rowRect.width() - width);
    return offset;
}

int KRbRowGeometry::nextOffset(int offset) const
{
    offset = clampedOffset(offset);
    const int right = offset + m_viewport.width();
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect &item = m_items.at(i);
        if (item.left() + item.width() <= right)
            continue;
        // The last item takes the row's end margin with it.
        if (i == m_items.size() - 1)
            return maximumOffset();
        // An item wider than the viewport may already start at the offset; the minimum step of 1
        // keeps the row moving then.
        return clampedOffset(qMax(offset + 1, offsetShowing(item, offset)));
    }
    return maximumOffset();
}

int KRbRowGeometry::previousOffset(int offset) const
{
    offset = clampedOffset(offset);
    for (int i = m_items.size() - 1; i >= 0; --i) {
        if (m_items.at(i).left() >= offset)
            continue;
        // Going to 0 rather than to the first item's left edge brings the start margin back into
        // view.
        if (i == 0)
            return 0;
        return clampedOffset(qMin(offset - 1, m_items.at(i).left()));
    }
    return 0;
}
