/*
 * Turns a star system into the strings and flags of its world list. SystemWorlds::of first gathers
 * the header counts and the width of the longest profile line, then walks the stars in stored
 * order, sorts each star's worlds and has rowFor make one row per world. The functions work from
 * the system passed in and share no state, so they can be called in any order.
 */
#include "systems/system_worlds.h"

#include "model/compact_number.h"
#include "model/one_line_text.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace kelvara {

namespace {

constexpr qint64 rowHeight = 18;

bool isSatellite(const WorldData& world)
{
    return world.satelliteOrbit != PlanetOrbits::planetOrbit0;
}

SystemWorldRow rowFor(const WorldData& world, const StarSystem& system, qint64 width, bool compact)
{
    SystemWorldRow row;
    row.world = world;
    row.satellite = isSatellite(world);
    row.orbitText = row.satellite ? QStringLiteral("↳") + rawValue(world.satelliteOrbit)
                                  : QString::number(rawValue(world.sunOrbit));
    // The main world's name is bold even when it is the fallback "MW". Another world is bold only
    // if it has a name that differs from its type's display name.
    if (world.mainWorld) {
        row.nameText = oneLineText(world.name, QStringLiteral("MW"));
        row.nameBold = true;
    } else {
        row.nameText = world.displayName();
        row.nameBold = !world.name.isEmpty() && world.name != world.typeDisplayName();
    }
    if (world.uwp.population > 0)
        row.populationText = world.uwp.populationText();
    // Padding only adds blanks: a 20-character line at width 24 gets four, and the longest line
    // gets none.
    row.profileText = compact ? world.uwp.code()
                              : system.profileLine(world).leftJustified(int(width), QLatin1Char(' '));
    return row;
}

} // namespace

std::vector<WorldData> worldsInSatelliteOrder(const Star& star)
{
    // Sorts a copy, so the star keeps its stored order.
    std::vector<WorldData> worlds = star.worlds;
    std::stable_sort(worlds.begin(), worlds.end(), [](const WorldData& a, const WorldData& b) {
        if (a.sunOrbit != b.sunOrbit)
            return rawValue(a.sunOrbit) < rawValue(b.sunOrbit);
        return rawValue(a.satelliteOrbit) < rawValue(b.satelliteOrbit);
    });
    return worlds;
}

qint64 inhabitedWorldCount(const StarSystem& system)
{
    qint64 count = 0;
    for (const Star& star : system.stars)
        for (const WorldData& world : star.worlds)
            count += world.uwp.population > 0 ? 1 : 0;
    return count;
}

qint64 totalPopulation(const StarSystem& system)
{
    qint64 total = 0;
    for (const Star& star : system.stars)
        for (const WorldData& world : star.worlds) {
            // The same test as in inhabitedWorldCount, so that the total and the count shown
            // beside it cover the same worlds.
            if (world.uwp.population <= 0)
                continue;
            // On overflow the wrapped sum left in total is dropped and the limit returned at once.
            if (__builtin_add_overflow(total, world.uwp.populationEstimate(), &total))
                return std::numeric_limits<qint64>::max();
        }
    return total;
}

QString populationSummaryText(const StarSystem& system, bool compact)
{
    return QString::number(inhabitedWorldCount(system))
        + (compact ? QStringLiteral(" w/pop, T: ") : QStringLiteral(" inhabited, total population: "))
        + compactNumberText(totalPopulation(system));
}

qint64 profileWidth(const StarSystem& system)
{
    qint64 width = 0;
    for (const Star& star : system.stars)
        for (const WorldData& world : star.worlds)
            width = std::max<qint64>(width, system.profileLine(world).size());
    return width;
}

qint64 worldListHeight(const StarSystem& system, qint64 maxHeight)
{
    qint64 worlds = 0;
    for (const Star& star : system.stars)
        worlds += qint64(star.worlds.size());
    // Must agree with the title rule in SystemWorlds::of. Two stars with five worlds ask for 18 *
    // 2 + 18 * 5 + 2 = 128; one star with five worlds asks for 92.
    const qint64 titles = system.stars.size() >= 2 ? qint64(system.stars.size()) : 0;
    return std::min(maxHeight, rowHeight * titles + rowHeight * worlds + 2);
}

SystemWorlds SystemWorlds::of(const StarSystem& system, bool compact)
{
    SystemWorlds result;
    qint64 bodies = 0;
    for (const Star& star : system.stars)
        bodies += qint64(star.worlds.size());
    result.bodiesText = QString::number(bodies) + QStringLiteral(" bodies:");
    result.populationSummary = populationSummaryText(system, compact);

    // Measured once over all stars, so that rows line up across sections too.
    const qint64 width = profileWidth(system);
    const bool titled = system.stars.size() >= 2;
    for (size_t i = 0; i < system.stars.size(); ++i) {
        const Star& star = system.stars[i];
        SystemWorldSection section;
        if (titled)
            section.title = (i == 0 ? QStringLiteral("Primary") : QStringLiteral("Companion"))
                + QStringLiteral(" — ") + star.code();
        for (const WorldData& world : worldsInSatelliteOrder(star))
            section.rows.push_back(rowFor(world, system, width, compact));
        result.sections.push_back(std::move(section));
    }
    return result;
}

} // namespace kelvara
