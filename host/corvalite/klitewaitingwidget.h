#pragma once

#include <corvalite/corvalite_global.h>

#include <QBasicTimer>
#include <QColor>
#include <QRectF>
#include <QVector>
#include <QWidget>

// The host's waiting animation: a ring of dots turning while the widget is visible, with an
// optional caption below. sizeType is the ring's edge in unscaled pixels (16, 24, 32, ...);
// backgroundType 0 draws on a transparent background, 1 on the theme colour
// "KLiteWaitingWidget"/"background".
class CORVALITE_EXPORT KLiteWaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteWaitingWidget(QWidget *parent = nullptr, int sizeType = 16,
                                int backgroundType = 0, bool showText = false,
                                const QString &text = QString());

    QString text() const;
    void setText(const QString &text);
    bool isSpinning() const;
    int frame() const;

    QSize sizeHint() const override;

    struct Dot
    {
        QRectF rect;
        qreal opacity;
    };
    // The dots of a frame inside a ring of the given edge: the leading dot opaque, the trail
    // fading.
    static QVector<Dot> dotsForFrame(int frame, qreal edge);
    static constexpr int kDotCount = 8;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int ringEdge() const;

    int m_sizeType;
    int m_backgroundType;
    bool m_showText;
    QString m_text;
    int m_frame = 0;
    QBasicTimer m_timer;
};
