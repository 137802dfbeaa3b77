/*
 * Turns a hex record into the texts of its list row. Both forms of SystemListRowContent::of run
 * through the one with the flag, so a row comes out the same whether its rutters are found by a
 * walk or through the index. The lines for further worlds come from namedWorlds, which picks and
 * sorts them.
 */
#include "systems/system_list_row_content.h"

#include "model/one_line_text.h"
#include "model/text_case.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

namespace {

QStringList tagDisplayNames(const WorldData& world)
{
    QStringList names;
    for (WorldTag tag : world.worldTags)
        names << capitalizedWords(rawValue(tag));
    return names;
}

} // namespace

SystemListRowContent SystemListRowContent::of(const ZozuvuzezUniverse& universe, const HexData& hex,
                                              const RutterIndex& rutters)
{
    // With the flag false the walk over all rutters is left out; its result would be replaced on
    // the next line.
    SystemListRowContent content = of(universe, hex, false);
    // The kelvara:: is needed: inside this struct the bare name finds the data member, not the
    // free function.
    content.rutterDestinations = kelvara::rutterDestinations(universe, hex.coordinates, rutters);
    return content;
}

SystemListRowContent SystemListRowContent::of(const ZozuvuzezUniverse& universe, const HexData& hex, bool withRutters)
{
    const StarSystem& system = hex.starSystem;
    SystemListRowContent content;
    content.addressText = hex.coordinates.description() + QStringLiteral(" [") + hex.coordinates.subsectorLetter()
        + QStringLiteral("] ·");
    content.title = oneLineText(system.name, QStringLiteral("Unnamed System"));
    content.notes = hex.notes;
    const WorldData* main = system.mainWorld();
    content.mainWorldName = main ? oneLineText(main->name, QStringLiteral("—")) : QStringLiteral("—");
    // Without a main world the profile stays unset and the notes, tags and factions stay empty.
    if (main) {
        content.mainWorldProfile = system.profileLine(*main);
        content.mainWorldNotes = main->notes;
        content.tagNames = tagDisplayNames(*main);
        content.factions = universe.factions(*main);
    }
    for (const WorldData* world : kelvara::namedWorlds(system))
        content.namedWorlds.push_back(
            NamedWorldLine{oneLineText(world->name), system.profileLine(*world), world->notes});
    if (withRutters)
        content.rutterDestinations = kelvara::rutterDestinations(universe, hex.coordinates);
    content.rutterHeading = kelvara::rutterHeading(universe.usesTravellerTechLevels());
    return content;
}

// The result points into the stars' own world lists, so the argument must not be a temporary that
// ends before the pointers are used.
std::vector<const WorldData*> namedWorlds(const StarSystem& system)
{
    std::vector<const WorldData*> worlds;
    for (const Star& star : system.stars)
        for (const WorldData& world : star.worlds)
            if (!world.mainWorld && !world.name.isEmpty() && world.name != world.typeDisplayName())
                worlds.push_back(&world);
    // The satellite orbit decides only between worlds of the same sun orbit.
    std::stable_sort(worlds.begin(), worlds.end(), [](const WorldData* a, const WorldData* b) {
        if (a->sunOrbit != b->sunOrbit)
            return a->sunOrbit < b->sunOrbit;
        return rawValue(a->satelliteOrbit) < rawValue(b->satelliteOrbit);
    });
    return worlds;
}

} // namespace kelvara
