// The prevalent race of a world, stored by its case name.
#pragma once

#include "model/code_table.h"
#include "model/technology_level.h"

#include <QString>

#include <vector>

namespace kelvara {

enum class Race {
    corporation,
    human,
    mixed,
    none,
    unknown,
    dralasite,
    humma,
    ifshnits,
    mechanon,
    mhemne,
    mixedRIM,
    osakar,
    sathar,
    vrusk,
    yazirian,
    aslan,
    droyne,
    hiver,
    kkree,
    solomani,
    vargr,
    vilani,
    zhodani,
};

template <>
struct CodeTable<Race> {
    static constexpr const char* name = "Race";
    static constexpr std::array<std::pair<Race, std::string_view>, 23> entries{{
        {Race::corporation, "corporation"},
        {Race::human, "human"},
        {Race::mixed, "mixed"},
        {Race::none, "none"},
        {Race::unknown, "unknown"},
        {Race::dralasite, "dralasite"},
        {Race::humma, "humma"},
        {Race::ifshnits, "ifshnits"},
        {Race::mechanon, "mechanon"},
        {Race::mhemne, "mhemne"},
        {Race::mixedRIM, "mixedRIM"},
        {Race::osakar, "osakar"},
        {Race::sathar, "sathar"},
        {Race::vrusk, "vrusk"},
        {Race::yazirian, "yazirian"},
        {Race::aslan, "aslan"},
        {Race::droyne, "droyne"},
        {Race::hiver, "hiver"},
        {Race::kkree, "kkree"},
        {Race::solomani, "solomani"},
        {Race::vargr, "vargr"},
        {Race::vilani, "vilani"},
        {Race::zhodani, "zhodani"},
    }};
};

QString description(Race race);
// The tech-level notations whose universes offer the race; the first five cases have both.
std::vector<TechnologyLevelSystem> systems(Race race);
// Ordering by lower-cased display name.
bool precedes(Race a, Race b);

// The races of one notation, in case order.
template <>
std::vector<Race> cases<Race>(TechnologyLevelSystem system);

} // namespace kelvara
