// The bases a world can hold, stored by their one-letter code.
#pragma once

#include "model/code_table.h"

#include <QString>

namespace kelvara {

// The codes ascend with the cases, so sorting codes as text gives case order. Note that "K" is
// navalBase and "N" imperialNavalBase.
enum class Base {
    corsairBase,
    navalDepot,
    embassy,
    navalBase,
    militaryBase,
    imperialNavalBase,
    clanBase,
    scoutBase,
    tlaukhuBase,
    explorationBase,
    wayStation,
};

template <>
struct CodeTable<Base> {
    static constexpr const char* name = "Base";
    static constexpr std::array<std::pair<Base, std::string_view>, 11> entries{{
        {Base::corsairBase, "C"},
        {Base::navalDepot, "D"},
        {Base::embassy, "E"},
        {Base::navalBase, "K"},
        {Base::militaryBase, "M"},
        {Base::imperialNavalBase, "N"},
        {Base::clanBase, "R"},
        {Base::scoutBase, "S"},
        {Base::tlaukhuBase, "T"},
        {Base::explorationBase, "V"},
        {Base::wayStation, "W"},
    }};
};

QString name(Base base);
// The symbol the map draws for a base; wayStation is the scout triangle with the word "red".
QString mapGlyph(Base base);

} // namespace kelvara
