/*
 * Draws the hexagon from one polar formula that the vertices and their numbers share, so the two
 * differ only in their distance from the widget's centre. The selected corner is plain state:
 * changing it schedules a repaint, and painting compares it with each corner in turn.
 */
#include "features/widgets/corner_diagram.h"

#include "widgets/form_kit.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvara {

namespace {

// Room left around the hexagon for the numbers.
constexpr double kInset = 14;
constexpr double kNumberDistance = 11;

double radius(QSizeF size)
{
    // The shorter side decides, so the hexagon stays regular: at 120 by 96 the radius is 48 - 14 =
    // 34 and the numbers are centred at 34 + 11 = 45.
    return std::min(size.width(), size.height()) / 2 - kInset;
}

QPointF onCircle(int corner, QSizeF size, double distance)
{
    // Steps of 60 degrees from east. Widget y grows downwards, so rising angles run clockwise and
    // corner 1 is the lower right vertex.
    const double angle = corner * std::numbers::pi / 3;
    return QPointF(size.width() / 2 + distance * std::cos(angle), size.height() / 2 + distance * std::sin(angle));
}

} // namespace

CornerDiagram::CornerDiagram(qint64 selected, QWidget* parent) : QWidget(parent), m_selected(selected)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CornerDiagram::setSelected(qint64 selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QPointF CornerDiagram::vertex(int corner, QSizeF size)
{
    return onCircle(corner, size, radius(size));
}

QPointF CornerDiagram::numberCentre(int corner, QSizeF size)
{
    return onCircle(corner, size, radius(size) + kNumberDistance);
}

void CornerDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF area = size();
    const QColor secondary = secondaryTextColor(palette());
    const QColor accent = palette().color(QPalette::Highlight);

    QPainterPath outline;
    outline.moveTo(vertex(0, area));
    for (int corner = 1; corner < 6; ++corner)
        outline.lineTo(vertex(corner, area));
    outline.closeSubpath();
    QColor outlineColor = secondary;
    outlineColor.setAlphaF(0.6f);
    painter.setPen(QPen(outlineColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    QFont font = painter.font();
    font.setPixelSize(11);
    for (int corner = 0; corner < 6; ++corner) {
        // The corner is widened to 64 bits for this comparison, so a selected value outside 0 to 5
        // matches none.
        const bool chosen = corner == m_selected;
        const QColor color = chosen ? accent : secondary;
        const double dot = chosen ? 5 : 3;
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(vertex(corner, area), dot, dot);

        // Set for unselected corners too, because the font object is reused and the bold face
        // would carry over to the next numbers.
        font.setBold(chosen);
        painter.setFont(font);
        painter.setPen(color);
        const QPointF centre = numberCentre(corner, area);
        painter.drawText(QRectF(centre.x() - 10, centre.y() - 8, 20, 16), Qt::AlignCenter, QString::number(corner + 1));
    }
}

} // namespace kelvara
