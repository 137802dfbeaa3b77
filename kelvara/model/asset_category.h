// The rating an asset of a faction belongs to.
#pragma once

#include "model/code_table.h"

namespace kelvara {

// Alphabetical, unlike the order force, cunning, wealth of a faction's ratings.
enum class AssetCategory {
    cunning,
    force,
    wealth,
};

template <>
struct CodeTable<AssetCategory> {
    static constexpr const char* name = "AssetCategory";
    static constexpr std::array<std::pair<AssetCategory, std::string_view>, 3> entries{{
        {AssetCategory::cunning, "cunning"},
        {AssetCategory::force, "force"},
        {AssetCategory::wealth, "wealth"},
    }};
};

} // namespace kelvara
