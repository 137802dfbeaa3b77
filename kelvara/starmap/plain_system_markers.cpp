/*
 * Marks a system only by whether it has stars; their number and kind change nothing.
 */
#include "starmap/plain_system_markers.h"

#include <QPainter>

namespace kelvara {

void PlainSystemMarkers::drawSurveyMarkers(QPainter&, const StarSystem&, QPointF, double) const
{
}

void PlainSystemMarkers::drawStars(QPainter& painter, const ShownStars& stars, QPointF center,
                                   double scale, double hexRadius) const
{
    if (stars.empty())
        return;
    // The size grows with the zoom: hex radius 50 at scale 2 gives 22.
    m_discs.draw(painter, center, 0.22 * hexRadius * scale, Qt::white);
}

} // namespace kelvara
