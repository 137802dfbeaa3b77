// Whose view of the universe the star map shows: the referee's (everything) or the players'.
#pragma once

#include "model/code_table.h"

#include <QString>

#include <array>
#include <string_view>
#include <utility>

namespace kelvara {

// View state only: never written to a file.
enum class MapViewMode {
    referee,
    player,
};

template <>
struct CodeTable<MapViewMode> {
    static constexpr const char* name = "MapViewMode";
    static constexpr std::array<std::pair<MapViewMode, std::string_view>, 2> entries{{
        {MapViewMode::referee, "referee"},
        {MapViewMode::player, "player"},
    }};
};

// "Referee" or "Player".
QString displayName(MapViewMode mode);

} // namespace kelvara
