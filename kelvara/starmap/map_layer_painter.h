// A layer of the star map that the renderer draws at its place in the layer order.
#pragma once

class QPainter;

namespace kelvara {

struct MapFrame;

class MapLayerPainter {
public:
    virtual ~MapLayerPainter() = default;
    // Draws the layer for the frame; keeps nothing of the frame.
    virtual void paint(QPainter& painter, const MapFrame& frame) const = 0;
};

} // namespace kelvara
