/*
 * Turns a kind of base into a polygon around a centre and paints it. baseMarkerShape decides the
 * geometry, whether it is filled and whether it is red, without needing a painter; drawBaseMarker
 * turns that into pen and brush. All sizes derive from the marker unit. Some kinds share an
 * outline and differ only in being filled, outlined or red.
 */
#include "starmap/base_marker.h"

#include "starmap/map_colors.h"

#include <QPainter>

#include <cmath>

namespace kelvara {

namespace {

constexpr double kSqrtHalf = 0.7071067811865476;
constexpr double kHalfSqrt3 = 0.8660254037844386;

double radians(double degrees)
{
    return degrees * M_PI / 180;
}

} // namespace

QPolygonF starPath(QPointF center, double outerRadius, double innerRadius)
{
    QPolygonF star;
    star.reserve(10);
    for (int j = 0; j < 10; ++j) {
        // Screen y grows downward, so -90 degrees points up and growing angles run clockwise. Even
        // steps are the points and odd steps the notches: j = 2 is an outer vertex at -18 degrees.
        const double angle = radians(-90 + 36.0 * j);
        const double radius = j % 2 == 0 ? outerRadius : innerRadius;
        star << center + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
    return star;
}

BaseMarkerShape baseMarkerShape(Base base, QPointF center, double unit)
{
    const double x = center.x();
    const double y = center.y();
    // For a unit of 10, s is 6.2, k about 4.38 and lw 1.2. The lower bound on lw takes effect
    // below a unit of 12 and keeps small outlines visible.
    const double s = 0.62 * unit;
    const double k = kSqrtHalf * s;
    const double lw = std::max(1.2, 0.1 * unit);
    const QPolygonF downTriangle{{QPointF(x, y + s), QPointF(x - s, y - s), QPointF(x + s, y - s)}};
    const QPolygonF upTriangle{{QPointF(x, y - s), QPointF(x - s, y + s), QPointF(x + s, y + s)}};
    // With k = s·√½ the corners lie at distance s from the centre, as a star's points do; the
    // triangles' lower or upper corners reach farther, to s·√2.
    const QPolygonF square{{QPointF(x + k, y - k), QPointF(x + k, y + k), QPointF(x - k, y + k), QPointF(x - k, y - k)}};
    switch (base) {
    case Base::corsairBase:
        return {downTriangle};
    case Base::navalDepot:
        return {square};
    case Base::embassy:
        return {square, false, lw};
    case Base::navalBase:
        return {starPath(center, s, 0.42 * s), false, lw};
    case Base::militaryBase:
        return {QPolygonF{{QPointF(x, y - s), QPointF(x + s, y), QPointF(x, y + s), QPointF(x - s, y)}}};
    case Base::imperialNavalBase:
        return {starPath(center, s, 0.42 * s)};
    case Base::clanBase: {
        // A regular hexagon with a corner at the top: (√3/2)² + (1/2)² = 1, so all six corners lie
        // at distance s.
        const double h = kHalfSqrt3 * s;
        return {QPolygonF{{QPointF(x, y - s), QPointF(x + h, y - 0.5 * s), QPointF(x + h, y + 0.5 * s),
                           QPointF(x, y + s), QPointF(x - h, y + 0.5 * s), QPointF(x - h, y - 0.5 * s)}}};
    }
    case Base::scoutBase:
        return {upTriangle};
    case Base::tlaukhuBase: {
        QPolygonF pentagon;
        for (double degrees : {-90.0, -18.0, 54.0, 126.0, 198.0})
            pentagon << center + QPointF(std::cos(radians(degrees)), std::sin(radians(degrees))) * s;
        return {pentagon};
    }
    case Base::explorationBase:
        return {upTriangle, false, lw};
    case Base::wayStation:
        return {upTriangle, true, 0, true};
    }
    // Reached only by a value that has no case above.
    return {upTriangle};
}

// Leaves the painter with the pen and brush set here; a caller that needs its own must save them.
void drawBaseMarker(QPainter& painter, Base base, QPointF center, double unit, const QColor& color)
{
    const BaseMarkerShape shape = baseMarkerShape(base, center, unit);
    const QColor drawn = shape.red ? mapStandardRed() : color;
    if (shape.filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(drawn);
    } else {
        QPen pen(drawn, shape.outlineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPolygon(shape.vertices);
}

} // namespace kelvara
