// The names of nebulae and regions on the star map and the screen points they are centred on.
#pragma once

#include "model/nebula.h"
#include "model/region.h"
#include "starmap/map_transform.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace kelvara {

// The name, or "Unnamed Nebula" when it is empty.
QString nebulaName(const Nebula& nebula);
// The mean of the screen centres of the nebula's hexes; none without hexes.
std::optional<QPointF> nebulaNamePosition(const Nebula& nebula, const MapTransform& transform, double hexRadius);

// The name, or "Unnamed Region" when it is empty.
QString regionName(const Region& region);
// The screen centre of the label hex when the region has one; otherwise the mean of the screen
// points of its anchors' corners (each anchor once, in order, repeats included), not of the
// outline. Anchors whose hex lies beyond 64-bit coordinates are left out; none when none is left.
std::optional<QPointF> regionNamePosition(const Region& region, const MapTransform& transform, double hexRadius);

} // namespace kelvara
