/*
 * Lists the digits of a world profile in a fixed order and gives each its display name.
 */
#include "worlds/profile_digit.h"

namespace kelvara {

std::array<ProfileDigit, 8> allProfileDigits()
{
    // The list must be kept complete by hand: std::array accepts too few values and fills the rest
    // with the zero enumerator, here starport.
    return {ProfileDigit::starport,   ProfileDigit::size,       ProfileDigit::atmosphere,
            ProfileDigit::hydrographics, ProfileDigit::population, ProfileDigit::government,
            ProfileDigit::lawLevel,   ProfileDigit::techLevel};
}

QString digitName(ProfileDigit digit)
{
    switch (digit) {
    case ProfileDigit::starport:
        return QStringLiteral("Starport");
    case ProfileDigit::size:
        return QStringLiteral("Size");
    case ProfileDigit::atmosphere:
        return QStringLiteral("Atmosphere");
    case ProfileDigit::hydrographics:
        return QStringLiteral("Hydrographics");
    case ProfileDigit::population:
        return QStringLiteral("Population");
    case ProfileDigit::government:
        return QStringLiteral("Government");
    case ProfileDigit::lawLevel:
        return QStringLiteral("Law Level");
    case ProfileDigit::techLevel:
        return QStringLiteral("Tech Level");
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

} // namespace kelvara
