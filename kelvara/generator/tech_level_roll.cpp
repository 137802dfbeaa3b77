/*
 * Turns a world profile into a tech level by adding a die to the profile's modifiers and looking
 * the sum up in the notation of the maximum level. The maximum thus both picks the notation and
 * caps the result. With the roll switched off the maximum is returned as it is, and no die is
 * drawn.
 */
#include "generator/tech_level_roll.h"

#include "generator/dice.h"

#include <algorithm>

namespace kelvara {

TechnologyLevel uninhabitedTechLevel(TechnologyLevel maxTechLevel)
{
    return usesTravellerNotation(maxTechLevel) ? TechnologyLevel::ttl0 : TechnologyLevel::tl0;
}

int techLevelModifier(const UWP& profile)
{
    // Values that match no case add nothing. Starport A, size 1, atmosphere 0, hydrographics 10,
    // population 10 and government 5 give 6 + 2 + 1 + 2 + 4 + 1 = 16.
    int modifier = 0;
    switch (profile.starport) {
    case Starport::typeA: modifier += 6; break;
    case Starport::typeB: modifier += 4; break;
    case Starport::typeC: modifier += 2; break;
    case Starport::typeX: modifier -= 4; break;
    default: break;
    }
    if (profile.size >= 0 && profile.size <= 1)
        modifier += 2;
    else if (profile.size >= 2 && profile.size <= 4)
        modifier += 1;
    if ((profile.atmosphere >= 0 && profile.atmosphere <= 3) || profile.atmosphere >= 10)
        modifier += 1;
    if (profile.hydrographics == 9)
        modifier += 1;
    else if (profile.hydrographics == 10)
        modifier += 2;
    if (profile.population >= 0 && profile.population <= 5)
        modifier += 1;
    else if (profile.population == 9)
        modifier += 2;
    else if (profile.population >= 10)
        modifier += 4;
    if (profile.government == 0 || profile.government == 5)
        modifier += 1;
    else if (profile.government == 13)
        modifier -= 2;
    return modifier;
}

TechnologyLevel techLevelForRoll(int roll, TechnologyLevel maxTechLevel)
{
    TechnologyLevel level;
    if (usesTravellerNotation(maxTechLevel)) {
        const auto levels = cases<TechnologyLevel>(TechnologyLevelSystem::traveller);
        // The sum can fall below 0 or pass the last level, so it is clamped to a valid index: -3
        // takes the first level.
        level = levels[size_t(std::clamp(roll, 0, int(levels.size()) - 1))];
    } else if (roll <= 0) {
        level = TechnologyLevel::tl0;
    } else if (roll <= 2) {
        level = TechnologyLevel::tl1;
    } else if (roll <= 9) {
        level = TechnologyLevel::tl2;
    } else if (roll == 10) {
        level = TechnologyLevel::tl3;
    } else if (roll <= 15) {
        level = TechnologyLevel::tl4;
    } else if (roll <= 18) {
        level = TechnologyLevel::tl5;
    } else {
        level = TechnologyLevel::tl6;
    }
    // Both levels are in one notation here, so they compare directly: a roll of 16 gives tl5,
    // which a maximum of tl4 lowers to tl4.
    return maxTechLevel < level ? maxTechLevel : level;
}

TechnologyLevel rollTechLevel(RandomSource& random, const UWP& profile, TechnologyLevel maxTechLevel)
{
    const int roll = dice::d6(random) + techLevelModifier(profile);
    return techLevelForRoll(roll, maxTechLevel);
}

TechnologyLevel inhabitedTechLevel(RandomSource& random, const UWP& profile,
                                   const TechLevelOptions& techLevels)
{
    return techLevels.randomTechLevel ? rollTechLevel(random, profile, techLevels.maxTechLevel)
                                      : techLevels.maxTechLevel;
}

} // namespace kelvara
