#pragma once

#include <QPushButton>
#include <QRect>

// The "Use Now" button of the rich tooltip: a push button as wide as its label needs in its
// font, and never narrower than the theme's width.
class KUseNowButton : public QPushButton
{
    Q_OBJECT
    // False when the label is wider or taller than the room inside the border.
    Q_PROPERTY(bool textFits READ textFits)
    // The button draws no icon: always a null rectangle.
    Q_PROPERTY(QRect iconRect READ iconRect)
public:
    explicit KUseNowButton(QWidget *parent = nullptr);

    static QString label();
    // The inner width (inside the border) a button showing text in font needs, at least
    // minimumWidth.
    static int innerWidthFor(const QFont &font, const QString &text, int minimumWidth);

    void setBorderWidth(int width);
    bool textFits() const;
    QRect iconRect() const;

private:
    int m_borderWidth = 0;
};
