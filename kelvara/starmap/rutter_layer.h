// The rutter layer of the star map: one segment per pair of hexes joined by rutters, with lanes
// and distance badges.
#pragma once

#include "model/faction_color.h"
#include "model/rutter.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"
#include "starmap/route_lines.h"

#include <QPointF>
#include <QUuid>

#include <utility>
#include <vector>

namespace kelvara {

// Draws the scene's visible rutters. A segment is skipped when either end holds no hex record of
// the universe, and when its ends lie on one point. The segments (grouping, lines, colours and
// map points) are worked out again only when the rutters or the factions' colours differ from
// the last frame's; whether the ends are occupied is asked on every frame. Keeps them and the
// badges' laid-out texts between frames; use it on one thread.
class RutterLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

private:
    struct Segment {
        RouteKey key;
        RouteLines lines;
        // The ends' centres in map units.
        QPointF a;
        QPointF b;
    };

    // Brings the segments up to date with the frame's rutters and factions.
    void update(const MapFrame& frame) const;

    mutable std::vector<Rutter> m_rutters;
    mutable std::vector<std::pair<QUuid, FactionColor>> m_owners;
    mutable double m_hexRadius = 0;
    mutable std::vector<Segment> m_segments;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
