/*
 * Turns hexes of a universe into the texts shown for them: the list row, the detail page, the
 * named worlds and the rutters that touch a hex. Small builders make worlds, factions and rutters,
 * a universe in a temporary home folder takes them, and the content functions return plain values
 * to compare. Identifiers are created anew on each run, so expectations read them back from the
 * universe or from the built object. The steps within a test share one universe and depend on
 * their order, above all in the last test.
 */
#include "systems/rutter_destination.h"
#include "systems/system_detail_content.h"
#include "systems/system_list_model.h"
#include "systems/system_list_row_content.h"

#include "support/temp_home.h"
#include "system_list_fixtures.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kelvara;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;

namespace {

// Starts from a world that is not a main world and sets the fields that the naming and sorting
// rules look at. The default satellite orbit, planetOrbit0, sorts before the lettered ones.
WorldData typed(const QString& name, WorldType type, qint64 size, Orbits orbit,
                PlanetOrbits satelliteOrbit = PlanetOrbits::planetOrbit0)
{
    WorldData world = listWorld(name, false, orbit);
    world.type = type;
    world.uwp.size = size;
    world.satelliteOrbit = satelliteOrbit;
    return world;
}

QStringList names(const std::vector<const WorldData*>& worlds)
{
    QStringList result;
    for (const WorldData* world : worlds)
        result << world->name;
    return result;
}

// Keep the returned object: a second call with the same name gives another identifier, which would
// match neither the rutters nor the worlds that refer to the first.
Faction faction(const QString& name, FactionColor color)
{
    Faction made;
    made.id = QUuid::createUuid();
    made.name = name;
    made.shortName = name.left(3);
    made.color = color;
    return made;
}

// Only the owner's identifier is stored, so a rutter can belong to a faction that the universe
// does not hold. The grey case further down depends on that.
Rutter rutter(const Faction& owner, const GalacticCoordinates& start, const GalacticCoordinates& end)
{
    Rutter made;
    made.id = QUuid::createUuid();
    made.factionID = owner.id;
    made.start = start;
    made.end = end;
    return made;
}

} // namespace

// Worlds drop out for different reasons: "Main" is the main world, one name is empty, and names
// such as "Planet" or "Stormworld" are merely the text of their type. That comparison is exact, so
// "planet" in lower case and "Small Gas Giant" without "(Saturn)" stay in the list.
TEST(NamedWorlds, OnlyWorldsTheRefereeNamedSortedByOrbit)
{
    StarSystem system;
    Star primary;
    primary.worlds = {
        typed("Fifth", WorldType::planet, 5, Orbits::starOrbit5),
        listWorld("Main", true, Orbits::starOrbit1),
        typed("Planet", WorldType::planet, 5, Orbits::starOrbit2),
        typed("planet", WorldType::planet, 5, Orbits::starOrbit2, PlanetOrbits::planetOrbitB),
        typed("Asteroid Belt", WorldType::planet, 0, Orbits::starOrbit3),
        typed("Small Gas Giant (Saturn)", WorldType::smallGasGiant, 25, Orbits::starOrbit6),
        typed("Small Gas Giant", WorldType::smallGasGiant, 25, Orbits::starOrbit6),
        typed("Close Satellite Orbiting A Gg", WorldType::closeSatelliteGG, 4, Orbits::starOrbit6),
        typed("Stormworld", WorldType::stormWorld, 8, Orbits::starOrbit7),
        typed("", WorldType::planet, 5, Orbits::starOrbit8),
        typed("Second A", WorldType::planet, 5, Orbits::starOrbit2, PlanetOrbits::planetOrbitA),
        typed("Second 0", WorldType::planet, 5, Orbits::starOrbit2),
        typed("Second A too", WorldType::planet, 5, Orbits::starOrbit2, PlanetOrbits::planetOrbitA),
        typed("Close", WorldType::planet, 5, Orbits::starOrbitP),
    };
    // Hung below "Fifth", which is kept itself, so its absence from the result shows that
    // satellites are not looked through.
    primary.worlds[0].satellites = {listWorld("Named satellite")};
    Star companion;
    companion.worlds = {typed("Companion's", WorldType::planet, 5, Orbits::starOrbit2, PlanetOrbits::planetOrbitA)};
    system.stars = {primary, companion};

    // The worlds of both stars are sorted as one list: orbit P first, then orbit 2 with satellite
    // orbits 0, A and B, then orbits 5 and 6. Equal keys keep their input order, which puts
    // "Second A" before "Second A too" and the companion's world after both.
    EXPECT_EQ(names(namedWorlds(system)),
              (QStringList{"Close", "Second 0", "Second A", "Second A too", "Companion's", "planet", "Fifth",
                           "Small Gas Giant"}));
    EXPECT_TRUE(namedWorlds(StarSystem{}).empty());
}

