// A universe that crowds every screen: a binary system with a long name whose main world has a
// long name, seven tags and four factions (one of them a 60-character name with no short name),
// a long-named faction without a short name in every faction group, and a rutter, nebula, region,
// label and faction list of its own.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace kelvara::test {

// Builds a fixed set of linked records and loads them into a universe, so that screens can be
// tested with long names and many entries at once. The small builders in crowded_detail make
// single records with fresh ids, and fill() joins them through those ids and the three hexes
// below. It makes the factions first, because the main world, the rutters and the faction list
// refer to their ids. The factions stay in the struct afterwards, so a test can match them against
// what the universe holds; before fill() runs, that vector is empty.
struct CrowdedUniverse {
    static constexpr const char* systemName = "The Extraordinarily Long-Named Binary Star System of Far Vessaly";
    static constexpr const char* mainWorldName = "Grand Duchess Seraphina's Everlasting Ocean Paradise";
    // Sixty characters, with no short name: the sidebar and the chips show the whole name.
    static constexpr const char* longFactionName = "Consolidated Interstellar Mercantile and Exploration Company";

    // The crowded system's hex, and the hexes of its two neighbours.
    GalacticCoordinates crowdedHex{0, 0, 5, 5};
    // fill() reads the three hexes when it runs, so a change made to them earlier moves the
    // systems and also the rutters, nebula, region and label tied to them. Keep them distinct,
    // since each one gets its own system.
    GalacticCoordinates plainHex{0, 0, 6, 5};
    GalacticCoordinates farHex{0, 0, 9, 8};
    // Every faction, the main world's four first.
    std::vector<Faction> factions;

    // Fills `universe` with the records; what was there goes.
    void fill(ZozuvuzezUniverse& universe);
};

namespace crowded_detail {

// The id is new on each call, so two factions with equal names still differ, and ids kept from an
// earlier fill() match nothing after the next one.
inline Faction faction(const QString& name, const QString& shortName, FactionCategory category, FactionColor color)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = name;
    faction.shortName = shortName;
    faction.category = category;
    faction.color = color;
    return faction;
}

// Worlds built here share one profile and differ only in id, name, orbit and the main-world flag.
// A test that needs another profile has to change the returned copy.
inline WorldData world(const QString& name, Orbits orbit, bool main)
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = name;
    world.mainWorld = main;
    world.sunOrbit = orbit;
    world.uwp.starport = Starport::typeA;
    world.uwp.size = 8;
    world.uwp.atmosphere = 6;
    world.uwp.hydrographics = 9;
    world.uwp.population = 9;
    world.uwp.government = 6;
    world.uwp.lawLevel = 5;
    world.uwp.techLevel = TechnologyLevel(5);
    world.uwp.populationMultiplier = 7;
    return world;
}

// Gives a system with one star. Callers add further stars, tags or notes to the returned value
// before handing it to the universe.
inline HexData system(const GalacticCoordinates& at, const QString& name, const QString& mainWorld)
{
    Star star;
    star.id = QUuid::createUuid();
    // The main world must stay first, because fill() reaches it as the first world of the first
    // star. The second world has an empty name, which covers the unnamed case.
    star.worlds = {world(mainWorld, Orbits::starOrbit3, true), world(QString(), Orbits::starOrbit5, false)};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = at;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = name;
    hex.starSystem.stars = {star};
    hex.starSystem.gasGiant = 2;
    hex.starSystem.planetoidBelts = 1;
    return hex;
}

} // namespace crowded_detail

