// Draws one frame of the star map into any QPainter: the layers in their fixed order, only what
// lies in the frame's viewport.
#pragma once

#include "starmap/hex_outline_sprites.h"
#include "starmap/map_damage.h"
#include "starmap/map_layer.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"
#include "starmap/system_marker_painter.h"

#include <QString>

#include <array>
#include <memory>

class QPainter;

namespace kelvara {

struct MapFrame;

// Keeps nothing of a frame but the layout of its texts and the images of its hex outlines, which
// later frames reuse. The grid, the hex numbers, the subsector and sector frames and
// the system names are its own; the nebula, region, rutter and label layers are drawn by the
// painters set for them (none draws nothing), and each visible system is marked by the system
// marker painter. The selection is not drawn: the overlay card shows it.
class MapRenderer {
public:
    MapRenderer();

    // The painter of one of the layers that the renderer does not draw itself (nebulae, regions,
    // rutters, labels); ignored for the others.
    void setLayerPainter(MapLayer layer, std::shared_ptr<const MapLayerPainter> painter);
    void setSystemMarkers(std::shared_ptr<const SystemMarkerPainter> markers);

    // Draws the frame over what the painter holds (the background is the caller's), without
    // changing the painter's state for the caller.
    void render(QPainter& painter, const MapFrame& frame) const;
    // Where a system at the map point is drawn (markers, stars and name): a frame draws it only
    // where this reaches into the frame.
    static MapDamage::Area systemReach(QPointF mapCenter);
    void renderLayer(QPainter& painter, const MapFrame& frame, MapLayer layer) const;

private:
    void drawGrid(QPainter& painter, const MapFrame& frame) const;
    void drawSubsectorFrames(QPainter& painter, const MapFrame& frame) const;
    void drawSectorFrames(QPainter& painter, const MapFrame& frame) const;
    void drawSystems(QPainter& painter, const MapFrame& frame) const;

    std::array<std::shared_ptr<const MapLayerPainter>, mapLayerOrder.size()> m_layerPainters;
    std::shared_ptr<const SystemMarkerPainter> m_systemMarkers;
    mutable MapTextCache m_texts;
    mutable HexOutlineSprites m_outlines;
};

} // namespace kelvara
