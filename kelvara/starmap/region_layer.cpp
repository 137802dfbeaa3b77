#include "starmap/region_layer.h"

#include "starmap/area_names.h"
#include "starmap/layer_font.h"
#include "starmap/line_clip.h"
#include "starmap/map_frame.h"
#include "starmap/map_palette.h"
#include "starmap/map_state.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace kelvara {

namespace {

constexpr double kFillOpacity = 0.25;
// Around the viewport, how far a border's pen reaches, and a name centred outside may reach.
constexpr double kStrokeReach = 4;
constexpr double kNameReach = 400;
// Screen coordinates beyond this are clipped to the view before they reach the painter.
constexpr double kLargestCoordinate = 1e6;

// The polygon cut to a rectangle, edge by edge (Sutherland–Hodgman); stray edges along the
// rectangle's border lie outside the view when the rectangle has a margin around it.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& rect)
{
    QPolygonF result = polygon;
    const auto cut = [&result](auto inside, auto crossing) {
        QPolygonF input;
        input.swap(result);
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QPointF current = input[i];
            const QPointF previous = input[(i + input.size() - 1) % input.size()];
            const bool in = inside(current);
            if (in != inside(previous))
                result << crossing(previous, current);
            if (in)
                result << current;
        }
    };
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    cut([&](QPointF p) { return p.x() >= rect.left(); }, atX(rect.left()));
    cut([&](QPointF p) { return p.x() <= rect.right(); }, atX(rect.right()));
    cut([&](QPointF p) { return p.y() >= rect.top(); }, atY(rect.top()));
    cut([&](QPointF p) { return p.y() <= rect.bottom(); }, atY(rect.bottom()));
    return result;
}

QPen borderPen(const QColor& color, double width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

} // namespace

void RegionLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    const std::vector<Region>& regions = frame.regions();
    const double hexRadius = frame.state->hexRadius;
    const double scale = frame.transform.scale;
    if (regions.empty() || !(hexRadius > 0) || !std::isfinite(scale))
        return;
    const bool names = frame.showsGrid();
    const QFont font = names ? layerFont(frame.mapFontFamily, std::max(18.0, 12 * scale), painter) : QFont();
    const QRectF strokeReach = frame.viewport.adjusted(-kStrokeReach, -kStrokeReach, kStrokeReach, kStrokeReach);
    const QRectF clip = frame.viewport.adjusted(-20, -20, 20, 20);
    const QRectF nameReach = frame.viewport.adjusted(-kNameReach, -kNameReach, kNameReach, kNameReach);
    const QPen shadow = borderPen(QColor::fromRgbF(0, 0, 0, 0.5f), 4);

    for (const Region& region : regions) {
        if (region.anchors.size() < 2)
            continue;
        QPolygonF points;
        const std::vector<QPointF> outline = region.outlinePoints(hexRadius);
        points.reserve(qsizetype(outline.size()));
        bool finite = true;
        for (const QPointF& p : outline) {
            const QPointF screen = frame.transform.toScreen(p);
            finite = finite && std::isfinite(screen.x()) && std::isfinite(screen.y());
            points << screen;
        }
        if (points.size() < 2 || !finite)
            continue;
        const QColor color = mapColor(region.color);
        const QRectF bounds = points.boundingRect();
        if (bounds.intersects(strokeReach)) {
            const bool huge = std::max({std::abs(bounds.left()), std::abs(bounds.right()), std::abs(bounds.top()),
                                        std::abs(bounds.bottom())})
                > kLargestCoordinate;
            QPainterPath path;
            path.addPolygon(points);
            if (region.closed)
                path.closeSubpath();
            if (region.closed) {
                QColor fill = color;
                fill.setAlphaF(float(kFillOpacity));
                QPainterPath filled;
                filled.addPolygon(huge ? clipPolygon(points, clip) : points);
                painter.fillPath(filled, fill);
            }
            if (huge) {
                // Each side cut to the view on its own; round caps stand in for the joins.
                std::vector<QLineF> sides;
                const qsizetype count = points.size();
                for (qsizetype i = 0; i + 1 < count + (region.closed ? 1 : 0); ++i)
                    if (const auto side = clipLine(QLineF(points[i], points[(i + 1) % count]), clip))
                        sides.push_back(*side);
                for (const QPen& pen : {shadow, borderPen(color, 2.5)}) {
                    painter.setPen(pen);
                    painter.drawLines(sides.data(), int(sides.size()));
                }
            } else {
                painter.strokePath(path, shadow);
                painter.strokePath(path, borderPen(color, 2.5));
            }
        }
        if (!names)
            continue;
        const auto at = regionNamePosition(region, frame.transform, hexRadius);
        if (!at || !nameReach.contains(*at))
            continue;
        painter.setPen(color);
        m_texts.drawCentered(painter, font, *at, regionName(region));
    }
}

} // namespace kelvara
