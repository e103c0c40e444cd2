#pragma once

#include <corva/corva_global.h>

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class KCommand;

// The row of tab captions of the header bar. It shows one tab per entry of setTabs (the
// visible tab commands, each with its index in the tab list) and reports clicks with
// tabClicked(listIndex); the header bar decides what becomes current. Screen readers see it
// through KRbSubTabBarAccessible: one page tab per shown tab, by its position in tabs().
class CORVA_EXPORT KRbSubTabBar : public QWidget
{
    Q_OBJECT
public:
    struct Tab
    {
        int listIndex = -1;
        QString text;

        bool operator==(const Tab &other) const
        {
            return listIndex == other.listIndex && text == other.text;
        }
        bool operator!=(const Tab &other) const { return !(*this == other); }
    };
    struct TabGeometry
    {
        int listIndex = -1;
        QString text;
        QRect rect;
        QRect textRect;
        bool current = false;
        bool hovered = false;
    };

    explicit KRbSubTabBar(QWidget *parent = nullptr);
    ~KRbSubTabBar() override;

    // The current index in the tab list (-1 for none) and the tab command there.
    int currentIdx() const;
    KCommand *currentCommand() const;
    void setCurrent(int listIndex, KCommand *command);

    // Emits tabsChanged() when the tabs differ from the shown ones.
    void setTabs(const QVector<Tab> &tabs);
    QVector<Tab> tabs() const;
    int count() const;
    // The tab list index of the tab under pos, or -1.
    int tabAt(const QPoint &pos) const;
    // The rectangle of the tab of a list index; empty when it has no tab.
    QRect tabRect(int listIndex) const;
    // What a click on the tab of a list index does: tabClicked(listIndex) when such a tab shows.
    void clickTab(int listIndex);

    // The tabs laid out from the left within height, with horizontal padding, spacing and the
    // text widths measured by textWidth.
    static QVector<TabGeometry> layoutTabs(const QVector<Tab> &tabs, int currentIdx, int hoverIdx,
                                           int height, int padding, int spacing,
                                           const std::function<int(const QString &)> &textWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tabClicked(int listIndex);
    void tabsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QVector<TabGeometry> geometry() const;
    QFont captionFont(bool current) const;
    int padding() const;
    int spacing() const;

    QVector<Tab> m_tabs;
    int m_currentIdx = -1;
    QPointer<KCommand> m_currentCommand;
    int m_hoverIdx = -1;
};
