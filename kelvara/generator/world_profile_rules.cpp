/*
 * Rolls the codes of a secondary world in dependency order: size first, then atmosphere from size,
 * hydrographics from both, population from those two, and the social codes from population. A type
 * drawn from a table by orbit zone picks the size dice and the adjustments, and the finished size
 * may then rename that type. Worlds left without people take a separate path that skips the social
 * dice. The functions keep no state of their own but draw from the caller's random source, so
 * adding, dropping or reordering a roll changes every result drawn after it.
 */
#include "generator/world_profile_rules.h"

#include "generator/dice.h"
#include "generator/tech_level_roll.h"
#include "model/world_type.h"

#include <algorithm>
#include <array>

namespace kelvara {

namespace {

// The shared ending for worlds without people. Inferno and radWorld come here directly, other
// kinds when their population works out at 0 or less. No dice are rolled for government, law level
// or starport, and the tech level follows from the maximum alone.
UWP uninhabitedProfile(RandomSource& random, int size, int atmosphere, int hydrographics,
                       TechnologyLevel maxTechLevel, WorldType type)
{
    UWP profile;
    profile.starport = Starport::typeY;
    profile.size = size;
    profile.atmosphere = atmosphere;
    profile.hydrographics = hydrographics;
    profile.population = 0;
    profile.government = 0;
    profile.lawLevel = 0;
    profile.techLevel = uninhabitedTechLevel(maxTechLevel);
    profile.populationMultiplier = 0;
    profile.density = randomDensity(type, random);
    return profile;
}

bool lowersPopulation(int atmosphere)
{
    switch (atmosphere) {
    case 2: case 4: case 7: case 9: case 11: case 12:
        return true;
    default:
        return false;
    }
}

using TypeRow = std::array<WorldType, 6>;

// Repeats in a row are its weights: iceworld fills three of the six places here but two in
// satelliteOuter, where stormWorld takes the other.
constexpr TypeRow otherWorldOuter{WorldType::worldlet, WorldType::iceworld, WorldType::bigWorld,
                                  WorldType::iceworld, WorldType::radWorld, WorldType::iceworld};
constexpr TypeRow otherWorldInner{WorldType::inferno, WorldType::innerWorld, WorldType::bigWorld,
                                  WorldType::stormWorld, WorldType::radWorld, WorldType::planet};
constexpr TypeRow satelliteOuter{WorldType::worldlet, WorldType::iceworld, WorldType::bigWorld,
                                 WorldType::stormWorld, WorldType::radWorld, WorldType::iceworld};
constexpr TypeRow satelliteInner = otherWorldInner;

WorldType pickType(RandomSource& random, const TypeRow& row)
{
    // The bound must match the six entries of TypeRow.
    return row[size_t(random.randomBelow(6))];
}

} // namespace

int randomWorldSize(RandomSource& random)
{
    const int size = dice::twoD6(random) - 2;
    // The extra die is rolled only on a 10, so the number of dice used varies.
    return size == 10 ? dice::d6(random) + 9 : size;
}

int randomStandardAtmosphere(RandomSource& random, int size)
{
    if (size == 0)
        return 0;
    return std::clamp(dice::flux(random) + size, 0, 15);
}

int randomHydrographics(RandomSource& random, int size, int atmosphere)
{
    if (size < 2)
        return 0;
    int hydrographics = dice::flux(random) + atmosphere;
    if (atmosphere < 2 || atmosphere > 9)
        hydrographics -= 4;
    // The limits come after the deduction: flux 2 with atmosphere 15 gives 17, then 13, then 10.
    // Limiting first would give 6.
    return std::clamp(hydrographics, 0, 10);
}

int randomPopulation(RandomSource& random, int atmosphere, int hydrographics, bool mainWorld)
{
    // The main world's roll ignores atmosphere and hydrographics.
    if (mainWorld) {
        const int population = dice::twoD6(random);
        return population == 12 ? dice::d4(random) + 11 : population;
    }
    int population = dice::twoD6(random) - 2;
    if (lowersPopulation(atmosphere))
        population -= 2;
    if (hydrographics < 1)
        population -= 1;
    // The floor applies before the caller adds its modifier. A roll of 5 gives 3, atmosphere 4
    // makes it 1, and hydrographics 0 makes it 0.
    return std::max(population, 0);
}

void rollGovernmentAndLawLevel(RandomSource& random, UWP& profile)
{
    // Population must already be set, and the law level builds on the government after its limits.
    profile.government = std::clamp<qint64>(dice::flux(random) + profile.population, 0, 15);
    profile.lawLevel = std::clamp<qint64>(dice::flux(random) + profile.government, 0, 18);
}

Starport randomSecondaryStarport(RandomSource& random, qint64 population)
{
    // Population 6 with a die of 3 leaves 3, a typeG; population 1 can only give typeY.
    const qint64 value = population - dice::d6(random);
    if (value <= 0)
        return Starport::typeY;
    if (value <= 2)
        return Starport::typeH;
    if (value == 3)
        return Starport::typeG;
    return Starport::typeF;
}

UWP completeSecondaryProfile(RandomSource& random, int size, int atmosphere, int hydrographics,
                             int populationModifier, qint64 populationCap,
                             const TechLevelOptions& techLevels, WorldType type)
{
    qint64 rolled = randomPopulation(random, atmosphere, hydrographics, false) + populationModifier;
    // The cap comes after the modifier: a roll of 9 with modifier -4 and cap 6 stays 5, while
    // capping first would leave 2. A cap of 0 or less makes every world uninhabited.
    rolled = std::min(rolled, populationCap);
    if (rolled <= 0)
        return uninhabitedProfile(random, size, atmosphere, hydrographics,
                                  techLevels.maxTechLevel, type);

    UWP profile;
    profile.size = size;
    profile.atmosphere = atmosphere;
    profile.hydrographics = hydrographics;
    profile.population = rolled;
    rollGovernmentAndLawLevel(random, profile);
    profile.starport = randomSecondaryStarport(random, rolled);
    // The tech level roll receives the profile as filled so far, so the codes above are set before
    // it.
    profile.techLevel = inhabitedTechLevel(random, profile, techLevels);
    profile.populationMultiplier = dice::d9(random);
    profile.density = randomDensity(type, random);
    return profile;
}

UWP secondaryWorldProfile(RandomSource& random, WorldType type, qint64 populationCap,
                          const TechLevelOptions& techLevels, std::optional<int> sizeCap)
{
    int size = 0;
    switch (type) {
    case WorldType::bigWorld: size = dice::twoD6(random) + 7; break;
    case WorldType::worldlet: size = dice::d3(random); break;
    case WorldType::stormWorld:
    case WorldType::radWorld: size = dice::twoD6(random); break;
    case WorldType::inferno: size = dice::d6(random) + 6; break;
    default: size = randomWorldSize(random); break;
    }
    // The cap must come before the second switch, because atmosphere and hydrographics are rolled
    // from the final size.
    if (sizeCap)
        size = std::min(size, *sizeCap);

    switch (type) {
    case WorldType::inferno:
        // A body capped to size 0 has no atmosphere, whatever its kind.
        return uninhabitedProfile(random, size, size == 0 ? 0 : 11, 0, techLevels.maxTechLevel,
                                  type);
    case WorldType::radWorld: {
        const int atmosphere = randomStandardAtmosphere(random, size);
        const int hydrographics = randomHydrographics(random, size, atmosphere);
        return uninhabitedProfile(random, size, atmosphere, hydrographics,
                                  techLevels.maxTechLevel, type);
    }
    case WorldType::stormWorld: {
        const int atmosphere = std::min(randomStandardAtmosphere(random, size) + 4, 15);
        // Hydrographics use the raised atmosphere, so both deductions can apply: a rolled 7
        // becomes 11, and with flux 0 at size 2 or more that gives 11 - 4 = 7, then 3 here.
        const int hydrographics = std::max(randomHydrographics(random, size, atmosphere) - 4, 0);
        return completeSecondaryProfile(random, size, atmosphere, hydrographics, -4, populationCap,
                                        techLevels, type);
    }
    case WorldType::innerWorld: {
        const int atmosphere = randomStandardAtmosphere(random, size);
        const int hydrographics = std::max(randomHydrographics(random, size, atmosphere) - 4, 0);
        return completeSecondaryProfile(random, size, atmosphere, hydrographics, -4, populationCap,
                                        techLevels, type);
    }
    default: {
        const int atmosphere = randomStandardAtmosphere(random, size);
        const int hydrographics = randomHydrographics(random, size, atmosphere);
        // The secondary population roll reaches 10 at most, so an iceworld never exceeds 4.
        const int modifier = type == WorldType::iceworld ? -6 : 0;
        return completeSecondaryProfile(random, size, atmosphere, hydrographics, modifier,
                                        populationCap, techLevels, type);
    }
    }
}

WorldType randomWorldType(RandomSource& random, OrbitZone zone)
{
    // Every zone other than outer uses the inner row.
    return pickType(random, zone == OrbitZone::outer ? otherWorldOuter : otherWorldInner);
}

WorldType randomSatelliteType(RandomSource& random, OrbitZone zone)
{
    return pickType(random, zone == OrbitZone::outer ? satelliteOuter : satelliteInner);
}

WorldType correctedWorldType(WorldType rolled, qint64 size)
{
    WorldType type = rolled;
    // An uncapped bigWorld has size 9 to 19, so only a size cap can bring it below 4.
    if (type == WorldType::bigWorld && size < 4)
        type = WorldType::worldlet;
    else if (type == WorldType::bigWorld && size <= 10)
        type = WorldType::planet;
    // Tested last so that it overrides the names above: a bigWorld of size 0 first becomes a
    // worldlet, then a planetoidBelt.
    if (size == 0)
        type = WorldType::planetoidBelt;
    return type;
}

} // namespace kelvara
