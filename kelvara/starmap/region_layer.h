// The region layer of the star map: each region's border traced along hex sides, filled when it
// is closed, with its name.
#pragma once

#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

namespace kelvara {

// Borders come from each region's kept outline, which is traced once per value of its anchors:
// frames after the first only scale it. Keeps the names' laid-out texts between frames; use it
// on one thread.
class RegionLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

private:
    mutable MapTextCache m_texts;
};

} // namespace kelvara
