// The kind of a nebula.
#pragma once

#include "model/code_table.h"

#include <QString>

namespace kelvara {

enum class NebulaType {
    emission,
    reflection,
    dark,
    planetary,
    supernovaRemnant,
};

template <>
struct CodeTable<NebulaType> {
    static constexpr const char* name = "NebulaType";
    static constexpr std::array<std::pair<NebulaType, std::string_view>, 5> entries{{
        {NebulaType::emission, "emission"},
        {NebulaType::reflection, "reflection"},
        {NebulaType::dark, "dark"},
        {NebulaType::planetary, "planetary"},
        {NebulaType::supernovaRemnant, "supernovaRemnant"},
    }};
};

// The text lists and pickers show, such as "Supernova Remnant".
QString description(NebulaType type);

} // namespace kelvara
