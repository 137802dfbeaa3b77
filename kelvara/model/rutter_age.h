// How old the information of a rutter is.
#pragma once

#include "model/code_table.h"

#include <QString>

namespace kelvara {

enum class RutterAge {
    uncharted,
    recent,
    lessThanOne,
    oneToFive,
    fivePlus,
};

template <>
struct CodeTable<RutterAge> {
    static constexpr const char* name = "RutterAge";
    static constexpr std::array<std::pair<RutterAge, std::string_view>, 5> entries{{
        {RutterAge::uncharted, "uncharted"},
        {RutterAge::recent, "recent"},
        {RutterAge::lessThanOne, "lessThanOne"},
        {RutterAge::oneToFive, "oneToFive"},
        {RutterAge::fivePlus, "fivePlus"},
    }};
};

// The text lists and pickers show, such as "Recent (< 1 month)".
QString description(RutterAge age);

} // namespace kelvara
