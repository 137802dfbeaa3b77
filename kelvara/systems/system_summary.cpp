/*
 * Works out the short facts shown for a system. SystemSummary::of takes type, race, offset and
 * climate from the world that summaryWorld picks, while the orbit number looks at the main world
 * alone. Orbit numbers are the habitable zone plus the world's offset, held between the innermost
 * and outermost orbit. Without a star, the orbit and climate show a dash.
 */
#include "systems/system_summary.h"

#include "model/race.h"
#include "model/text_case.h"
#include "model/trade_class.h"

#include <QUuid>

#include <algorithm>

namespace kelvara {

namespace {

constexpr qint64 innermostOrbit = 0;
constexpr qint64 outermostOrbit = 20;
// Offsets beyond the outermost orbit all mean the same; limiting them first keeps the sum with
// an orbit number well inside 64 bits, whatever a file holds.
constexpr qint64 offsetLimit = 100;

qint64 limitedOrbit(qint64 habitableZone, qint64 offset)
{
    // A zone of 3 with offset -5 gives 0; with offset 1000 the offset is first cut to 100, and the
    // sum of 103 then becomes 20.
    return std::clamp(habitableZone + std::clamp(offset, -offsetLimit, offsetLimit), innermostOrbit,
                      outermostOrbit);
}

// Size 6 to 9, atmosphere 4 to 9, water 3 to 7: a world mild enough for tropics and tundra.
bool isGardenProfile(const UWP& uwp)
{
    return uwp.size >= 6 && uwp.size <= 9 && uwp.atmosphere >= 4 && uwp.atmosphere <= 9
        && uwp.hydrographics >= 3 && uwp.hydrographics <= 7;
}

} // namespace

WorldData defaultSummaryWorld()
{
    WorldData world;
    // Each call makes a new identifier, so two default worlds never compare as the same record.
    world.id = QUuid::createUuid();
    world.mainWorld = true;
    world.type = WorldType::planet;
    world.sunOrbit = Orbits::starOrbit0;
    world.satelliteOrbit = PlanetOrbits::planetOrbit0;
    world.uwp = UWP{};
    world.prevalentRace = Race::human;
    // Worked out from the profile, so it must follow the setting of uwp.
    world.tradeClasses = classify(world.uwp, 0, false);
    return world;
}

WorldData summaryWorld(const StarSystem& system)
{
    if (const WorldData* main = system.mainWorld())
        return *main;
    // Stars without worlds are passed over, so the first world may belong to a later star.
    for (const Star& star : system.stars)
        if (!star.worlds.empty())
            return star.worlds.front();
    return defaultSummaryWorld();
}

std::optional<qint64> mainWorldOrbitNumber(const StarSystem& system)
{
    const auto habitableZone = system.habitableZoneOrbit();
    if (!habitableZone)
        return std::nullopt;
    const WorldData* main = system.mainWorld();
    // Without a main world the offset counts as 0 and the result is the zone's own orbit, even
    // where summaryWorld falls back on another world.
    return limitedOrbit(rawValue(*habitableZone), main ? main->hzOffset : 0);
}

QString habitableZoneText(qint64 hzOffset)
{
    if (hzOffset == 0)
        return {};
    // A negative number brings its own sign, so only the plus is added: 2 gives "(HZ+2)", -1 gives
    // "(HZ-1)".
    return QStringLiteral("(HZ") + (hzOffset > 0 ? QStringLiteral("+") : QString())
        + QString::number(hzOffset) + QLatin1Char(')');
}

std::optional<QString> climateBand(const StarSystem& system, const WorldData& world)
{
    if (system.stars.empty())
        return std::nullopt;
    const qint64 habitableZone = rawValue(system.stars.front().habitableZoneOrbit());
    const qint64 offset = world.hzOffset;
    // Tested before the bands because it overrides them: a planet with offset -2 from a zone of 3
    // lies in orbit 1 and gets this text, not "Hot". Worlds of other types go on to the bands.
    if (world.type == WorldType::planet && limitedOrbit(habitableZone, offset) <= 1)
        return QStringLiteral("Twilight Zone");
    // The profile matters only one orbit either side of the zone, where it softens "Hot" to
    // "Tropic" and "Cold" to "Tundra".
    const bool garden = isGardenProfile(world.uwp);
    QString band;
    if (offset <= -2)
        band = QStringLiteral("Hot");
    else if (offset == -1)
        band = garden ? QStringLiteral("Tropic") : QStringLiteral("Hot");
    else if (offset == 0)
        band = QString::fromLatin1(temperateBand);
    else if (offset == 1)
        band = garden ? QStringLiteral("Tundra") : QStringLiteral("Cold");
    else
        band = QStringLiteral("Frozen");
    return capitalizedWords(band);
}

SystemSummary SystemSummary::of(const StarSystem& system)
{
    SystemSummary summary;
    const QString none = QStringLiteral("—");
    // Without stars these three fields keep their defaults. From two stars on, the codes of the
    // first two are given and only the first is described; further stars are left out.
    if (system.stars.size() == 1) {
        summary.starsLabel = QStringLiteral("Star:");
        summary.starCodes = {system.stars[0].code()};
        summary.starDescription = system.stars[0].description();
    } else if (system.stars.size() >= 2) {
        summary.starsLabel = QStringLiteral("B:");
        summary.starCodes = {system.stars[0].code(), system.stars[1].code()};
        summary.starDescription = QStringLiteral("P: ") + system.stars[0].description();
    }

    const WorldData world = summaryWorld(system);
    const auto orbit = mainWorldOrbitNumber(system);
    summary.orbitText = orbit ? QString::number(*orbit) : none;
    // Without a star there is no habitable zone to be off from.
    summary.habitableZoneText = orbit ? kelvara::habitableZoneText(world.hzOffset) : QString();
    summary.climate = climateBand(system, world).value_or(none);
    summary.typeText = world.typeDisplayName();
    summary.raceText = description(world.prevalentRace);
    return summary;
}

} // namespace kelvara