TEST(SystemListRow, TextsOfARowWithAndWithoutMainWorld)
{
    // Declared before the universe so that it is destroyed after it; the folder has to outlast the
    // object that was given its path.
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const Faction kept = faction("Keepers", FactionColor::blue);
    universe.setFactions({kept});

    WorldData main = listWorld("Capital", true);
    main.worldTags = {WorldTag::area51, WorldTag::abandonedColony};
    // The first identifier belongs to no faction of the universe. It is skipped rather than shown
    // as a blank, so the row ends up with "Keepers" alone.
    main.factionIDs = {QUuid::createUuid(), kept.id};
    main.notes = "Main notes";
    WorldData other = listWorld("Outpost", false, Orbits::starOrbit5);
    other.notes = "Outpost notes";
    HexData hex = listHex(at(0, 0, 1, 1), "Regina", {main, other});
    hex.notes = "System notes";
    // Both counts must be set before the row is made, because they enter the profile: one belt and
    // two gas giants are the last two digits of " 012 " expected below.
    hex.starSystem.gasGiant = 2;
    hex.starSystem.planetoidBelts = 1;

    const SystemListRowContent row = SystemListRowContent::of(universe, hex);
    EXPECT_EQ(row.addressText, "00-0101 [A] ·");
    EXPECT_EQ(row.title, "Regina");
    EXPECT_EQ(row.notes, "System notes");
    EXPECT_EQ(row.mainWorldName, "Capital");
    EXPECT_EQ(row.mainWorldProfile, hex.starSystem.profileLine(hex.starSystem.stars[0].worlds[0]));
    EXPECT_TRUE(row.mainWorldProfile->contains(" 012 "));
    EXPECT_EQ(row.mainWorldNotes, "Main notes");
    ASSERT_EQ(row.namedWorlds.size(), 1u);
    // The main world has its own fields in the row and is not repeated among the named worlds, so
    // "Outpost" is the single line here.
    EXPECT_EQ(row.namedWorlds[0], (NamedWorldLine{"Outpost", hex.starSystem.profileLine(other), "Outpost notes"}));
    EXPECT_EQ(row.tagNames, (QStringList{"Area-51", "Abandoned-colony"}));
    EXPECT_EQ(row.factions, std::vector<Faction>{kept});
    EXPECT_TRUE(row.rutterDestinations.empty());

    HexData bare = listHex(at(0, 0, 32, 40), "", {listWorld("Moon")});
    const SystemListRowContent empty = SystemListRowContent::of(universe, bare);
    EXPECT_EQ(empty.addressText, "00-3240 [P] ·");
    EXPECT_EQ(empty.title, "Unnamed System");
    EXPECT_EQ(empty.mainWorldName, "—");
    // No main world means no profile at all, which differs from the case below, where a main world
    // exists and merely lacks a name. Both show the same dash as name, so the optional is what
    // tells them apart.
    EXPECT_EQ(empty.mainWorldProfile, std::nullopt);
    EXPECT_TRUE(empty.tagNames.isEmpty());
    EXPECT_TRUE(empty.factions.empty());

    // A main world without a name still has its profile.
    HexData unnamedMain = listHex(at(0, 0, 2, 2), "X", {listWorld("", true)});
    const SystemListRowContent unnamed = SystemListRowContent::of(universe, unnamedMain);
    EXPECT_EQ(unnamed.mainWorldName, "—");
    EXPECT_TRUE(unnamed.mainWorldProfile.has_value());

    // A system without stars has no worlds at all.
    HexData starless = listHex(at(0, 0, 3, 3), "Void");
    // Empties the star list that listHex filled, so looking for a main world must cope with having
    // no first star.
    starless.starSystem.stars.clear();
    EXPECT_EQ(SystemListRowContent::of(universe, starless).mainWorldName, "—");
}

