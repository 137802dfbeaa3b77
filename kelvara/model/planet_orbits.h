// The orbit of a satellite around its planet: "0" for a body that is no satellite, then A to Z.
#pragma once

#include "model/code_table.h"

namespace kelvara {

// Pairs each satellite orbit with a one-character code, through an enum and a CodeTable
// specialization that must list the same cases. The values run without gaps from 0 for
// planetOrbit0 through 1 for planetOrbitA to 26 for planetOrbitZ, so a case inserted in the middle
// shifts the values after it.
enum class PlanetOrbits {
    planetOrbit0,
    planetOrbitA,
    planetOrbitB,
    planetOrbitC,
    planetOrbitD,
    planetOrbitE,
    planetOrbitF,
    planetOrbitG,
    planetOrbitH,
    planetOrbitI,
    planetOrbitJ,
    planetOrbitK,
    planetOrbitL,
    planetOrbitM,
    planetOrbitN,
    planetOrbitO,
    planetOrbitP,
    planetOrbitQ,
    planetOrbitR,
    planetOrbitS,
    planetOrbitT,
    planetOrbitU,
    planetOrbitV,
    planetOrbitW,
    planetOrbitX,
    planetOrbitY,
    planetOrbitZ,
};

// Gives generic code the type's name and its codes at compile time, with no conversion functions
// written for this enum.
template <>
struct CodeTable<PlanetOrbits> {
    static constexpr const char* name = "PlanetOrbits";
    // The size must match the number of rows: a row too many does not compile, but a missing one
    // leaves a last entry of planetOrbit0 with an empty code.
    static constexpr std::array<std::pair<PlanetOrbits, std::string_view>, 27> entries{{
        {PlanetOrbits::planetOrbit0, "0"},
        {PlanetOrbits::planetOrbitA, "A"},
        {PlanetOrbits::planetOrbitB, "B"},
        {PlanetOrbits::planetOrbitC, "C"},
        {PlanetOrbits::planetOrbitD, "D"},
        {PlanetOrbits::planetOrbitE, "E"},
        {PlanetOrbits::planetOrbitF, "F"},
        {PlanetOrbits::planetOrbitG, "G"},
        {PlanetOrbits::planetOrbitH, "H"},
        {PlanetOrbits::planetOrbitI, "I"},
        {PlanetOrbits::planetOrbitJ, "J"},
        {PlanetOrbits::planetOrbitK, "K"},
        {PlanetOrbits::planetOrbitL, "L"},
        {PlanetOrbits::planetOrbitM, "M"},
        {PlanetOrbits::planetOrbitN, "N"},
        {PlanetOrbits::planetOrbitO, "O"},
        {PlanetOrbits::planetOrbitP, "P"},
        {PlanetOrbits::planetOrbitQ, "Q"},
        {PlanetOrbits::planetOrbitR, "R"},
        {PlanetOrbits::planetOrbitS, "S"},
        {PlanetOrbits::planetOrbitT, "T"},
        {PlanetOrbits::planetOrbitU, "U"},
        {PlanetOrbits::planetOrbitV, "V"},
        {PlanetOrbits::planetOrbitW, "W"},
        {PlanetOrbits::planetOrbitX, "X"},
        {PlanetOrbits::planetOrbitY, "Y"},
        {PlanetOrbits::planetOrbitZ, "Z"},
    }};
};

} // namespace kelvara
