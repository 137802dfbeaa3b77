/*
 * Gives each kind of world its display name and its density figures. The table in densityRange
 * feeds both the list of choices and the random draw, so one change there moves both.
 */
#include "model/world_type.h"

#include "model/random_source.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

struct DensityRange {
    double mean;
    double spread;
};

// The switch has no default, which lets compilers warn about a new type. The four satellite kinds
// break out to the general 0.9 ± 0.1.
DensityRange densityRange(WorldType type)
{
    switch (type) {
    case WorldType::planet: return {0.95, 0.1};
    case WorldType::asteroidBelt:
    case WorldType::planetoidBelt: return {0.5, 0.0};
    case WorldType::iceworld: return {0.5, 0.1};
    case WorldType::radWorld: return {1.05, 0.1};
    case WorldType::inferno:
    case WorldType::innerWorld:
    case WorldType::stormWorld: return {1.0, 0.1};
    case WorldType::bigWorld: return {1.1, 0.15};
    case WorldType::worldlet: return {0.6, 0.1};
    case WorldType::smallGasGiant: return {0.2, 0.05};
    case WorldType::largeGasGiant: return {0.25, 0.05};
    case WorldType::iceGiant: return {0.3, 0.05};
    case WorldType::closeSatelliteGG:
    case WorldType::closeSatelliteP:
    case WorldType::farSatelliteGG:
    case WorldType::farSatelliteP: break;
    }
    return {0.9, 0.1};
}

} // namespace

// These are labels for display and differ from the raw values that files hold, so they can change
// without affecting saved data.
QString description(WorldType type)
{
    switch (type) {
    case WorldType::planet: return QStringLiteral("Planet");
    case WorldType::closeSatelliteGG: return QStringLiteral("Satellite (C. GG)");
    case WorldType::closeSatelliteP: return QStringLiteral("Satellite (C. planet)");
    case WorldType::farSatelliteGG: return QStringLiteral("Satellite (F. GG)");
    case WorldType::farSatelliteP: return QStringLiteral("Satellite (F. planet)");
    case WorldType::asteroidBelt: return QStringLiteral("Asteroid belt");
    case WorldType::planetoidBelt: return QStringLiteral("Planetoid belt");
    case WorldType::iceworld: return QStringLiteral("Ice world");
    case WorldType::radWorld: return QStringLiteral("Radiation world");
    case WorldType::inferno: return QStringLiteral("Inferno");
    case WorldType::bigWorld: return QStringLiteral("Big world");
    case WorldType::worldlet: return QStringLiteral("Worldlet");
    case WorldType::innerWorld: return QStringLiteral("Inner world");
    case WorldType::stormWorld: return QStringLiteral("Storm world");
    case WorldType::smallGasGiant: return QStringLiteral("Small gas giant");
    case WorldType::largeGasGiant: return QStringLiteral("Large gas giant");
    case WorldType::iceGiant: return QStringLiteral("Ice giant");
    }
    return {};
}

bool isGasGiant(WorldType type)
{
    return type == WorldType::smallGasGiant || type == WorldType::largeGasGiant
        || type == WorldType::iceGiant;
}

// A planet with step 0.05 gives 0.85, 0.9, 0.95, 1.0 and 1.05. Belts have no spread and give just
// 0.5.
std::vector<double> densityValues(WorldType type, double step)
{
    const DensityRange range = densityRange(type);
    const double lower = range.mean - range.spread;
    // The small margin keeps the top value despite the rounding of the repeated additions.
    const double upper = range.mean + range.spread + 0.000000001;
    // A step too small to advance v, or one that would list absurdly many values, ends the list
    // instead of hanging or exhausting memory.
    constexpr size_t maximumCount = 100000;
    std::vector<double> values;
    double v = lower;
    for (;;) {
        // Only the stored copy is rounded; v keeps its full value so that rounding doesn't build
        // up. Steps finer than 0.01 can repeat a value.
        values.push_back(std::round(v * 100.0) / 100.0);
        const double next = v + step;
        // The negated test also stops on a NaN step. It comes after the first push, so the list
        // has at least one value.
        if (!(step > 0.0) || next <= v || next > upper || values.size() >= maximumCount)
            break;
        v = next;
    }
    return values;
}

double randomDensity(WorldType type, RandomSource& random)
{
    const DensityRange range = densityRange(type);
    // Separate statements fix which roll is subtracted; within one expression the order of the
    // calls would be unspecified.
    const int first = random.d6();
    const int second = random.d6();
    // For a planet, rolls of 6 and 2 give 0.95 + 0.1 × 4 / 5 = 1.03. The result isn't rounded.
    return std::max(0.05, range.mean + range.spread * (first - second) / 5.0);
}

} // namespace kelvara
