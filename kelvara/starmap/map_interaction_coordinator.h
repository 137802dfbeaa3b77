// Carries the pointer input's pans, zooms and clicks out on the map through its wiring.
#pragma once

#include "starmap/map_interaction_handling.h"
#include "starmap/map_interaction_view.h"

namespace kelvara {

class MapInteractionCoordinator : public MapInteractionHandling {
public:
    explicit MapInteractionCoordinator(MapInteractionView view = {}) : parent(std::move(view)) {}

    // Replaced by the newest wiring whenever the map is laid out.
    MapInteractionView parent;

    // Two writes: first the horizontal, then the vertical distance.
    void pan(double dx, double dy) override;
    // Nothing happens (onInteract included) when the bounded scale would not change.
    void zoom(double factor, QPointF anchor) override;
    void doubleClick() override;
    void click(QPointF at) override;
};

} // namespace kelvara
