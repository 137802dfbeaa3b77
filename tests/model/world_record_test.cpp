/*
 * Checks how worlds, stars, star systems and hexes are read from JSON and written back, plus two
 * values a world computes from its fields, the climate code and the mass. The JSON tests start
 * from a complete object, remove or replace one key, and expect test::fromQJson to give a certain
 * field or throw JsonError. World tests build on minimalWorld(), which parses a fresh object per
 * call, so a change in one test cannot reach another. Writing is checked by comparing
 * test::toJsonObject output with the input or by reading it again. The climate and mass tests fill
 * the fields directly.
 */
#include "model/hex_data.h"
#include "model/json/json_error.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace kelvara;

namespace {

// Malformed text does not stop here: QJsonDocument gives a null document and object() an empty
// object. A typo in a literal therefore shows up later, as a JsonError for a missing key.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Sorted, so expected lists must be in plain character order, such as "factionIDs" before
// "hzOffset".
QStringList keysOf(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// The upper-case form of the identifier that minimalWorld() gives in lower case. Reading must
// accept either case, while the written text must match this constant exactly.
const char* const kWorldId = "6B1A0F1C-2D3E-4F50-8A9B-0C1D2E3F4A5B";

// A world with only its required keys: a garden-like planet near the habitable zone.
QJsonObject minimalWorld()
{
    return parse(R"({
        "id": "6b1a0f1c-2d3e-4f50-8a9b-0c1d2e3f4a5b",
        "name": "Regina",
        "mainWorld": true,
        "type": "planet",
        "sunOrbit": 3,
        "satelliteOrbit": "0",
        "hzOffset": 0,
        "uwp": {"starport": "Excellent", "size": 8, "atmosphere": 6, "hydrographics": 7,
                "population": 5, "government": 4, "lawLevel": 3, "techLevel": "TL12"},
        "dayLength": 24,
        "worldTags": ["abandoned-colony"],
        "notes": "",
        "image": ""
    })");
}

// Leaves out every other faction key, so the tests using it also rely on a faction being readable
// from its identifier and name alone.
QJsonObject factionObject(const char* id, const char* name)
{
    return QJsonObject{{"id", id}, {"name", name}};
}

} // namespace

TEST(WorldRecord, OptionalKeysTakeTheirDefaults)
{
    const WorldData world = test::fromQJson<WorldData>(minimalWorld());
    EXPECT_EQ(world.id, QUuid::fromString(QString::fromLatin1(kWorldId)));
    EXPECT_EQ(world.name, "Regina");
    EXPECT_TRUE(world.mainWorld);
    EXPECT_EQ(world.sunOrbit, Orbits::starOrbit3);
    EXPECT_EQ(world.uwp.techLevel, TechnologyLevel::ttl12);
    EXPECT_EQ(world.yearLength, 0);
    EXPECT_FALSE(world.tideLocked);
    EXPECT_EQ(world.prevalentRace, Race::human);
    EXPECT_TRUE(world.satellites.empty());
    EXPECT_TRUE(world.factionIDs.empty());
    // No "factions" key leaves the optional unset, which differs from the set but empty list that
    // an empty array gives.
    EXPECT_FALSE(world.legacyFactions.has_value());
    EXPECT_EQ(world.worldTags, std::vector<WorldTag>{WorldTag::abandonedColony});
    // Size 8, atmosphere 6, hydrographics 7 in the habitable zone: climate 3, no climate class.
    EXPECT_EQ(world.climateCode(), 3);
    // The key is absent from the input, so the reader fills the list itself, from climate 3 and an
    // unlocked world.
    EXPECT_EQ(world.tradeClasses, classify(world.uwp, 3, false));
    EXPECT_FALSE(world.tradeClasses.empty());
}

TEST(WorldRecord, ComputedTradeClassesUseTheTideLockRead)
{
    QJsonObject json = minimalWorld();
    json["tideLocked"] = true;
    json["hzOffset"] = 2;
    const WorldData world = test::fromQJson<WorldData>(json);
    // Offset 2 moves the climate from 3 to 6, and the lock flag must already be read when the
    // classes are computed. Computing them before those fields are filled would classify with the
    // defaults.
    EXPECT_EQ(world.tradeClasses, classify(world.uwp, 6, true));

    // A list that is present is kept even when empty. The computed classes stand in only for an
    // absent key.
    json["tradeClasses"] = QJsonArray{};
    EXPECT_TRUE(test::fromQJson<WorldData>(json).tradeClasses.empty());
}