TEST(RutterDestinations, OtherEndNameDistanceAndOwnerColour)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const Faction red = faction("Reds", FactionColor::red);
    const Faction gone = faction("Gone", FactionColor::blue);
    universe.setFactions({red});
    const GalacticCoordinates here = at(0, 0, 1, 1);
    const GalacticCoordinates unnamed = at(0, 0, 1, 3);
    const GalacticCoordinates empty = at(0, 0, 4, 1);
    // Three kinds of end are prepared: "Alpha" has a name, the hex at 0103 has a system without
    // one, and 0401 has no system. The last two are both shown by their address.
    universe.setData({listHex(here, "Alpha"), listHex(unnamed, "")});
    universe.setRutters({
        rutter(red, here, unnamed),
        rutter(gone, empty, here),
        rutter(red, here, here),
        rutter(red, unnamed, empty),
        rutter(red, unnamed, here),
    });
    const auto& rutters = universe.rutters();
    // Results keep the order of the universe's rutters. The one at position 3 is left out because
    // neither of its ends is here. A rutter that ends here shows its start, one that both starts
    // and ends here shows this hex at distance 0, and an owner the universe lacks gives grey.
    const std::vector<RutterDestination> expected{
        {rutters[0].id, "00-0103", 2, FactionColor::red},
        {rutters[1].id, "00-0401", 3, FactionColor::grey},
        {rutters[2].id, "Alpha", 0, FactionColor::red},
        {rutters[4].id, "00-0103", 2, FactionColor::red},
    };
    EXPECT_EQ(rutterDestinations(universe, here), expected);
    EXPECT_EQ(expected[0].chipText(), "00-0103 [2]");
    EXPECT_EQ(destinationName(universe, here), "Alpha");
    EXPECT_TRUE(rutterDestinations(universe, at(5, 5, 5, 5)).empty());

    // Ends too far apart to count give a distance of none, not a wrapped number.
    universe.setRutters({rutter(red, here, at(std::numeric_limits<qint64>::max(), 0, 1, 1))});
    ASSERT_EQ(rutterDestinations(universe, here).size(), 1u);
    EXPECT_EQ(rutterDestinations(universe, here)[0].distance, std::nullopt);
    EXPECT_TRUE(rutterDestinations(universe, here)[0].chipText().endsWith("[?]"));

    EXPECT_EQ(rutterHeading(true), "Routes");
    EXPECT_EQ(rutterHeading(false), "Rutters");
    // The heading comes from the universe and not from the row's own rutters; here it takes the
    // form that rutterHeading gives for false.
    const SystemListRowContent row = SystemListRowContent::of(universe, universe.data()[0]);
    EXPECT_EQ(row.rutterHeading, "Rutters");
}

TEST(SystemDetail, FollowsTheRecordByIdentifierAndKeepsTheCopyOnceItIsGone)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    WorldData main = listWorld("Capital", true);
    main.uwp.techLevel = TechnologyLevel::ttl12;
    main.worldTags = {WorldTag::badlandsWorld};
    main.factionIDs = {QUuid::createUuid()};
    main.notes = "Dusty";
    const HexData opened = listHex(at(0, 0, 1, 1), "Regina", {main});
    // The opened system is deliberately second. The heading depends on the first hex, so
    // "Elsewhere" decides it until it is removed further down.
    universe.setData({listHex(at(0, 0, 5, 5), "Elsewhere"), opened});

    SystemDetailContent detail = SystemDetailContent::of(universe, opened);
    EXPECT_EQ(detail.systemTitle, "Regina");
    EXPECT_EQ(detail.addressText, "00-0101");
    EXPECT_EQ(detail.mainWorldName, "Capital");
    // A copy that is not const, because replace changes the string in place. The detail page shows
    // the same profile as the list, with a line break instead of the space before the bracket.
    QString oneLine = opened.starSystem.profileLine(main);
    EXPECT_EQ(detail.profileText, oneLine.replace(" [", "\n["));
    EXPECT_EQ(detail.profileText.count('\n'), 1);
    EXPECT_EQ(detail.mainWorldTagNames, QStringList{"Badlands-world"});
    // Its only faction is gone, so there is no faction to show.
    EXPECT_TRUE(detail.mainWorldFactions.empty());
    EXPECT_EQ(detail.mainWorldNotes, "Dusty");
    // The first hex's main world has no "TL" level, so the universe says "Rutters".
    EXPECT_EQ(detail.rutterHeading, "Rutters");

    // A save elsewhere renames and moves the system: the page follows the identifier.
    test::editRecord(universe, universe.data(), 1, [&](HexData& hex) {
        hex.starSystem.name.clear();
        hex.coordinates = at(0, 0, 2, 2);
    });
    detail = SystemDetailContent::of(universe, opened);
    EXPECT_EQ(detail.systemTitle, "Unnamed System");
    EXPECT_EQ(detail.addressText, "00-0202");
    EXPECT_EQ(currentHex(universe, opened).coordinates, at(0, 0, 2, 2));

    // Now the edited system is first, and its main world has level ttl12, so the heading changes
    // to "Routes".
    universe.removeAt<HexData>({0});
    EXPECT_EQ(SystemDetailContent::of(universe, opened).rutterHeading, "Routes");

    // With no record left to find, the copy passed in is described as it stands, so the name and
    // address from before the edit come back.
    universe.setData({});
    detail = SystemDetailContent::of(universe, opened);
    EXPECT_EQ(detail.hex, opened);
    EXPECT_EQ(detail.systemTitle, "Regina");

    // Never added to the universe, so it too is described from the copy. Without a main world the
    // name is a dash, while the profile and tags are empty.
    HexData noMain = listHex(at(0, 0, 3, 3), "Plain", {listWorld("Rock")});
    detail = SystemDetailContent::of(universe, noMain);
    EXPECT_EQ(detail.mainWorldName, "—");
    EXPECT_TRUE(detail.profileText.isEmpty());
    EXPECT_TRUE(detail.mainWorldTagNames.isEmpty());
    EXPECT_EQ(profileLegend, "StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]");
}

