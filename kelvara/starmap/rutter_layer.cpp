/*
 * Draws the visible rutters in two stages. Each paint first brings the kept segments up to date,
 * regrouping them only when their inputs changed, then places them on the screen, drops those out
 * of view and asks the remaining ones for their occupancy and lines, which are worked out once and
 * kept. Lines are collected by pen before any is drawn, so that the badges end up above all of
 * them. The kept state changes inside const methods, without a lock.
 */
#include "starmap/rutter_layer.h"

#include "model/hex_layout.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/layer_font.h"
#include "starmap/line_clip.h"
#include "starmap/line_sprites.h"
#include "starmap/map_frame.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/route_lines.h"
#include "starmap/sprite_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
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

MapDamage::Area RutterLayer::reach(QPointF a, QPointF b)
{
    // A segment is drawn where its lines' bounds or its badge reach into the frame.
    const double points = std::max(kLineReach, kBadgeReach);
    // Uses the larger of the two margins that paint tests with, 40 over 8, so that the area covers
    // badge and lines alike. Normalizing is needed because either end may lie to the left or
    // above.
    return MapDamage::Area{QRectF(a, b).normalized(), 0, QSizeF(points, points)};
}

void RutterLayer::update(const MapFrame& frame) const
{
    const MapScene& scene = *frame.scene;
    const MapScene::Revisions& revisions = scene.revisions();
    if (revisions.occupancy != m_occupancyRevision) {
        m_occupancyRevision = revisions.occupancy;
        // This comes before the early returns below: the new revision has just been recorded, so a
        // reset skipped now would not be made up for by a later frame.
        for (Segment& segment : m_segments)
            segment.occupied.reset();
    }
    // While no rutter shows, the segments are kept for when the same ones show again.
    const std::vector<const Rutter*>& shown = scene.visibleRutters();
    // The rutter revision is left unrecorded here, so a change made while nothing shows still
    // causes a regrouping later. Until then the segments may hold pointers to former rutters,
    // which is why paint also stops when none are visible.
    if (shown.empty())
        return;

    const std::vector<Faction>& factions = frame.universe->factions();
    const double hexRadius = frame.state->hexRadius;
    // The sizes are compared first because std::equal reads as many kept owners as there are
    // factions. A mere change in the factions' order counts as a difference too.
    const bool sameOwners = m_owners.size() == factions.size()
        && std::equal(factions.begin(), factions.end(), m_owners.begin(), [](const Faction& faction, const auto& kept) {
               return faction.id == kept.first && faction.color == kept.second;
           });
    // The addresses are compared only while the records at them are those grouped.
    const bool sameRutters = revisions.rutters == m_rutterRevision && shown == m_groupedRutters;
    if (sameRutters && sameOwners && m_hexRadius == hexRadius)
        return;

    ++m_grouped;
    m_rutterRevision = revisions.rutters;
    m_groupedRutters = shown;
    m_owners.clear();
    for (const Faction& faction : factions)
        m_owners.emplace_back(faction.id, faction.color);
    m_hexRadius = hexRadius;
    m_segments.clear();
    // Must be filled before resolve runs, which dereferences it. The new segments start without
    // lines, so they take their colours from this table.
    m_colors.emplace(factions);
    const HexLayout layout(hexRadius);
    for (RouteGroup& group : groupRoutes(shown))
        m_segments.push_back(
            Segment{group.key, layout.center(group.key.a), layout.center(group.key.b), std::move(group.rutters), {}, {}});
}

bool RutterLayer::resolve(Segment& segment, const MapFrame& frame) const
{
    if (!segment.occupied)
        segment.occupied = frame.scene->isOccupied(segment.key.a) && frame.scene->isOccupied(segment.key.b);
    if (!*segment.occupied)
        return false;
    // Lines depend on the rutters and the owner colours alone, so they survive a reset of the
    // occupancy and go only when the segments are rebuilt.
    if (!segment.lines)
        segment.lines = routeLines(segment.rutters, *m_colors);
    return true;
}

void RutterLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    update(frame);
    if (m_segments.empty() || frame.scene->visibleRutters().empty())
        return;
    const double r = frame.screenHexRadius();
    const bool texts = frame.showsGrid();
    // A lane lies 3 points off the centre and half of the widest pen adds 1.5, so 4.5 points stay
    // within the margin of 8.
    const QRectF lineClip = frame.viewport.adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach);
    const QRectF badgeReach = frame.viewport.adjusted(-kBadgeReach, -kBadgeReach, kBadgeReach, kBadgeReach);

    // Lines are gathered by pen and drawn pen by pen, short ones copied and the others in one
    // call, then the badges over them.
    const bool copied = LineSprites::canDraw(painter);
    std::map<PenKey, std::vector<QLineF>> lines;
    std::map<PenKey, std::vector<QLineF>> copies;
    std::vector<Badge> badges;
    for (Segment& segment : m_segments) {
        const QPointF a = frame.transform.toScreen(segment.a);
        const QPointF b = frame.transform.toScreen(segment.b);
        const QPointF middle = (a + b) / 2;
        // The margin also gives a level or upright segment's flat rectangle some area; without it,
        // intersects would be false for such a segment even in full view.
        const QRectF bounds = QRectF(a, b).normalized().adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach);
        if (!bounds.intersects(frame.viewport) && !badgeReach.contains(middle))
            continue;
        if (!resolve(segment, frame))
            continue;
        const auto geometry = segmentGeometry(a, b, r);
        if (!geometry)
            continue;
        for (const DrawnLine& line : segment.lines->lines) {
            const QLineF lane = geometry->lane(line.side);
            if (copied && LineSprites::fits(lane, line.width))
                copies[PenKey{line.color.rgba(), line.width}].push_back(lane);
            else if (const auto clipped = clipLine(lane, lineClip))
                lines[PenKey{line.color.rgba(), line.width}].push_back(*clipped);
        }
        if (!badgeReach.contains(geometry->middle))
            continue;
        if (auto text = distanceBadgeText(segment.key, texts))
            badges.push_back(Badge{geometry->middle, std::move(*text), segment.lines->badgeColor});
    }

    if (!copies.empty()) {
        // The target points straight into the image's pixels, so it is taken just before the
        // copies and dropped before the painter draws again.
        const std::optional<BlendTarget> target = blendTarget(painter);
        for (const auto& [pen, drawn] : copies)
            for (const QLineF& line : drawn)
                m_lineSprites.draw(*target, line, pen.width, pen.color);
    }
    for (const auto& [pen, drawn] : lines) {
        // Flat caps end each line at its computed length, where other caps would add half the
        // pen's width. Ends cut by the clip lie outside the viewport.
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
        // A text of 12 by 14 gives a capsule of 18 by 20 with corners of 9, half the shorter side,
        // so that side is fully rounded.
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
