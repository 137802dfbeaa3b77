// How one visible system is marked on the star map: its star discs and its survey markers.
#pragma once

#include "model/star_system.h"
#include "starmap/system_survey.h"

#include <QPointF>

#include <span>
#include <vector>

class QPainter;

namespace kelvara {

class SystemMarkerPainter {
public:
    virtual ~SystemMarkerPainter() = default;

    // The survey markers around a system centred at `center`, for the on-screen hex radius.
    virtual void drawSurveyMarkers(QPainter& painter, const StarSystem& system, QPointF center,
                                   double screenHexRadius) const = 0;
    // The star discs of a system centred at `center`; hexRadius is in map units.
    virtual void drawStars(QPainter& painter, const ShownStars& stars, QPointF center, double scale,
                           double hexRadius) const = 0;

    // The star discs of many systems, one after the other, with nothing drawn between them: as
    // drawStars for each, in order.
    struct StarsAt {
        const ShownStars* stars;
        QPointF center;
    };
    virtual void drawStarsOf(QPainter& painter, std::span<const StarsAt> systems, double scale, double hexRadius) const
    {
        for (const StarsAt& system : systems)
            drawStars(painter, *system.stars, system.center, scale, hexRadius);
    }
};

} // namespace kelvara