// The list finds a hex's rutters through the index of their ends, kept by the list's model: for
// every hex of the fixture it gives what the walk over all rutters gives, and still does after
// rutters are added, moved, removed and all replaced.
TEST(RutterDestinations, TheIndexOfEndsFindsWhatTheWalkFinds)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const Faction red = faction("Reds", FactionColor::red);
    universe.setFactions({red});
    const GalacticCoordinates a = at(0, 0, 1, 1);
    const GalacticCoordinates b = at(0, 0, 1, 3);
    const GalacticCoordinates c = at(0, 0, 4, 1);
    const GalacticCoordinates d = at(1, 0, 2, 2);
    universe.setData({listHex(a, "Alpha"), listHex(b, ""), listHex(d, "Delta")});
    universe.setRutters({rutter(red, a, b), rutter(red, c, a), rutter(red, a, a), rutter(red, b, c)});
    // Made once and never told of a change by the test: each later step changes only the universe,
    // and the model has to bring its index up to date by itself.
    SystemListModel model(universe);
    const auto agrees = [&](const char* step) {
        // The hex at 5, 5 has no rutters at any step, which covers the case of a missing key. The
        // index must also drop a hex when its last rutter goes, since contains has to agree with
        // whether the walk found something.
        for (const GalacticCoordinates& hex : {a, b, c, d, at(5, 5, 5, 5)}) {
            const std::vector<RutterDestination> walked = rutterDestinations(universe, hex);
            EXPECT_EQ(rutterDestinations(universe, hex, model.rutterIndex()), walked) << step << " " << hex.description().toStdString();
            EXPECT_EQ(model.rutterIndex().contains(hex), !walked.empty()) << step;
            EXPECT_EQ(SystemListRowContent::of(universe, listHex(hex, "X"), model.rutterIndex()),
                      SystemListRowContent::of(universe, listHex(hex, "X")))
                << step;
        }
    };
    agrees("made");
    // The rutters a to b, c to a and a to a. The last has both ends in the same hex and must still
    // be listed once, not twice.
    ASSERT_EQ(rutterDestinations(universe, a, model.rutterIndex()).size(), 3u);

    universe.append(rutter(red, d, a));
    agrees("added");
    ASSERT_EQ(rutterDestinations(universe, d, model.rutterIndex()).size(), 1u);

    Rutter moved = universe.rutters()[0];
    moved.end = d;
    // The copy keeps its identifier, so this replaces the rutter from a to b instead of adding
    // one. The index has to forget the old end b as well as learn d, which now has two rutters.
    universe.upsert(moved);
    agrees("moved");
    EXPECT_EQ(rutterDestinations(universe, d, model.rutterIndex()).size(), 2u);

    // Takes out the rutter from a to itself. Hex a had four by now, so three remain.
    universe.remove<Rutter>(universe.rutters()[2].id);
    agrees("removed");
    EXPECT_EQ(rutterDestinations(universe, a, model.rutterIndex()).size(), 3u);

    universe.setRutters({rutter(red, c, d)});
    agrees("replaced");
    EXPECT_TRUE(rutterDestinations(universe, a, model.rutterIndex()).empty());

    // An index made from a list of another length than the universe's (one not made again after
    // a change) is not trusted.
    const RutterIndex stale(std::vector<Rutter>{rutter(red, a, b), rutter(red, a, c)});
    EXPECT_EQ(rutterDestinations(universe, c, stale), rutterDestinations(universe, c));
}
