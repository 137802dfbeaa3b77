// Two-letter trade classes that sum up a world, and the rules that derive most of them.
#pragma once

#include "model/code_table.h"

#include <QString>

#include <vector>

namespace kelvara {

struct UWP;

// The raw value is the two-letter code. Classes from farming on are never derived by classify();
// they come from stored files and imported sector data.
enum class TradeClass {
    asteroid,
    desert,
    fluidOceans,
    garden,
    hellworld,
    iceCapped,
    ocean,
    vacuum,
    water,
    barren,
    dieback,
    lowPopulation,
    nonIndustrial,
    preHighPopulation,
    highPopulation,
    preAgricultural,
    agricultural,
    nonAgricultural,
    preIndustrial,
    industrial,
    poor,
    preRich,
    rich,
    lowTechnology,
    highTechnology,
    frozen,
    hot,
    tropic,
    cold,
    tundra,
    twilightZone,
    locked,
    farming,
    mining,
    militaryRule,
    prisonCamp,
    penalColony,
    reserve,
    subsectorCapital,
    sectorCapital,
    capital,
    colony,
    satellite,
    forbidden,
    puzzle,
    danger,
    dataRepository,
    ancientSite,
    researchStation,
};

template <>
struct CodeTable<TradeClass> {
    static constexpr const char* name = "TradeClass";
    static constexpr std::array<std::pair<TradeClass, std::string_view>, 49> entries{{
        {TradeClass::asteroid, "As"},
        {TradeClass::desert, "De"},
        {TradeClass::fluidOceans, "Fl"},
        {TradeClass::garden, "Ga"},
        {TradeClass::hellworld, "He"},
        {TradeClass::iceCapped, "Ic"},
        {TradeClass::ocean, "Oc"},
        {TradeClass::vacuum, "Va"},
        {TradeClass::water, "Wa"},
        {TradeClass::barren, "Ba"},
        {TradeClass::dieback, "Di"},
        {TradeClass::lowPopulation, "Lo"},
        {TradeClass::nonIndustrial, "Ni"},
        {TradeClass::preHighPopulation, "Ph"},
        {TradeClass::highPopulation, "Hi"},
        {TradeClass::preAgricultural, "Pa"},
        {TradeClass::agricultural, "Ag"},
        {TradeClass::nonAgricultural, "Na"},
        {TradeClass::preIndustrial, "Pi"},
        {TradeClass::industrial, "In"},
        {TradeClass::poor, "Po"},
        {TradeClass::preRich, "Pr"},
        {TradeClass::rich, "Ri"},
        {TradeClass::lowTechnology, "Lt"},
        {TradeClass::highTechnology, "Ht"},
        {TradeClass::frozen, "Fr"},
        {TradeClass::hot, "Ho"},
        {TradeClass::tropic, "Tr"},
        {TradeClass::cold, "Co"},
        {TradeClass::tundra, "Tu"},
        {TradeClass::twilightZone, "Tz"},
        {TradeClass::locked, "Lk"},
        {TradeClass::farming, "Fa"},
        {TradeClass::mining, "Mi"},
        {TradeClass::militaryRule, "Mr"},
        {TradeClass::prisonCamp, "Px"},
        {TradeClass::penalColony, "Pe"},
        {TradeClass::reserve, "Re"},
        {TradeClass::subsectorCapital, "Cp"},
        {TradeClass::sectorCapital, "Cs"},
        {TradeClass::capital, "Cx"},
        {TradeClass::colony, "Cy"},
        {TradeClass::satellite, "Sa"},
        {TradeClass::forbidden, "Fo"},
        {TradeClass::puzzle, "Pz"},
        {TradeClass::danger, "Da"},
        {TradeClass::dataRepository, "Ab"},
        {TradeClass::ancientSite, "An"},
        {TradeClass::researchStation, "Rs"},
    }};
};

QString code(TradeClass tradeClass);
QString name(TradeClass tradeClass);
// The map's marker for a class: "X", "R", "Γ red" or, for most classes, the empty text.
QString mapMarker(TradeClass tradeClass);

// The classes a world's profile, climate code (0 to 7) and tide lock give, in case order of the
// rules, without duplicates. Climate codes outside 0 to 7 add no climate class.
std::vector<TradeClass> classify(const UWP& uwp, int climate, bool tideLocked);

} // namespace kelvara
