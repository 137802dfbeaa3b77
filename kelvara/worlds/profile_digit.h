// The eight digits of a world profile that the world editor offers as menus.
#pragma once

#include <QString>

#include <array>

namespace kelvara {

// In the order of the editor's rows. Starport and tech level are codes; their values in the
// editor's choices are the case's position in its table.
enum class ProfileDigit {
    starport,
    size,
    atmosphere,
    hydrographics,
    population,
    government,
    lawLevel,
    techLevel,
};

std::array<ProfileDigit, 8> allProfileDigits();
// The row's label and menu title: "Starport", "Size" … "Law Level", "Tech Level".
QString digitName(ProfileDigit digit);

} // namespace kelvara
