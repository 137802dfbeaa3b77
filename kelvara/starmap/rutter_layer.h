// The rutter layer of the star map: one segment per pair of hexes joined by rutters, with lanes
// and distance badges.
#pragma once

#include "model/faction_color.h"
#include "model/rutter.h"
#include "starmap/line_sprites.h"
#include "starmap/map_damage.h"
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
// worked out again only when the universe's rutters, the rutters the scene shows, the hex radius
// or the faction colours changed: a filter switch that hides the rutters for a while, or changes
// only what other layers show, keeps them. Each segment's lines are worked out once it first
// comes into view, and whether both its ends are occupied once it first comes into view after the
// universe's hexes moved, came or went. Short lines are copied (LineSprites) where the painter
// allows it. Keeps the segments, the lines' masks and the badges' laid-out texts between frames;
// use it on one thread.
class RutterLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

    // Where the segment between two hex centres (map units) is drawn: a frame draws it only where
    // this reaches into the frame.
    static MapDamage::Area reach(QPointF a, QPointF b);

    // How many times the segments have been worked out.
    quint64 groupedCount() const { return m_grouped; }

private:
    struct Segment {
        RouteKey key;
        // The ends' centres in map units.
        QPointF a;
        QPointF b;
        std::vector<const Rutter*> rutters;
        // Worked out when the segment is first in view.
        std::optional<RouteLines> lines;
        std::optional<bool> occupied;
    };

    // Brings the segments up to date with the frame's scene and factions.
    void update(const MapFrame& frame) const;
    // Whether the segment is drawn, working out what it needs the first time.
    bool resolve(Segment& segment, const MapFrame& frame) const;

    mutable quint64 m_rutterRevision = 0;
    mutable quint64 m_occupancyRevision = 0;
    mutable std::vector<const Rutter*> m_groupedRutters;
    mutable quint64 m_grouped = 0;
    mutable std::vector<std::pair<QUuid, FactionColor>> m_owners;
    mutable double m_hexRadius = 0;
    mutable std::vector<Segment> m_segments;
    mutable std::optional<RutterOwnerColors> m_colors;
    mutable MapTextCache m_texts;
    mutable LineSprites m_lineSprites;
};

} // namespace kelvara
