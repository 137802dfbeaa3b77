// The spectral type of a star, O (hottest) to M (coolest).
#pragma once

#include "model/code_table.h"

#include <QString>

namespace kelvara {

enum class SpectralType { O, B, A, F, G, K, M };

template <>
struct CodeTable<SpectralType> {
    static constexpr const char* name = "SpectralType";
    static constexpr std::array<std::pair<SpectralType, std::string_view>, 7> entries{{
        {SpectralType::O, "O"},
        {SpectralType::B, "B"},
        {SpectralType::A, "A"},
        {SpectralType::F, "F"},
        {SpectralType::G, "G"},
        {SpectralType::K, "K"},
        {SpectralType::M, "M"},
    }};
};

// The colour word of a type, as a star's display name begins ("Yellow" for G).
QString colorName(SpectralType type);

} // namespace kelvara
