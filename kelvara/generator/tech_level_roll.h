// The tech-level roll of a world profile, written in the notation of a maximum level and capped by it.
#pragma once

#include "generator/tech_level_options.h"
#include "model/random_source.h"
#include "model/technology_level.h"
#include "model/uwp.h"

namespace kelvara {

// The level of a world without population: TL0 or 0, in the notation of maxTechLevel.
TechnologyLevel uninhabitedTechLevel(TechnologyLevel maxTechLevel);

// The sum of the modifiers that starport, size, atmosphere, hydrographics, population and
// government give to the roll.
int techLevelModifier(const UWP& profile);

// The level for a rolled value, in the notation of maxTechLevel, never later than maxTechLevel.
TechnologyLevel techLevelForRoll(int roll, TechnologyLevel maxTechLevel);

// One die plus techLevelModifier(profile), turned into a level by techLevelForRoll.
TechnologyLevel rollTechLevel(RandomSource& random, const UWP& profile, TechnologyLevel maxTechLevel);

// The level of an inhabited world with this profile: rolled by rollTechLevel when
// techLevels.randomTechLevel is on, else techLevels.maxTechLevel without a roll.
TechnologyLevel inhabitedTechLevel(RandomSource& random, const UWP& profile,
                                   const TechLevelOptions& techLevels);

} // namespace kelvara
