/*
 * Draws a cluster of seven hexes with a few stars and turns it while the widget is visible. The
 * animation writes the angle to m_rotation and requests a repaint; paintEvent rotates the painter
 * and calls paintStarSystemHexes, which knows nothing of the rotation. Showing and hiding the
 * widget start and stop the animation.
 */
#include "app/rotating_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <array>
#include <cmath>

namespace kelvara {

namespace {

// The first corner lies at 0°, straight to the right, and the others follow every 60°, which puts
// flat edges at the top and bottom.
QPainterPath flatTopHex(QPointF centre, double radius)
{
    QPainterPath path;
    for (int corner = 0; corner < 6; ++corner) {
        const double angle = M_PI / 3 * corner;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (corner == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Leaves the painter with no pen and a changed brush; the caller restores them.
void paintStar(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    QRadialGradient glow(centre, radius * 2.2);
    QColor halo = colour;
    halo.setAlpha(110);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 2.2, radius * 2.2);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

void paintStarSystemHexes(QPainter& painter, const QRectF& area)
{
    // A flat-topped hex with its six neighbours. Their farthest corners lie 2.65 hex radii from
    // the centre, so the drawing stays inside the area at any angle of rotation.
    const double side = std::min(area.width(), area.height());
    // For a side of 100 the radius is about 18.5, so the farthest corners lie about 49 from the
    // centre, within the half side of 50 and with a little room for the outline.
    const double radius = side / (2 * 2.7);
    const QPointF centre = area.center();
    // These steps put all six neighbours √3 radii from the centre, since 1.5² + (√3/2)² = 3, so
    // the hexes meet edge to edge.
    const double columnStep = radius * 1.5;
    const double rowStep = radius * std::sqrt(3.0);

    // The centre comes first, then the neighbours clockwise from the top; the shading and the
    // stars below rely on these indices.
    const std::array<QPointF, 7> centres = {
        centre,
        centre + QPointF(0, -rowStep),
        centre + QPointF(columnStep, -rowStep / 2),
        centre + QPointF(columnStep, rowStep / 2),
        centre + QPointF(0, rowStep),
        centre + QPointF(-columnStep, rowStep / 2),
        centre + QPointF(-columnStep, -rowStep / 2),
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor space(18, 28, 58);
    const QColor grid(112, 160, 230);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        painter.setBrush(i == 0 ? space.lighter(135) : space);
        painter.setPen(QPen(grid, std::max(1.0, radius * 0.07)));
        // Slightly under full size, so that a thin gap separates neighbouring hexes.
        painter.drawPath(flatTopHex(centres[i], radius * 0.97));
    }

    // The central system: a star with one orbit and its world; a few neighbours hold stars of
    // their own.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(grid.lighter(120), std::max(1.0, radius * 0.03), Qt::DashLine));
    painter.drawEllipse(centre, radius * 0.55, radius * 0.55);
    paintStar(painter, centre, radius * 0.18, QColor(255, 214, 102));
    // The offset equals the orbit's radius, which sets the world on the dashed line.
    paintStar(painter, centre + QPointF(radius * 0.55, 0), radius * 0.07, QColor(120, 200, 255));
    paintStar(painter, centres[1], radius * 0.12, QColor(255, 160, 90));
    paintStar(painter, centres[3], radius * 0.1, QColor(235, 240, 255));
    paintStar(painter, centres[5], radius * 0.14, QColor(255, 120, 100));
    painter.restore();
}

RotatingIcon::RotatingIcon(double speed, QWidget* parent)
    : QWidget(parent), m_speed(speed), m_turn(new QVariantAnimation(this))
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    // The animation counts in milliseconds: a speed of 2.5 gives 2500. A turn ends at 360°, which
    // looks the same as 0°, so the loop shows no jump.
    m_turn->setDuration(int(std::lround(speed * 1000)));
    m_turn->setEasingCurve(QEasingCurve::Linear);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_rotation = value.toDouble();
        update();
    });
}

bool RotatingIcon::isTurning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void RotatingIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The painter rotates about its origin, so the origin moves to the centre first and back
    // afterwards; otherwise the drawing would swing around the top left corner.
    painter.translate(centre);
    painter.rotate(m_rotation);
    painter.translate(-centre);
    paintStarSystemHexes(painter, QRectF(rect()));
}

void RotatingIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void RotatingIcon::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    // Stopping leaves the last angle in place, and the next showing should begin upright.
    m_rotation = 0;
    QWidget::hideEvent(event);
}

} // namespace kelvara
