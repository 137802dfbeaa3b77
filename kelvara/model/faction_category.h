// The six kinds of faction, by which the sidebar groups them.
#pragma once

#include "model/code_table.h"

#include <QString>

namespace kelvara {

enum class FactionCategory {
    megacorporation,
    race,
    group,
    political,
    religious,
    other,
};

template <>
struct CodeTable<FactionCategory> {
    static constexpr const char* name = "FactionCategory";
    static constexpr std::array<std::pair<FactionCategory, std::string_view>, 6> entries{{
        {FactionCategory::megacorporation, "megacorporation"},
        {FactionCategory::race, "race"},
        {FactionCategory::group, "group"},
        {FactionCategory::political, "political"},
        {FactionCategory::religious, "religious"},
        {FactionCategory::other, "other"},
    }};
};

// The plural title of the category's group: "Megacorps", "Races", "Groups", "Polities",
// "Religions", "Others".
QString description(FactionCategory category);

} // namespace kelvara