inline void CrowdedUniverse::fill(ZozuvuzezUniverse& universe)
{
    using crowded_detail::faction;
    // fromLatin1 turns each byte into one character, so this name has to stay plain ASCII; a UTF-8
    // accent would come out as two wrong characters.
    const QString longName = QString::fromLatin1(longFactionName);
    // Positions matter here: entries 0 to 3 become the main world's factions, and entry 3, the one
    // with the long name, also owns the rutters. Add new factions after these four.
    factions = {
        faction(QStringLiteral("Third Imperium"), QStringLiteral("ImDd"), FactionCategory::political,
                FactionColor::red),
        faction(QStringLiteral("Zhodani Consulate"), QStringLiteral("ZhIN"), FactionCategory::political,
                FactionColor::blue),
        faction(QStringLiteral("Sword Worlds Confederation"), QStringLiteral("SwCf"), FactionCategory::political,
                FactionColor::green),
        faction(longName, QString(), FactionCategory::megacorporation, FactionColor::gold),
        // A long name with no short name in each other group.
        faction(QStringLiteral("Confederated Peoples of the Seventeen Drifting Moons of Hiver Space"), QString(),
                FactionCategory::race, FactionColor::purple),
        faction(QStringLiteral("Brotherhood of Free Traders, Smugglers and Honest Merchants"), QString(),
                FactionCategory::group, FactionColor::orange),
        faction(QStringLiteral("Provisional Revolutionary Government of the Outer Marches"), QString(),
                FactionCategory::political, FactionColor::black),
        faction(QStringLiteral("Holy Synod of the Church of the Eternal Stellar Radiance"), QString(),
                FactionCategory::religious, FactionColor::red),
        faction(QStringLiteral("Society of Retired Scouts, Cartographers and Jump Navigators"), QString(),
                FactionCategory::other, FactionColor::blue),
    };
    universe.setFactions(factions);

    HexData crowded = crowded_detail::system(crowdedHex, QString::fromLatin1(systemName),
                                             QString::fromUtf8(mainWorldName));
    Star companion;
    companion.id = QUuid::createUuid();
    companion.spectralType = SpectralType::M;
    companion.temperature = 4;
    companion.orbit = Orbits::starOrbit7;
    companion.worlds = {
        crowded_detail::world(QStringLiteral("Seraphina's Lesser Companion"), Orbits::starOrbit2, false)};
    // The companion goes in before the reference to the main world is taken, since push_back may
    // move the stars in memory and leave an earlier reference dangling.
    crowded.starSystem.stars.push_back(companion);
    crowded.notes = QStringLiteral("The duchess's fleet keeps the jump lanes here.");
    // A reference, not a copy, so that the tags, factions and notes set through it end up in the
    // crowded system.
    WorldData& main = crowded.starSystem.stars.front().worlds.front();
    main.worldTags = {WorldTag::abandonedColony, WorldTag::alienRuins,   WorldTag::badlandsWorld,
                      WorldTag::bubbleCities,    WorldTag::civilWar,     WorldTag::anarchists,
                      WorldTag::beastmasters};
    main.factionIDs = {factions[0].id, factions[1].id, factions[2].id, factions[3].id};
    main.notes = QStringLiteral("Seat of the duchy.");
    const HexData plain = crowded_detail::system(plainHex, QStringLiteral("Vessaly Minor"), QStringLiteral("Aramis"));
    const HexData far =
        crowded_detail::system(farHex, QStringLiteral("The Distant and Rarely Visited Trading Post of Outer Vessaly"),
                               QStringLiteral("Outpost"));
    // The braces copy the three systems, so every change to the crowded one has to come before
    // this call.
    universe.setData({crowded, plain, far});

    std::vector<Rutter> rutters;
    // Gives two rutters that share a start: one from (0, 0, 5, 5) to (0, 0, 6, 5), the other to
    // (0, 0, 9, 8).
    for (const GalacticCoordinates& end : {plainHex, farHex}) {
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = factions[3].id;
        rutter.start = crowdedHex;
        rutter.end = end;
        rutters.push_back(rutter);
    }
    universe.setRutters(rutters);

    FactionList list;
    list.id = QUuid::createUuid();
    list.name = QStringLiteral("The Great Powers and Merchant Houses of the Spinward Marches");
    // Takes all nine factions, not just the main world's four, so the list also holds the long
    // names without a short one.
    for (const Faction& member : factions)
        list.factionIDs.push_back(member.id);
    universe.setFactionLists({list});
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.name = QStringLiteral("The Shimmering Veil of Duchess Seraphina's Lost Fleet");
    // The nebula covers the crowded system and its plain neighbour but leaves the far hex out, so
    // both cases are present.
    nebula.hexes = {crowdedHex, plainHex};
    universe.setNebulae({nebula});
    Region region;
    region.id = QUuid::createUuid();
    region.name = QStringLiteral("The Contested Borderlands of the Vessaly Duchy");
    region.anchors = {{crowdedHex, 0}, {farHex, 2}};
    // Puts the region's label on the hex that already holds the crowded system and the nebula, so
    // their names compete for the same space.
    region.labelCoordinates = crowdedHex;
    universe.setRegions({region});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = QStringLiteral("Here Be the Duchess's Everlasting Dragons");
    label.size = 18;
    // Shares its hex with the far system, whose own name is long too, so the two texts meet there.
    label.position = farHex;
    label.category = QStringLiteral("Warnings for Free Traders and Smugglers");
    universe.setStarmapLabels({label});
}

} // namespace kelvara::test
