// The quality of a world's starport; the file stores the quality text, the profile code its letter.
#pragma once

#include "model/code_table.h"

#include <QString>

#include <optional>

namespace kelvara {

enum class Starport { typeA, typeB, typeC, typeD, typeE, typeX, typeF, typeG, typeH, typeY };

template <>
struct CodeTable<Starport> {
    static constexpr const char* name = "Starport";
    static constexpr std::array<std::pair<Starport, std::string_view>, 10> entries{{
        {Starport::typeA, "Excellent"},
        {Starport::typeB, "Good"},
        {Starport::typeC, "Routine"},
        {Starport::typeD, "Poor"},
        {Starport::typeE, "Frontier"},
        {Starport::typeX, "None"},
        {Starport::typeF, "Good (Sp)"},
        {Starport::typeG, "Poor (Sp)"},
        {Starport::typeH, "Basic (Sp)"},
        {Starport::typeY, "None (Sp)"},
    }};
};

// The one-letter code of the profile ("A" for typeA, "X" for typeX …).
QString code(Starport starport);
// The starport with that capital letter, or none.
std::optional<Starport> starportFromCode(const QString& letter);

} // namespace kelvara
