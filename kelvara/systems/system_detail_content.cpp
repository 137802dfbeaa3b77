/*
 * Gathers the display texts for one hex and its main world. SystemDetailContent::of() first swaps
 * the record it was given for the universe's current one, then reads names, notes and profile from
 * that copy and asks the universe for factions and rutters. The result is a value of its own, so
 * later edits show only after another call.
 */
#include "systems/system_detail_content.h"

#include "model/one_line_text.h"
#include "model/text_case.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

HexData currentHex(const ZozuvuzezUniverse& universe, const HexData& initialHex)
{
    const auto& hexes = universe.data();
    const auto found = std::ranges::find(hexes, initialHex.id, &HexData::id);
    return found == hexes.end() ? initialHex : *found;
}

SystemDetailContent SystemDetailContent::of(const ZozuvuzezUniverse& universe, const HexData& initialHex)
{
    SystemDetailContent content;
    content.hex = currentHex(universe, initialHex);
    // A reference into content.hex, so that member must be filled before this line and not
    // reassigned after it.
    const StarSystem& system = content.hex.starSystem;
    content.systemTitle = oneLineText(system.name, QStringLiteral("Unnamed System"));
    content.addressText = content.hex.coordinates.description();
    const WorldData* main = system.mainWorld();
    content.mainWorldName = main ? oneLineText(main->name, QStringLiteral("—")) : QStringLiteral("—");
    if (main) {
        // The list's one-line text with its bracketed trade classes moved to a line of their own.
        content.profileText = system.profileLine(*main);
        const qsizetype bracket = content.profileText.lastIndexOf(QStringLiteral(" ["));
        // Only the space is replaced, so the bracket opens the second line: "X [A]" becomes "X"
        // above "[A]".
        if (bracket >= 0)
            content.profileText.replace(bracket, 1, QLatin1Char('\n'));
        content.mainWorldNotes = main->notes;
        for (WorldTag tag : main->worldTags)
            content.mainWorldTagNames << capitalizedWords(rawValue(tag));
        content.mainWorldFactions = universe.factions(*main);
    }
    // The kelvara:: prefix is needed: inside this member function the bare name finds the data
    // member, not the free function.
    content.rutterDestinations = kelvara::rutterDestinations(universe, content.hex.coordinates);
    content.rutterHeading = kelvara::rutterHeading(universe.usesTravellerTechLevels());
    return content;
}

} // namespace kelvara