TEST(WorldRecord, WritesExactlyTheStoredKeys)
{
    const QJsonObject written = test::toJsonObject(test::fromQJson<WorldData>(minimalWorld()));
    // Eighteen keys come out of twelve read: factionIDs, prevalentRace, satellites, tideLocked,
    // tradeClasses and yearLength are written although the input lacked them. A new stored field
    // has to be added here.
    EXPECT_EQ(keysOf(written),
              (QStringList{"dayLength", "factionIDs", "hzOffset", "id", "image", "mainWorld", "name",
                           "notes", "prevalentRace", "satelliteOrbit", "satellites", "sunOrbit",
                           "tideLocked", "tradeClasses", "type", "uwp", "worldTags", "yearLength"}));
    EXPECT_EQ(written["id"].toString(), kWorldId);
    EXPECT_EQ(written["sunOrbit"], 3);
    EXPECT_EQ(written["satelliteOrbit"], "0");
    EXPECT_EQ(written["prevalentRace"], "human");
    // The second reading takes the trade classes from the written list, the first computes them,
    // and both must give equal worlds.
    EXPECT_EQ(test::fromQJson<WorldData>(written), test::fromQJson<WorldData>(minimalWorld()));
}

TEST(WorldRecord, MissingRequiredKeyFails)
{
    for (const char* key : {"id", "name", "mainWorld", "type", "sunOrbit", "satelliteOrbit",
                            "hzOffset", "uwp", "dayLength", "worldTags", "notes", "image"}) {
        QJsonObject json = minimalWorld();
        json.remove(key);
        EXPECT_THROW(test::fromQJson<WorldData>(json), JsonError) << key;
        // Puts the removed key back with a null value, so a null has to fail just as an absent key
        // does.
        json[key] = QJsonValue::Null;
        EXPECT_THROW(test::fromQJson<WorldData>(json), JsonError) << key;
    }
}

TEST(WorldRecord, UnknownCodesAndWrongTypesFail)
{
    struct Case { const char* key; QJsonValue value; };
    // Covers wrong letter case, numbers on both sides of the orbit range, text in place of a
    // number, a fraction in a whole-number field and bad entries inside lists. The orbit limits
    // are tight, since the star test below accepts -1.
    const Case cases[] = {
        {"type", "Planet"},
        {"type", "ice giant"},
        {"sunOrbit", 21},
        {"sunOrbit", -2},
        {"sunOrbit", "3"},
        {"satelliteOrbit", "a"},
        {"prevalentRace", "Human"},
        {"worldTags", QJsonArray{"no-such-tag"}},
        {"tradeClasses", QJsonArray{"XX"}},
        {"dayLength", 24.5},
        {"factionIDs", QJsonArray{"not-a-uuid"}},
        {"satellites", QJsonArray{QJsonObject{}}},
    };
    for (const Case& c : cases) {
        QJsonObject json = minimalWorld();
        // Adds the key when minimalWorld() lacks it, as with prevalentRace or tradeClasses. An
        // optional key may be absent, but a bad value in it still fails the world.
        json[c.key] = c.value;
        EXPECT_THROW(test::fromQJson<WorldData>(json), JsonError) << c.key;
    }
}

TEST(WorldRecord, LegacyFactionsGiveIdentifiersAndAreNeverWritten)
{
    const char* const first = "11111111-1111-1111-1111-111111111111";
    const char* const second = "22222222-2222-2222-2222-222222222222";
    QJsonObject json = minimalWorld();
    json["factions"] = QJsonArray{factionObject(first, "Guild"), factionObject(second, "Church")};
    const WorldData world = test::fromQJson<WorldData>(json);
    EXPECT_EQ(world.factionIDs, (std::vector<QUuid>{QUuid::fromString(QString::fromLatin1(first)),
                                                    QUuid::fromString(QString::fromLatin1(second))}));
    ASSERT_TRUE(world.legacyFactions.has_value());
    ASSERT_EQ(world.legacyFactions->size(), 2u);
    // Looks at the second entry, so both the order of the list and the full faction data have to
    // survive.
    EXPECT_EQ(world.legacyFactions->at(1), test::fromQJson<Faction>(factionObject(second, "Church")));

    const QJsonObject written = test::toJsonObject(world);
    EXPECT_FALSE(written.contains("factions"));
    EXPECT_EQ(written["factionIDs"].toArray().size(), 2);
    // Legacy data takes part in equality: the rewritten world no longer carries it.
    EXPECT_NE(test::fromQJson<WorldData>(written), world);

    // An empty array still counts as legacy data: the optional is set and holds no factions.
    json["factions"] = QJsonArray{};
    const WorldData empty = test::fromQJson<WorldData>(json);
    EXPECT_TRUE(empty.factionIDs.empty());
    ASSERT_TRUE(empty.legacyFactions.has_value());
    EXPECT_TRUE(empty.legacyFactions->empty());

    json["factions"] = QJsonArray{factionObject(first, "Guild")};
    json["factionIDs"] = QJsonArray{second};
    // When both keys are present, factionIDs wins: the result holds the second identifier only,
    // and the legacy list is not kept.
    const WorldData both = test::fromQJson<WorldData>(json);
    EXPECT_EQ(both.factionIDs, std::vector<QUuid>{QUuid::fromString(QString::fromLatin1(second))});
    EXPECT_FALSE(both.legacyFactions.has_value());

    // A legacy faction without its identifier fails the world.
    json.remove("factionIDs");
    // The identifiers were removed first because they take precedence over this list, as the case
    // above shows.
    json["factions"] = QJsonArray{QJsonObject{{"name", "Guild"}}};
    EXPECT_THROW(test::fromQJson<WorldData>(json), JsonError);
}

