// The small shapes that mark a system's bases on the star map.
#pragma once

#include "model/base.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>

class QPainter;

namespace kelvara {

// One base's shape around an item centre, for a marker unit.
struct BaseMarkerShape {
    // Closed: the last vertex joins the first.
    QPolygonF vertices;
    // Filled, or outlined with outlineWidth.
    bool filled = true;
    double outlineWidth = 0;
    // The way station is red whatever the marker colour.
    bool red = false;
};

BaseMarkerShape baseMarkerShape(Base base, QPointF center, double unit);

// The ten vertices of a five-point star from the top, clockwise on screen.
QPolygonF starPath(QPointF center, double outerRadius, double innerRadius);

void drawBaseMarker(QPainter& painter, Base base, QPointF center, double unit, const QColor& color);

} // namespace kelvara
