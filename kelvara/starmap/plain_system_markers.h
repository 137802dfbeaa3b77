// The simplest marking of a system: one white disc for a system with stars, nothing more.
#pragma once

#include "starmap/disc_sprites.h"
#include "starmap/system_marker_painter.h"

namespace kelvara {

class PlainSystemMarkers : public SystemMarkerPainter {
public:
    // Draws nothing: plain markers show no survey data.
    void drawSurveyMarkers(QPainter& painter, const StarSystem& system, QPointF center,
                           double screenHexRadius) const override;
    // A disc of 0.22 hex radii; a system without stars gets none.
    void drawStars(QPainter& painter, const ShownStars& stars, QPointF center, double scale,
                   double hexRadius) const override;

private:
    mutable DiscSprites m_discs;
};

} // namespace kelvara
