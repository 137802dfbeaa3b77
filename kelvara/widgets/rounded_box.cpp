/*
 * Fills the widget's whole rectangle with one borderless, antialiased rounded shape; Qt paints the
 * children afterwards, so they appear on top.
 */
#include "widgets/rounded_box.h"

#include <QPainter>

namespace kelvara {

RoundedBox::RoundedBox(QColor fill, qreal radius, QWidget* parent) : QWidget(parent), m_fill(fill), m_radius(radius) {}

void RoundedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace kelvara
