/*
 * Picks unused orbits for bodies that are being placed. The star search widens step by step around
 * a wanted number, while the satellite search walks two lists in order. Neither search records its
 * result, so the caller must add it to the used set before it asks again.
 */
#include "generator/free_orbits.h"

#include <algorithm>
#include <array>

namespace kelvara {

namespace {

// This list and the next have eleven entries each, so flux + 5 (0 to 10) is a valid index into
// either.
constexpr std::array<PlanetOrbits, 11> closeOrbits{
    PlanetOrbits::planetOrbitB, PlanetOrbits::planetOrbitC, PlanetOrbits::planetOrbitD,
    PlanetOrbits::planetOrbitE, PlanetOrbits::planetOrbitF, PlanetOrbits::planetOrbitG,
    PlanetOrbits::planetOrbitH, PlanetOrbits::planetOrbitI, PlanetOrbits::planetOrbitJ,
    PlanetOrbits::planetOrbitK, PlanetOrbits::planetOrbitL};

constexpr std::array<PlanetOrbits, 11> farOrbits{
    PlanetOrbits::planetOrbitO, PlanetOrbits::planetOrbitP, PlanetOrbits::planetOrbitQ,
    PlanetOrbits::planetOrbitR, PlanetOrbits::planetOrbitS, PlanetOrbits::planetOrbitT,
    PlanetOrbits::planetOrbitU, PlanetOrbits::planetOrbitV, PlanetOrbits::planetOrbitW,
    PlanetOrbits::planetOrbitX, PlanetOrbits::planetOrbitY};

} // namespace

Orbits starOrbit(int number)
{
    // The dereference relies on a valid orbit for each number from -1 to 20; the clamp keeps other
    // numbers away from it.
    return *orbitsFromRawValue(std::clamp(number, -1, 20));
}

std::optional<int> freeStarOrbit(int near, const UsedStarOrbits& used, int maxOrbit)
{
    const int last = std::clamp(maxOrbit, 0, 20);
    const int start = std::clamp(near, 0, last);
    auto isFree = [&used](int orbit) { return !used.contains(orbit); };
    if (isFree(start))
        return start;
    // With near 3, maxOrbit 5 and orbit 3 used, the candidates come in the order 2, 4, 1, 5, 0.
    for (int distance = 1; distance <= last; ++distance) {
        if (start - distance >= 0 && isFree(start - distance))
            return start - distance;
        if (start + distance <= last && isFree(start + distance))
            return start + distance;
    }
    return std::nullopt;
}

std::optional<PlanetOrbits> freeSatelliteOrbit(int index, std::span<const PlanetOrbits> preferred,
                                               std::span<const PlanetOrbits> fallback,
                                               const UsedSatelliteOrbits& used)
{
    auto isFree = [&used](PlanetOrbits orbit) { return !used.contains(orbit); };
    if (index >= 0 && size_t(index) < preferred.size() && isFree(preferred[size_t(index)]))
        return preferred[size_t(index)];
    for (PlanetOrbits orbit : preferred)
        if (isFree(orbit))
            return orbit;
    for (PlanetOrbits orbit : fallback)
        if (isFree(orbit))
            return orbit;
    return std::nullopt;
}

std::span<const PlanetOrbits> closeSatelliteOrbits()
{
    // The span views a constant with static storage, so it stays valid after the return.
    return closeOrbits;
}

std::span<const PlanetOrbits> farSatelliteOrbits()
{
    return farOrbits;
}

} // namespace kelvara
