// The kind of an asset of a faction; screens derive their labels from the raw value.
#pragma once

#include "model/code_table.h"

namespace kelvara {

enum class AssetType {
    starship,
    specialForces,
    logisticFacility,
    tactics,
    militaryUnit,
    special,
    facility,
};

template <>
struct CodeTable<AssetType> {
    static constexpr const char* name = "AssetType";
    static constexpr std::array<std::pair<AssetType, std::string_view>, 7> entries{{
        {AssetType::starship, "starship"},
        {AssetType::specialForces, "specialForces"},
        {AssetType::logisticFacility, "logisticFacility"},
        {AssetType::tactics, "tactics"},
        {AssetType::militaryUnit, "militaryUnit"},
        {AssetType::special, "special"},
        {AssetType::facility, "facility"},
    }};
};

} // namespace kelvara
