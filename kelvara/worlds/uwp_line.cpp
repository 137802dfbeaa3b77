/*
 * Joins a world's profile values into one display text.
 */
#include "worlds/uwp_line.h"

#include "model/galactic_coordinates.h"

namespace kelvara {

QString uwpLineText(const UWP& uwp, int belts, int gasGiants, const WorldData& world, bool twoLines)
{
    // The three counts stand unspaced: multiplier 3, one belt and two gas giants give "312".
    return uwp.code() + QLatin1Char(' ') + eHexDigit(uwp.populationMultiplier) + eHexDigit(belts)
        + eHexDigit(gasGiants) + QLatin1Char(' ') + world.compactDayYearText()
        + (twoLines ? QLatin1Char('\n') : QLatin1Char(' ')) + QLatin1Char('[')
        + world.tradeClassCodes() + QLatin1Char(']');
}

} // namespace kelvara
