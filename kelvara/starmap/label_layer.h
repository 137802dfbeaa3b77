// The label layer of the star map: free texts at hexes, each in its own size, colour and angle,
// over a soft shadow, drawn over everything else.
#pragma once

#include "model/starmap_label.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

#include <optional>

namespace kelvara {

class LabelLayer : public MapLayerPainter {
public:
    // Labels are never drawn smaller than this many points, nor larger than the largest size.
    static constexpr double smallestSize = 18;
    static constexpr double largestSize = 1000;

    // Draws the scene's visible labels in order. Keeps their laid-out texts between frames; use it
    // on one thread.
    void paint(QPainter& painter, const MapFrame& frame) const override;

    // The font size of a label at a scale: max(18, size × scale), at most largestSize. None for a
    // size or scale that is not finite: such a label is not drawn.
    static std::optional<double> fontSize(double size, double scale);
    // The label's rotation in degrees, clockwise on screen, within ±180; none when not finite.
    static std::optional<double> rotationDegrees(double radians);

private:
    mutable MapTextCache m_texts;
};

} // namespace kelvara
