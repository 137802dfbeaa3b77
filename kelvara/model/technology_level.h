// Technology levels in the two notations a universe can use: "0" to "6" with "4+", and "TL0" to "TL22".
#pragma once

#include "model/code_table.h"

#include <QString>

#include <vector>

namespace kelvara {

// Levels compare by their place in this list (tl6 < ttl0). The raw value is also the label
// pickers and lists show.
enum class TechnologyLevel {
    tl0,
    tl1,
    tl2,
    tl3,
    tl4,
    tl4Plus,
    tl5,
    tl6,
    ttl0,
    ttl1,
    ttl2,
    ttl3,
    ttl4,
    ttl5,
    ttl6,
    ttl7,
    ttl8,
    ttl9,
    ttl10,
    ttl11,
    ttl12,
    ttl13,
    ttl14,
    ttl15,
    ttl16,
    ttl17,
    ttl18,
    ttl19,
    ttl20,
    ttl21,
    ttl22,
};

template <>
struct CodeTable<TechnologyLevel> {
    static constexpr const char* name = "TechnologyLevel";
    static constexpr std::array<std::pair<TechnologyLevel, std::string_view>, 31> entries{{
        {TechnologyLevel::tl0, "0"},
        {TechnologyLevel::tl1, "1"},
        {TechnologyLevel::tl2, "2"},
        {TechnologyLevel::tl3, "3"},
        {TechnologyLevel::tl4, "4"},
        {TechnologyLevel::tl4Plus, "4+"},
        {TechnologyLevel::tl5, "5"},
        {TechnologyLevel::tl6, "6"},
        {TechnologyLevel::ttl0, "TL0"},
        {TechnologyLevel::ttl1, "TL1"},
        {TechnologyLevel::ttl2, "TL2"},
        {TechnologyLevel::ttl3, "TL3"},
        {TechnologyLevel::ttl4, "TL4"},
        {TechnologyLevel::ttl5, "TL5"},
        {TechnologyLevel::ttl6, "TL6"},
        {TechnologyLevel::ttl7, "TL7"},
        {TechnologyLevel::ttl8, "TL8"},
        {TechnologyLevel::ttl9, "TL9"},
        {TechnologyLevel::ttl10, "TL10"},
        {TechnologyLevel::ttl11, "TL11"},
        {TechnologyLevel::ttl12, "TL12"},
        {TechnologyLevel::ttl13, "TL13"},
        {TechnologyLevel::ttl14, "TL14"},
        {TechnologyLevel::ttl15, "TL15"},
        {TechnologyLevel::ttl16, "TL16"},
        {TechnologyLevel::ttl17, "TL17"},
        {TechnologyLevel::ttl18, "TL18"},
        {TechnologyLevel::ttl19, "TL19"},
        {TechnologyLevel::ttl20, "TL20"},
        {TechnologyLevel::ttl21, "TL21"},
        {TechnologyLevel::ttl22, "TL22"},
    }};
};

// The notation of a universe's levels; never stored.
enum class TechnologyLevelSystem { swn, traveller };

QString eraName(TechnologyLevel level);
// The one extended-hex digit of the profile code ("4" for "4+", "C" for "TL12").
QString uwpDigit(TechnologyLevel level);
// The level as a number: 4 for "4+", 12 for "TL12".
int numericValue(TechnologyLevel level);
bool usesTravellerNotation(TechnologyLevel level);

// The levels of one notation, in case order.
template <typename E>
std::vector<E> cases(TechnologyLevelSystem system);
template <>
std::vector<TechnologyLevel> cases<TechnologyLevel>(TechnologyLevelSystem system);

} // namespace kelvara
