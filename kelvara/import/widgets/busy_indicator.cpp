/*
 * Draws a ring of eight spokes that seems to turn while the widget is visible. Showing it starts
 * the timer and hiding it stops it; each 100 ms tick moves m_step on by one and asks for a
 * repaint, a full turn in 0.8 s.
 */
#include "import/widgets/busy_indicator.h"

#include <QPainter>

#include <chrono>

namespace kelvara {

namespace {

constexpr int kSpokes = 8;

} // namespace

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(side, side);
    m_timer.setInterval(std::chrono::milliseconds(100));
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // The inset of 1 leaves room for the round cap, which reaches 0.9 past the line's end.
    const qreal outer = side / 2.0 - 1;
    const QColor base = palette().color(QPalette::WindowText);
    QPen pen(base);
    pen.setWidthF(1.8);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The current spoke is darkest; the ones behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor color = base;
        // Age 0 gives opacity 1.0 and age 7 gives 0.2: at step 2, spoke 1 has age 1 and about
        // 0.89, spoke 3 has age 7.
        color.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        painter.drawLine(QPointF(0, -outer * 0.45), QPointF(0, -outer));
        painter.restore();
    }
}

} // namespace kelvara
