// How the map's pointer input is wired to the map: the transform it pans and zooms, the bounds of
// zooming and what clicks do.
#pragma once

#include "starmap/map_transform.h"

#include <QPointF>

#include <functional>

namespace kelvara {

struct MapInteractionView {
    // Read and written by pan and zoom.
    std::function<MapTransform()> transform;
    std::function<void(const MapTransform&)> setTransform;
    ScaleBounds scaleBounds;
    std::function<void()> onDoubleClick;
    // With the point in view coordinates.
    std::function<void(QPointF)> onClick;
    // Before every change of the transform by pan or zoom.
    std::function<void()> onInteract;
};

} // namespace kelvara
