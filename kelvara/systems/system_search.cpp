/*
 * Tests a hex against the search text, trying address, system name and world names in turn and
 * stopping at the first hit; the caller trims the text beforehand.
 */
#include "systems/system_search.h"

#include "model/one_line_text.h"

namespace kelvara {

QString trimmedSearchText(const QString& searchText)
{
    return searchText.trimmed();
}

QString searchAddressText(const GalacticCoordinates& coordinates)
{
    return coordinates.description() + QLatin1Char(' ') + coordinates.subsectorLetter();
}

bool matchesSystemSearch(const HexData& hex, const QString& trimmedText)
{
    if (trimmedText.isEmpty())
        return true;
    // The address is searched as one text, space included: "0102 A" finds "00-0102 A", "0102A"
    // does not.
    if (searchAddressText(hex.coordinates).contains(trimmedText, Qt::CaseInsensitive))
        return true;
    if (oneLineText(hex.starSystem.name).contains(trimmedText, Qt::CaseInsensitive))
        return true;
    for (const Star& star : hex.starSystem.stars)
        for (const WorldData& world : star.worlds)
            if (oneLineText(world.name).contains(trimmedText, Qt::CaseInsensitive))
                return true;
    return false;
}

} // namespace kelvara
