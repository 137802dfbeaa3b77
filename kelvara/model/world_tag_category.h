// The groups of world tags that the world editor offers as menus.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace kelvara {

// The value of each case is its position; categories are never stored.
enum class WorldTagCategory {
    environment = 0,
    society,
    powerConflict,
    people,
    economyTech,
    mystery,
    zone,
    government,
};

std::array<WorldTagCategory, 8> allWorldTagCategories();
// Every category but government, in order.
template <typename E>
std::vector<E> selectableCases();
template <>
std::vector<WorldTagCategory> selectableCases<WorldTagCategory>();
// The category at position 0 to 7, or none.
std::optional<WorldTagCategory> worldTagCategoryFromRawValue(int raw);

} // namespace kelvara
