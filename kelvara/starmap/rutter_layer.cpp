#include "starmap/rutter_layer.h"

#include "model/zozuvuzez_universe.h"
#include "starmap/layer_font.h"
#include "starmap/line_clip.h"
#include "starmap/map_frame.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/route_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <map>

namespace kelvara {

namespace {

// Around the viewport, how far a lane and its pen reach, in points.
constexpr double kLineReach = 8;
// How far a badge reaches from its segment's middle, in points.
constexpr double kBadgeReach = 40;

struct Badge {
    QPointF middle;
    QString text;
    QColor color;
};

struct PenKey {
    QRgb color;
    double width;
    friend auto operator<=>(const PenKey&, const PenKey&) = default;
};

} // namespace

void RutterLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    const std::vector<const Rutter*>& rutters = frame.scene->visibleRutters();
    if (rutters.empty())
        return;
    const ZozuvuzezUniverse& universe = *frame.universe;
    const double hexRadius = frame.state->hexRadius;
    const double r = frame.screenHexRadius();
    const bool texts = frame.showsGrid();
    const RutterOwnerColors owners(universe.factions());
    const QRectF lineClip = frame.viewport.adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach);
    const QRectF badgeReach = frame.viewport.adjusted(-kBadgeReach, -kBadgeReach, kBadgeReach, kBadgeReach);

    // Lines are gathered by pen and drawn in one call per pen, then the badges over them.
    std::map<PenKey, std::vector<QLineF>> lines;
    std::vector<Badge> badges;
    for (const RouteGroup& group : groupRoutes(rutters)) {
        if (!universe.hexData(group.key.a) || !universe.hexData(group.key.b))
            continue;
        const QPointF a = frame.transform.screenCenter(group.key.a, hexRadius);
        const QPointF b = frame.transform.screenCenter(group.key.b, hexRadius);
        const auto geometry = segmentGeometry(a, b, r);
        if (!geometry)
            continue;
        const QRectF bounds = QRectF(a, b).normalized().adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach);
        if (!bounds.intersects(frame.viewport) && !badgeReach.contains(geometry->middle))
            continue;
        const RouteLines segment = routeLines(group.rutters, owners);
        for (const DrawnLine& line : segment.lines)
            if (const auto clipped = clipLine(geometry->lane(line.side), lineClip))
                lines[PenKey{line.color.rgba(), line.width}].push_back(*clipped);
        if (!badgeReach.contains(geometry->middle))
            continue;
        if (auto text = distanceBadgeText(group.key, texts))
            badges.push_back(Badge{geometry->middle, std::move(*text), segment.badgeColor});
    }

    for (const auto& [pen, drawn] : lines) {
        painter.setPen(QPen(QColor::fromRgba(pen.color), pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawLines(drawn.data(), int(drawn.size()));
    }
    if (badges.empty())
        return;

    const QFont font = layerFont(frame.systemFontFamily, 10, painter, QFont::DemiBold);
    const QFontMetricsF metrics(font, painter.device());
    const QColor fill = QColor::fromRgbF(0, 0, 0, 0.65f);
    for (const Badge& badge : badges) {
        const QRectF measured = metrics.boundingRect(QRectF(0, 0, 200, 200), Qt::AlignLeft | Qt::AlignTop, badge.text);
        const double tw = measured.width();
        const double th = measured.height();
        const QRectF capsule(badge.middle.x() - tw / 2 - 3, badge.middle.y() - th / 2 - 3, tw + 6, th + 6);
        const double corner = std::min(capsule.width(), capsule.height()) / 2;
        painter.setBrush(fill);
        painter.setPen(QPen(badge.color, 1));
        painter.drawRoundedRect(capsule, corner, corner);
        painter.setPen(Qt::white);
        m_texts.drawCentered(painter, font, badge.middle, badge.text);
    }
}

} // namespace kelvara
