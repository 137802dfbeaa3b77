// The orders in which the system list can show its hexes.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kelvara {

enum class SystemSort {
    coordinates,
    name,
    mainWorld,
};

// Every order, in the order the sort menu offers them.
inline constexpr std::array<SystemSort, 3> allSystemSorts{SystemSort::coordinates, SystemSort::name,
                                                          SystemSort::mainWorld};

// "Coordinates", "System Name", "Main World": the stored text and the menu text of an order.
QString rawValue(SystemSort sort);
// The order whose raw value is exactly the text (letter case included); none for any other text.
std::optional<SystemSort> systemSortFromRawValue(const QString& text);

} // namespace kelvara
