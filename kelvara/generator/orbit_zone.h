// The zone of an orbit around a star: inside, within or beyond its habitable zone.
#pragma once

namespace kelvara {

enum class OrbitZone { inner, habitable, outer };

// Inner two or more orbits inside the habitable-zone orbit, outer two or more beyond it.
constexpr OrbitZone orbitZone(int orbit, int habitableZoneOrbit)
{
    if (orbit <= habitableZoneOrbit - 2)
        return OrbitZone::inner;
    if (orbit >= habitableZoneOrbit + 2)
        return OrbitZone::outer;
    return OrbitZone::habitable;
}

} // namespace kelvara
