/*
 * Shows a ring of dots whose brightness travels round while the widget is visible, with an
 * optional line of text below. Showing the widget starts a timer, each tick advances m_frame and
 * requests a repaint, and paintEvent() asks dotsForFrame() for the positions and opacities of that
 * frame. sizeHint() and paintEvent() share ringEdge() and the same scaled gap of 6, which must
 * stay equal or the text no longer fits the hinted size.
 */
#include "corvalite/klitewaitingwidget.h"

#include <corvalite/kdpi.h>
#include <corvalite/kthemestore.h>

#include <QPainter>
#include <QTimerEvent>
#include <QtMath>

namespace {
const QString kClassName = QStringLiteral("KLiteWaitingWidget");
}

KLiteWaitingWidget::KLiteWaitingWidget(QWidget *parent, int sizeType, int backgroundType,
                                       bool showText, const QString &text)
    : QWidget(parent)
    , m_sizeType(sizeType > 0 ? sizeType : 16)
    , m_backgroundType(backgroundType)
    , m_showText(showText)
    , m_text(text)
{
    setAttribute(Qt::WA_TranslucentBackground, backgroundType == 0);
}

QString KLiteWaitingWidget::text() const
{
    return m_text;
}

void KLiteWaitingWidget::setText(const QString &text)
{
    m_text = text;
    // The size hint depends on the text, so layouts must be told as well as the painter.
    updateGeometry();
    update();
}

bool KLiteWaitingWidget::isSpinning() const
{
    return m_timer.isActive();
}

int KLiteWaitingWidget::frame() const
{
    return m_frame;
}

int KLiteWaitingWidget::ringEdge() const
{
    return qMax(1, int(dpi::scaled(m_sizeType)));
}

QSize KLiteWaitingWidget::sizeHint() const
{
    const int edge = ringEdge();
    if (!m_showText || m_text.isEmpty())
        return QSize(edge, edge);
    const QFontMetrics metrics(font());
    return QSize(qMax(edge, metrics.horizontalAdvance(m_text)),
                 edge + int(dpi::scaled(6)) + metrics.height());
}

// The ring is inset by half a dot so that dots touch the square's edge without crossing it. With
// an edge of 50, dots are 10 wide on a radius of 20, and dot 0, turned to the top by the
// quarter-circle offset, fills the rectangle from (20, 0) to (30, 10).
QVector<KLiteWaitingWidget::Dot> KLiteWaitingWidget::dotsForFrame(int frame, qreal edge)
{
    QVector<Dot> dots;
    const qreal dotEdge = edge / 5;
    const qreal radius = (edge - dotEdge) / 2;
    const QPointF centre(edge / 2, edge / 2);
    for (int i = 0; i < kDotCount; ++i) {
        const qreal angle = 2 * M_PI * i / kDotCount - M_PI / 2;
        const QPointF at = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        // Counts how many frames ago dot i was the leading one. The second modulo is needed
        // because C++ keeps the sign: frame 0 with dot 1 gives -1, which becomes kDotCount - 1.
        // Age 0 is drawn at opacity 1.0 and the oldest dot at 0.2.
        const int age = ((frame - i) % kDotCount + kDotCount) % kDotCount;
        dots.append({ QRectF(at.x() - dotEdge / 2, at.y() - dotEdge / 2, dotEdge, dotEdge),
                      1.0 - 0.8 * age / (kDotCount - 1) });
    }
    return dots;
}

void KLiteWaitingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    KThemeStore *store = KThemeStore::instance();
    if (m_backgroundType == 1) {
        bool ok = false;
        const QColor background = store->color(kClassName, QStringLiteral("background"), {}, &ok);
        if (ok)
            painter.fillRect(rect(), background);
    }
    const QColor dotColor
        = store->color(kClassName, QStringLiteral("dot"), QColor(0x1E, 0x7B, 0xF5));
    const int edge = ringEdge();
    painter.translate(QPoint((width() - edge) / 2, 0));
    painter.setPen(Qt::NoPen);
    for (const Dot &dot : dotsForFrame(m_frame, edge)) {
        painter.setOpacity(dot.opacity);
        painter.setBrush(dotColor);
        painter.drawEllipse(dot.rect);
    }
    // The text rectangle is in widget coordinates, so the shift that centred the ring and the last
    // dot's opacity must be undone first.
    painter.resetTransform();
    painter.setOpacity(1);
    if (m_showText && !m_text.isEmpty()) {
        painter.setPen(store->color(kClassName, QStringLiteral("text"),
                                    palette().color(QPalette::WindowText)));
        painter.drawText(QRect(0, edge + int(dpi::scaled(6)), width(), height()),
                         Qt::AlignHCenter | Qt::AlignTop, m_text);
    }
}

void KLiteWaitingWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // One frame lasts 80 ms, so a full turn takes kDotCount times that. A hidden widget has no
    // running timer, and m_frame keeps its value, so the ring resumes where it stopped.
    m_timer.start(80, this);
}

void KLiteWaitingWidget::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void KLiteWaitingWidget::timerEvent(QTimerEvent *event)
{
    // Timers other than the animation's belong to the base class and must not advance the ring.
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_frame = (m_frame + 1) % kDotCount;
    update();
}
