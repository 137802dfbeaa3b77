// The four things that pointer input does to the star map.
#pragma once

#include <QPointF>

namespace kelvara {

class MapInteractionHandling {
public:
    virtual ~MapInteractionHandling() = default;

    // Distances and points in view points.
    virtual void pan(double dx, double dy) = 0;
    virtual void zoom(double factor, QPointF anchor) = 0;
    virtual void doubleClick() = 0;
    virtual void click(QPointF at) = 0;
};

} // namespace kelvara
