// The seventeen kinds of world, with the densities each kind may have.
#pragma once

#include "model/code_table.h"

#include <QString>

#include <vector>

namespace kelvara {

class RandomSource;

enum class WorldType {
    planet,
    closeSatelliteGG,
    closeSatelliteP,
    farSatelliteGG,
    farSatelliteP,
    asteroidBelt,
    planetoidBelt,
    iceworld,
    radWorld,
    inferno,
    bigWorld,
    worldlet,
    innerWorld,
    stormWorld,
    smallGasGiant,
    largeGasGiant,
    iceGiant,
};

// The raw values are the file format; their mixed styles are kept as they are.
template <>
struct CodeTable<WorldType> {
    static constexpr const char* name = "WorldType";
    static constexpr std::array<std::pair<WorldType, std::string_view>, 17> entries{{
        {WorldType::planet, "planet"},
        {WorldType::closeSatelliteGG, "Close satellite orbiting a GG"},
        {WorldType::closeSatelliteP, "Close satellite orbiting a planet"},
        {WorldType::farSatelliteGG, "Far satellite orbiting a GG"},
        {WorldType::farSatelliteP, "Far satellite orbiting a planet"},
        {WorldType::asteroidBelt, "Asteroid belt"},
        {WorldType::planetoidBelt, "Planetoid belt"},
        {WorldType::iceworld, "iceworld"},
        {WorldType::radWorld, "radWorld"},
        {WorldType::inferno, "inferno"},
        {WorldType::bigWorld, "bigWorld"},
        {WorldType::worldlet, "worldlet"},
        {WorldType::innerWorld, "innerWorld"},
        {WorldType::stormWorld, "stormWorld"},
        {WorldType::smallGasGiant, "Small Gas Giant"},
        {WorldType::largeGasGiant, "Large Gas Giant"},
        {WorldType::iceGiant, "Ice Giant"},
    }};
};

// The name the world windows show: "Planet", "Satellite (C. GG)" …
QString description(WorldType type);

bool isGasGiant(WorldType type);

// The densities (in Earth densities) the world editor offers for a type, from mean − spread to
// mean + spread in steps, each rounded to two decimals. A step that is not positive gives the
// lowest density alone.
std::vector<double> densityValues(WorldType type, double step);

// mean + spread × (d6 − d6) / 5, never below 0.05.
double randomDensity(WorldType type, RandomSource& random);

} // namespace kelvara
