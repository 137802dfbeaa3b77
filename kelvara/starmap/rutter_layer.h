// The rutter layer of the star map: one segment per pair of hexes joined by rutters, with lanes
// and distance badges.
#pragma once

#include "model/faction_color.h"
#include "model/rutter.h"
#include "starmap/line_sprites.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"
#include "starmap/route_lines.h"

#include <QPointF>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara {

// Draws the scene's visible rutters. A segment is skipped when either end holds no hex record of
// the universe, and when its ends lie on one point. The segments (grouping and map points) are
// worked out once per scene, hex radius and faction colours, and each segment's lines, colours and
// whether both ends are occupied once it first comes into view: the scene is made anew whenever
// the universe changes. Short lines are copied
// (LineSprites) where the painter allows it. Keeps the segments, the lines' masks and the badges'
// laid-out texts between frames; use it on one thread.
class RutterLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

private:
    struct Segment {
        enum class State { unresolved, drawn, skipped };
        RouteKey key;
        // Worked out when the segment first comes into view: whether both ends are occupied, and
        // its lines.
        RouteLines lines;
        // The ends' centres in map units.
        QPointF a;
        QPointF b;
        // Its rutters, until it is resolved.
        std::vector<const Rutter*> rutters;
        State state = State::unresolved;
    };

    // Brings the segments up to date with the frame's scene and factions.
    void update(const MapFrame& frame) const;
    // Whether the segment is drawn, working out its lines the first time.
    bool resolve(Segment& segment, const MapFrame& frame) const;

    mutable std::weak_ptr<const void> m_scene;
    mutable std::vector<std::pair<QUuid, FactionColor>> m_owners;
    mutable double m_hexRadius = 0;
    mutable std::vector<Segment> m_segments;
    mutable std::optional<RutterOwnerColors> m_colors;
    mutable MapTextCache m_texts;
    mutable LineSprites m_lineSprites;
};

} // namespace kelvara
