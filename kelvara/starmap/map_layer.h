// The layers of one star map frame, in the order they are drawn: each paints over the earlier ones.
#pragma once

#include <array>

namespace kelvara {

enum class MapLayer {
    nebulae,
    grid,
    subsectorFrames,
    sectorFrames,
    regions,
    rutters,
    systems,
    labels,
};

inline constexpr std::array<MapLayer, 8> mapLayerOrder{
    MapLayer::nebulae, MapLayer::grid,    MapLayer::subsectorFrames, MapLayer::sectorFrames,
    MapLayer::regions, MapLayer::rutters, MapLayer::systems,         MapLayer::labels,
};

} // namespace kelvara
