// The rutter layer of the star map: one segment per pair of hexes joined by rutters, with lanes
// and distance badges.
#pragma once

#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

namespace kelvara {

// Draws the scene's visible rutters. A segment is skipped when either end holds no hex record of
// the universe, and when its ends lie on one point. Keeps the badges' laid-out texts between
// frames; use it on one thread.
class RutterLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

private:
    mutable MapTextCache m_texts;
};

} // namespace kelvara
