#include "starmap/plain_system_markers.h"

#include <QPainter>

namespace kelvara {

void PlainSystemMarkers::drawSurveyMarkers(QPainter&, const StarSystem&, QPointF, double) const
{
}

void PlainSystemMarkers::drawStars(QPainter& painter, const std::vector<Star>& stars, QPointF center,
                                   double scale, double hexRadius) const
{
    if (stars.empty())
        return;
    const double radius = 0.22 * hexRadius * scale;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(center, radius, radius);
}

} // namespace kelvara
