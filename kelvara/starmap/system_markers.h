// The star map's marking of a system: coloured star discs and, zoomed in, the survey markers
// (best starport, bases and marked trade classes, gas giant, main world and its zone ring).
#pragma once

#include "starmap/disc_sprites.h"
#include "starmap/map_text_cache.h"
#include "starmap/system_marker_painter.h"

#include <QString>

#include <array>

namespace kelvara {

// Keeps the disc images and laid-out letters between frames; use it on one thread.
class SystemMarkers : public SystemMarkerPainter {
public:
    // The map's display font (starport letter) and the system font (trade-class glyphs).
    SystemMarkers(QString mapFontFamily, QString systemFontFamily);

    void drawSurveyMarkers(QPainter& painter, const StarSystem& system, QPointF center,
                           double screenHexRadius) const override;
    void drawStars(QPainter& painter, const ShownStars& stars, QPointF center, double scale,
                   double hexRadius) const override;
    // The painter's image is looked up once for all the discs.
    void drawStarsOf(QPainter& painter, std::span<const StarsAt> systems, double scale,
                   double hexRadius) const override;

    // Every survey marker is sized from this unit: max(6, 0.2 × the on-screen hex radius).
    static double markerUnit(double screenHexRadius);

private:
    QString m_mapFontFamily;
    QString m_systemFontFamily;
    // One set of disc images per spectral type and luminosity class: within a frame each set
    // draws discs of one radius and colour, which it finds fastest.
    mutable std::array<DiscSprites, 7 * 8> m_discs;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
