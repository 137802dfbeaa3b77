/*
 * Builds the display rows in one pass over the stars and copies what each row needs, so the result
 * holds no pointer into the system.
 */
#include "systems/system_editor_world_list.h"

#include "model/code_table.h"

#include <algorithm>

namespace kelvara {

std::vector<SystemEditorWorldSection> systemEditorWorldList(const StarSystem& system)
{
    const bool sections = system.stars.size() >= 2;
    std::vector<SystemEditorWorldSection> list;
    list.reserve(system.stars.size());
    for (size_t s = 0; s < system.stars.size(); ++s) {
        const Star& star = system.stars[s];
        SystemEditorWorldSection section;
        if (sections) {
            section.header = (s == 0 ? QStringLiteral("Primary") : QStringLiteral("Companion")) +
                             QStringLiteral(" \u2014 ") + star.code();
        }
        // Sorting pointers copies no world and leaves the stored order of the const system alone.
        std::vector<const WorldData*> worlds;
        worlds.reserve(star.worlds.size());
        for (const WorldData& world : star.worlds)
            worlds.push_back(&world);
        // Worlds stored as orbit 3 "A", 3 "0" and -1 "0" come out tagged -1, 3 and ↳A; worlds
        // equal in both orbits keep their stored order.
        std::stable_sort(worlds.begin(), worlds.end(), [](const WorldData* a, const WorldData* b) {
            if (a->sunOrbit != b->sunOrbit)
                return rawValue(a->sunOrbit) < rawValue(b->sunOrbit);
            return rawValue(a->satelliteOrbit) < rawValue(b->satelliteOrbit);
        });
        for (const WorldData* world : worlds) {
            SystemEditorWorldRow row;
            row.worldID = world->id;
            // Judged from this world alone, so a satellite counts as one even when no planet
            // shares its orbit.
            row.satellite = world->satelliteOrbit != PlanetOrbits::planetOrbit0;
            row.orbitTag = row.satellite ? QStringLiteral("\u21B3") + rawValue(world->satelliteOrbit)
                                         : QString::number(rawValue(world->sunOrbit));
            row.mainWorld = world->mainWorld;
            row.name = world->displayName();
            section.rows.push_back(std::move(row));
        }
        // Added even when the star has no worlds, so section s belongs to star s.
        list.push_back(std::move(section));
    }
    return list;
}

} // namespace kelvara
