/*
 * Paints a row of text tabs and turns left presses into tabClicked signals. The bar stores just
 * the tabs, the current entry and the hovered index; painting, hit testing and rectangle lookup
 * each lay the tabs out afresh through layoutTabs, so they agree with one another. A press does
 * not change the current tab: whoever receives tabClicked has to call setCurrent. Tabs are
 * identified by their list index, which need not equal their position in the row.
 */
#include "corva/krbsubtabbar.h"

#include <corva/kcommand.h>
#include <corva/kvexastyle.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Space around a caption and between tabs, before DPI scaling.
constexpr qreal kTabPadding = 12.0;
constexpr qreal kTabSpacing = 2.0;
constexpr qreal kTabVerticalPadding = 6.0;
constexpr qreal kIndicatorHeight = 2.0;
} // namespace

KRbSubTabBar::KRbSubTabBar(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

KRbSubTabBar::~KRbSubTabBar() = default;

int KRbSubTabBar::currentIdx() const
{
    return m_currentIdx;
}

KCommand *KRbSubTabBar::currentCommand() const
{
    // Null once the command is destroyed, even if currentIdx() still holds its index, because the
    // bar keeps only a QPointer.
    return m_currentCommand.data();
}

void KRbSubTabBar::setCurrent(int listIndex, KCommand *command)
{
    m_currentIdx = listIndex;
    m_currentCommand = command;
    update();
}

void KRbSubTabBar::setTabs(const QVector<Tab> &tabs)
{
    // Equal tabs must not emit tabsChanged, since the accessible interface answers that signal by
    // deleting its children and their ids.
    if (tabs == m_tabs)
        return;
    const bool sizeChanged = tabs.size() != m_tabs.size();
    m_tabs = tabs;
    if (tabAt(mapFromGlobal(QCursor::pos())) < 0)
        m_hoverIdx = -1;
    if (sizeChanged)
        updateGeometry();
    update();
    // Sent after m_tabs is replaced, so a receiver that asks for tabs() gets the new ones.
    emit tabsChanged();
}

QVector<KRbSubTabBar::Tab> KRbSubTabBar::tabs() const
{
    return m_tabs;
}

int KRbSubTabBar::count() const
{
    return m_tabs.size();
}

int KRbSubTabBar::tabAt(const QPoint &pos) const
{
    const QVector<TabGeometry> tabs = geometry();
    for (const TabGeometry &tab : tabs) {
        // The spacing between tabs belongs to none of them, so a point there gives -1.
        if (tab.rect.contains(pos))
            return tab.listIndex;
    }
    return -1;
}

QRect KRbSubTabBar::tabRect(int listIndex) const
{
    const QVector<TabGeometry> tabs = geometry();
    for (const TabGeometry &tab : tabs) {
        if (tab.listIndex == listIndex)
            return tab.rect;
    }
    return QRect();
}

void KRbSubTabBar::clickTab(int listIndex)
{
    // A press beside the tabs arrives here as -1 and is dropped. The accessible press action also
    // comes through here, so it has the same effect as the mouse.
    const bool shown = std::any_of(m_tabs.cbegin(), m_tabs.cend(), [listIndex](const Tab &tab) {
        return tab.listIndex == listIndex;
    });
    if (shown && listIndex >= 0)
        emit tabClicked(listIndex);
}

QVector<KRbSubTabBar::TabGeometry>
KRbSubTabBar::layoutTabs(const QVector<Tab> &tabs, int currentIdx, int hoverIdx, int height,
                         int padding, int spacing,
                         const std::function<int(const QString &)> &textWidth)
{
    QVector<TabGeometry> result;
    result.reserve(tabs.size());
    // With padding 12, spacing 2 and text widths 40 and 30, the first tab starts at 2 and is 64
    // wide, the second starts at 68 and is 54 wide.
    int x = spacing;
    for (const Tab &tab : tabs) {
        // Without a measuring function, or with a negative width, the tab consists of its padding
        // alone.
        const int textW = textWidth ? qMax(0, textWidth(tab.text)) : 0;
        TabGeometry g;
        g.listIndex = tab.listIndex;
        g.text = tab.text;
        g.rect = QRect(x, 0, textW + 2 * padding, height);
        g.textRect = g.rect.adjusted(padding, 0, -padding, 0);
        // -1 stands for no current tab; the second test keeps a tab whose own index is -1 from
        // matching it.
        g.current = tab.listIndex == currentIdx && currentIdx >= 0;
        g.hovered = tab.listIndex == hoverIdx && hoverIdx >= 0;
        result.append(g);
        x += g.rect.width() + spacing;
    }
    return result;
}

QFont KRbSubTabBar::captionFont(bool current) const
{
    QFont f = font();
    f.setBold(current);
    return f;
}

QVector<KRbSubTabBar::TabGeometry> KRbSubTabBar::geometry() const
{
    // Measured in the current tab's (bold) face, so a caption never grows out of its tab.
    const QFontMetrics metrics(captionFont(true));
    return layoutTabs(m_tabs, m_currentIdx, m_hoverIdx, height(), padding(), spacing(),
                      [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

int KRbSubTabBar::padding() const
{
    return int(KVEXAStyle::dpiScaled(kTabPadding));
}

int KRbSubTabBar::spacing() const
{
    return int(KVEXAStyle::dpiScaled(kTabSpacing));
}

QSize KRbSubTabBar::sizeHint() const
{
    const QFontMetrics metrics(captionFont(true));
    // Current and hovered state do not affect the widths, and the height is worked out separately,
    // so neutral values do here.
    const QVector<TabGeometry> tabs
        = layoutTabs(m_tabs, -1, -1, 0, padding(), spacing(),
                     [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    // QRect::right() is the last column inside, hence the 1; the spacing added mirrors the one
    // before the first tab. Tabs ending at column 121 with spacing 2 give 124.
    const int width = tabs.isEmpty() ? 0 : tabs.last().rect.right() + 1 + spacing();
    const int height = metrics.height() + 2 * int(KVEXAStyle::dpiScaled(kTabVerticalPadding));
    return QSize(width, height);
}

QSize KRbSubTabBar::minimumSizeHint() const
{
    // The zero width lets a layout make the bar narrower than its captions, while the height still
    // fits a line of text.
    return QSize(0, sizeHint().height());
}

void KRbSubTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    // At least one pixel, so that truncation at a small scale cannot make the line vanish.
    const int indicator = qMax(1, int(KVEXAStyle::dpiScaled(kIndicatorHeight)));
    const QVector<TabGeometry> tabs = geometry();
    for (const TabGeometry &tab : tabs) {
        if (tab.hovered && !tab.current)
            painter.fillRect(tab.rect, pal.color(QPalette::Midlight));
        painter.setFont(captionFont(tab.current));
        painter.setPen(pal.color(tab.current ? QPalette::Highlight : QPalette::WindowText));
        painter.drawText(tab.textRect, Qt::AlignCenter | Qt::TextSingleLine, tab.text);
        if (tab.current) {
            // QRect::bottom() is the last row inside: at height 30 with a 2 pixel indicator, the
            // line covers rows 28 and 29.
            const QRect bar(tab.textRect.left(), tab.rect.bottom() - indicator + 1,
                            tab.textRect.width(), indicator);
            painter.fillRect(bar, pal.color(QPalette::Highlight));
        }
    }
}

void KRbSubTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    clickTab(tabAt(event->pos()));
    // Accepted even when no tab was hit, so a left press on the bar does not go on to the parent.
    event->accept();
}

void KRbSubTabBar::mouseMoveEvent(QMouseEvent *event)
{
    const int index = tabAt(event->pos());
    if (index != m_hoverIdx) {
        m_hoverIdx = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void KRbSubTabBar::leaveEvent(QEvent *event)
{
    // No move event follows once the mouse is outside, so the highlight has to be cleared here.
    if (m_hoverIdx != -1) {
        m_hoverIdx = -1;
        update();
    }
    QWidget::leaveEvent(event);
}