TEST(WorldRecord, ClimateCode)
{
    struct Case {
        qint64 size, atmosphere, hydrographics, hzOffset;
        Orbits sunOrbit;
        PlanetOrbits satelliteOrbit;
        int climate;
    };
    const auto p0 = PlanetOrbits::planetOrbit0;
    const auto pA = PlanetOrbits::planetOrbitA;
    // In the Earth-like rows hydrographics matters on both sides of offset 0. At offset 1 the code
    // drops from 5 to 4 as it goes from 9 to 7, and at -1 it rises from 1 to 2 as it goes from 8
    // to 7.
    const Case cases[] = {
        // Close to the star a planet is twilight-zone whatever its profile; a satellite is not.
        {8, 6, 9, 1, Orbits::starOrbit1, p0, 0},
        {8, 6, 9, 1, Orbits::starOrbit0, p0, 0},
        {8, 6, 9, 1, Orbits::starOrbit1, pA, 5},
        // Earth-like profile.
        {8, 6, 9, 1, Orbits::starOrbit4, p0, 5},
        {8, 6, 7, 1, Orbits::starOrbit4, p0, 4},
        {8, 6, 7, -1, Orbits::starOrbit4, p0, 2},
        {8, 6, 8, -1, Orbits::starOrbit4, p0, 1},
        {8, 6, 8, -2, Orbits::starOrbit4, p0, 1},
        {8, 6, 8, 0, Orbits::starOrbit4, p0, 3},
        {8, 6, 8, 2, Orbits::starOrbit4, p0, 6},
        // Any other profile.
        {8, 3, 9, -1, Orbits::starOrbit4, p0, 1},
        {8, 3, 9, 0, Orbits::starOrbit4, p0, 3},
        {8, 3, 7, 1, Orbits::starOrbit4, p0, 5},
        {5, 6, 9, 7, Orbits::starOrbit4, p0, 6},
        {8, 6, 2, -1, Orbits::starOrbit4, p0, 1},
    };
    for (const Case& c : cases) {
        WorldData world;
        world.uwp.size = c.size;
        world.uwp.atmosphere = c.atmosphere;
        world.uwp.hydrographics = c.hydrographics;
        world.hzOffset = c.hzOffset;
        world.sunOrbit = c.sunOrbit;
        world.satelliteOrbit = c.satelliteOrbit;
        // The message joins the three digits, as in "867 z -1", and omits both orbits. The first
        // four rows therefore all print "869 z 1" and have to be told apart by their expected
        // climate or by the debugger.
        EXPECT_EQ(world.climateCode(), c.climate)
            << c.size << c.atmosphere << c.hydrographics << " z " << c.hzOffset;
    }
}

TEST(WorldRecord, Mass)
{
    WorldData planet;
    planet.type = WorldType::planet;
    planet.uwp.size = 8;
    planet.uwp.density = 1.0;
    // The figure matches gravity times the square of the radius in units of 6371 km: 8000 miles
    // across is a radius of 6437.4 km, a ratio of 1.0104, and 1.0 times its square is 1.0209.
    EXPECT_NEAR(planet.mass(), 1.0209, 0.0005);

    WorldData giant;
    giant.type = WorldType::largeGasGiant;
    giant.uwp.size = 27;
    EXPECT_NEAR(giant.mass(), 323.0, 0.5);

    // Gas giants take their diameter and gravity from the giant profile, whatever their size.
    giant.uwp.size = 3;
    // About 7.02: the radius is 16093.44 km, 2.526 times 6371, and its square is multiplied by a
    // gravity of 1.1.
    EXPECT_NEAR(giant.mass(), 1.1 * std::pow(20000 * 1.609344 * 0.5 / 6371.0, 2), 1e-9);

    // Zero, negative and too large sizes give exactly 0.0 for a planet, with no exception, so
    // callers can meet a mass of zero.
    for (qint64 size : {qint64(0), qint64(17), qint64(-4)}) {
        planet.uwp.size = size;
        EXPECT_EQ(planet.mass(), 0.0) << size;
    }
}

