// The luminosity class of a star, from supergiants (Ia) to white dwarfs (D).
#pragma once

#include "model/code_table.h"

#include <QString>

namespace kelvara {

enum class LuminosityClass { Ia, Ib, II, III, IV, V, VI, D };

template <>
struct CodeTable<LuminosityClass> {
    static constexpr const char* name = "LuminosityClass";
    static constexpr std::array<std::pair<LuminosityClass, std::string_view>, 8> entries{{
        {LuminosityClass::Ia, "Ia"},
        {LuminosityClass::Ib, "Ib"},
        {LuminosityClass::II, "II"},
        {LuminosityClass::III, "III"},
        {LuminosityClass::IV, "IV"},
        {LuminosityClass::V, "V"},
        {LuminosityClass::VI, "VI"},
        {LuminosityClass::D, "D"},
    }};
};

// "Main Sequence" for V, "White Dwarf" for D …
QString description(LuminosityClass luminosity);

} // namespace kelvara
