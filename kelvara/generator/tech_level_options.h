// How the generator sets the tech levels of the worlds it makes.
#pragma once

#include "model/technology_level.h"

namespace kelvara {

// Every level the generator makes is written in the notation of maxTechLevel (a world without
// people gets that notation's level 0) and comes no later than it. An inhabited world's level is
// rolled under it when randomTechLevel is on, else it is maxTechLevel itself.
struct TechLevelOptions {
    TechnologyLevel maxTechLevel = TechnologyLevel::tl4;
    bool randomTechLevel = true;

    // Levels rolled, none later than `maximum`.
    static TechLevelOptions rolled(TechnologyLevel maximum) { return {maximum, true}; }
    // Every inhabited world at `level`, without a roll.
    static TechLevelOptions fixed(TechnologyLevel level) { return {level, false}; }

    friend bool operator==(const TechLevelOptions&, const TechLevelOptions&) = default;
};

} // namespace kelvara
