#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// The title line of the rich tooltip: the title on one line in the tooltip's title font,
// elided at the right when it is longer than the line; the whole title is the tooltip's
// accessible name. What it draws is decided by layout(); paintEvent only draws that.
class KToolTipTitleLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
    // False when the drawn line does not fit the label (an eliding title always does in width).
    Q_PROPERTY(bool textFits READ textFits)
    // The title draws no icon: always a null rectangle.
    Q_PROPERTY(QRect iconRect READ iconRect)
public:
    struct Layout
    {
        QString drawnText;
        QRect textRect;
        bool elided = false;
        bool fits = true;
    };

    explicit KToolTipTitleLabel(QWidget *parent = nullptr);

    static QFont titleFont();
    static Layout layoutFor(const QString &text, const QFont &font, const QRect &box);

    QString text() const;
    void setText(const QString &text);
    Layout layout() const;
    bool textFits() const;
    QRect iconRect() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_text;
};