TEST(StarRecord, ReadsAndWritesEveryKey)
{
    // The identifier is in upper case because the whole object is compared with the written one,
    // which uses upper case.
    const QJsonObject json = parse(R"({
        "id": "AAAAAAAA-0000-0000-0000-000000000001", "name": "Sol", "spectralType": "G",
        "temperature": 2, "luminosity": "V", "mass": 1.0, "orbit": -1, "worlds": []
    })");
    const Star star = test::fromQJson<Star>(json);
    EXPECT_EQ(star.spectralType, SpectralType::G);
    EXPECT_EQ(star.temperature, 2);
    EXPECT_EQ(star.luminosity, LuminosityClass::V);
    EXPECT_EQ(star.orbit, Orbits::starOrbitP);
    EXPECT_EQ(test::toJsonObject(star), json);

    // Takes the keys from the object itself, so a key added to the literal is tested as required
    // without further changes.
    for (const QString& key : json.keys()) {
        QJsonObject missing = json;
        missing.remove(key);
        EXPECT_THROW(test::fromQJson<Star>(missing), JsonError) << key.toStdString();
    }
    struct Case { const char* key; QJsonValue value; };
    const Case bad[] = {
        {"luminosity", "v"}, {"luminosity", "VII"}, {"spectralType", "g"},
        {"orbit", 21}, {"orbit", -2}, {"mass", "1"}, {"temperature", 2.5},
    };
    for (const Case& c : bad) {
        QJsonObject wrong = json;
        wrong[c.key] = c.value;
        EXPECT_THROW(test::fromQJson<Star>(wrong), JsonError) << c.key;
    }
}

TEST(StarSystemRecord, SurveyedIsOptionalAndAlwaysWritten)
{
    QJsonObject json = parse(R"({
        "id": "AAAAAAAA-0000-0000-0000-000000000002", "name": "", "stars": [], "gasGiant": 2,
        "planetoidBelts": 1, "totalNumberOfWorlds": 9, "zozuvuzezs": true, "sathar": false,
        "other": true
    })");
    const StarSystem system = test::fromQJson<StarSystem>(json);
    EXPECT_FALSE(system.surveyed);
    EXPECT_EQ(system.gasGiant, 2);
    EXPECT_TRUE(system.zozuvuzezs);
    EXPECT_TRUE(system.other);
    const QJsonObject written = test::toJsonObject(system);
    EXPECT_EQ(written["surveyed"], false);
    // The nine keys of the input plus surveyed.
    EXPECT_EQ(written.size(), 10);

    // Runs before surveyed is added to the object, since removing that key must not fail.
    for (const QString& key : json.keys()) {
        QJsonObject missing = json;
        missing.remove(key);
        EXPECT_THROW(test::fromQJson<StarSystem>(missing), JsonError) << key.toStdString();
    }
    json["surveyed"] = "yes";
    EXPECT_THROW(test::fromQJson<StarSystem>(json), JsonError);
}

TEST(HexRecord, EveryKeyIsRequired)
{
    // The nested system includes surveyed because the writer adds it, and the comparison of the
    // whole object below would differ without it.
    const QJsonObject json = parse(R"({
        "id": "AAAAAAAA-0000-0000-0000-000000000003",
        "coordinates": {"sectorX": 1, "sectorY": -2, "column": 5, "row": 17},
        "starSystem": {"id": "AAAAAAAA-0000-0000-0000-000000000002", "name": "Home", "stars": [],
                       "gasGiant": 0, "planetoidBelts": 0, "totalNumberOfWorlds": 0,
                       "zozuvuzezs": false, "sathar": false, "other": false, "surveyed": true},
        "notes": "Quiet."
    })");
    const HexData hex = test::fromQJson<HexData>(json);
    EXPECT_EQ(hex.coordinates, (GalacticCoordinates{1, -2, 5, 17}));
    EXPECT_EQ(hex.starSystem.name, "Home");
    EXPECT_TRUE(hex.starSystem.surveyed);
    EXPECT_EQ(hex.notes, "Quiet.");
    EXPECT_EQ(test::toJsonObject(hex), json);

    // Removes top-level keys only; the keys inside coordinates and starSystem are left complete.
    for (const QString& key : json.keys()) {
        QJsonObject missing = json;
        missing.remove(key);
        EXPECT_THROW(test::fromQJson<HexData>(missing), JsonError) << key.toStdString();
    }
}
