/*
 * Checks that a universe of hexes, star systems and nested worlds survives saving and reading,
 * that a bad world stops the read, and that lookups and derived answers follow the records. Most
 * tests build records in memory from sampleHexes(), whose layout they rely on by index, and then
 * go through JSON and back. The repair tests begin with files that embed whole factions in their
 * worlds, and expect read() to turn these into identifiers of the universe's own factions.
 * Expected values are taken from local copies, because the sample draws new random identifiers on
 * every call.
 */
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "support/json_text.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

using namespace kelvara;

namespace {

// The tests that use this folder work from bytes or from records in memory and do not call save(),
// so the path does not have to exist.
const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

// Most fields get a value that a default is unlikely to equal, so a field lost on the way through
// JSON shows up in a comparison. The identifier is random, so two calls with the same arguments
// give different worlds.
WorldData world(const QString& name, WorldType type, qint64 size)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.name = name;
    w.type = type;
    w.uwp.size = size;
    w.uwp.atmosphere = 6;
    w.uwp.hydrographics = 7;
    w.uwp.population = 9;
    w.uwp.techLevel = TechnologyLevel::ttl12;
    w.uwp.bases = {Base::navalBase, Base::scoutBase};
    w.dayLength = 30;
    w.yearLength = 9000;
    w.tradeClasses = {TradeClass::highPopulation};
    return w;
}

// Two hexes: a binary system whose gas giant has a moon with a moon of its own, and an empty one.
std::vector<HexData> sampleHexes()
{
    // Built from the innermost body outwards: each brace list copies the world put into it, so a
    // change made to moonOfMoon after it is stored in moon would not reach the tree.
    WorldData moonOfMoon = world("Pebble", WorldType::closeSatelliteP, 1);
    moonOfMoon.satelliteOrbit = PlanetOrbits::planetOrbitB;
    // The sample sets no factions, so this identifier refers to nothing. It still has to come back
    // unchanged from a round trip.
    moonOfMoon.factionIDs = {QUuid::createUuid()};
    WorldData moon = world("Luna", WorldType::farSatelliteGG, 3);
    moon.satelliteOrbit = PlanetOrbits::planetOrbitM;
    moon.satellites = {moonOfMoon};
    WorldData giant = world("Jove", WorldType::largeGasGiant, 27);
    giant.sunOrbit = Orbits::starOrbit5;
    giant.satellites = {moon};
    WorldData home = world("Home", WorldType::planet, 8);
    home.mainWorld = true;
    home.hzOffset = -1;
    home.tideLocked = true;
    home.prevalentRace = Race::vargr;
    home.worldTags = {WorldTag::area51, WorldTag::gov0};
    // The line break needs escaping in JSON, and the curly quotes and the dash are outside ASCII,
    // so this text checks both escaping and encoding.
    home.notes = QStringLiteral("Line one\n“quoted” — dash");
    home.image = QStringLiteral("home.png");
    home.uwp.density = 1.05;

    Star primary;
    primary.id = QUuid::createUuid();
    primary.name = QStringLiteral("Alpha");
    primary.mass = 0.93;
    // The order matters: one test breaks the moon of worlds[1], the giant, and another changes the
    // tech level of worlds[0], the main world.
    primary.worlds = {home, giant};
    Star companion;
    companion.id = QUuid::createUuid();
    companion.name = QStringLiteral("Beta");
    companion.spectralType = SpectralType::M;
    companion.temperature = 4;
    companion.mass = 0.21;
    companion.orbit = Orbits::starOrbit0;

    HexData first;
    first.id = QUuid::createUuid();
    // Four different values, one of them negative, so a lookup that swaps two fields or drops a
    // sign cannot match by accident.
    first.coordinates = {0, -1, 12, 34};
    first.starSystem.id = QUuid::createUuid();
    first.starSystem.name = QStringLiteral("Twins");
    first.starSystem.stars = {primary, companion};
    first.starSystem.gasGiant = 1;
    first.starSystem.planetoidBelts = 2;
    first.starSystem.totalNumberOfWorlds = 4;
    first.starSystem.sathar = true;
    first.starSystem.surveyed = true;
    first.notes = QStringLiteral("Contested");

    // A system with no name, stars or worlds. It covers empty lists in the round trip and serves
    // as a first hex without a main world.
    HexData second;
    second.id = QUuid::createUuid();
    second.coordinates = {3, 2, 1, 1};
    second.starSystem.id = QUuid::createUuid();
    return {first, second};
}

} // namespace

TEST(UniverseWorlds, FileWithSystemsReadsSavesAndReadsAgainEqual)
{
    // Declared before the universe, so it is destroyed after it.
    test::TempHome home;
    ZozuvuzezUniverse original(home.folder());
    original.setData(sampleHexes());
    ASSERT_TRUE(original.save());

    QFile file(original.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    auto first = ZozuvuzezUniverse::read(saved, home.folder());
    // The assertion ends the test with the reader's message before the empty result would be
    // dereferenced below.
    ASSERT_TRUE(first.universe) << first.error.toStdString();
    EXPECT_EQ(first.universe->data(), original.data());

    const QByteArray again = QJsonDocument(test::toJsonObject(*first.universe)).toJson();
    // Reading with another folder must give the same records, since they come from the bytes
    // alone.
    auto second = ZozuvuzezUniverse::read(again, kNowhere);
    ASSERT_TRUE(second.universe) << second.error.toStdString();
    EXPECT_EQ(second.universe->data(), original.data());
    // Parsed documents are compared instead of bytes, so indentation and the order of keys do not
    // count.
    EXPECT_EQ(QJsonDocument::fromJson(again), QJsonDocument::fromJson(saved));
}

// The fault sits in a satellite, two levels below its star, to show that an error deep in the tree
// is passed up and not swallowed by dropping the moon or the planet.
TEST(UniverseWorlds, OneBadWorldFailsTheWholeFile)
{
    ZozuvuzezUniverse universe(kNowhere);
    universe.setData(sampleHexes());
    // Qt's toObject() and toArray() return copies. Each level is therefore taken out on the way
    // down and put back on the way up; leaving out one assignment would lose the edit and let the
    // file read well.
    QJsonObject top = test::toJsonObject(universe);
    QJsonArray data = top["data"].toArray();
    QJsonObject hex = data[0].toObject();
    QJsonObject system = hex["starSystem"].toObject();
    QJsonArray stars = system["stars"].toArray();
    QJsonObject star = stars[0].toObject();
    QJsonArray worlds = star["worlds"].toArray();
    QJsonObject giant = worlds[1].toObject();
    QJsonObject moon = giant["satellites"].toArray()[0].toObject();
    moon["type"] = "moon";
    giant["satellites"] = QJsonArray{moon};
    worlds[1] = giant;
    star["worlds"] = worlds;
    stars[0] = star;
    system["stars"] = stars;
    hex["starSystem"] = system;
    data[0] = hex;
    top["data"] = data;

    const auto result = ZozuvuzezUniverse::read(QJsonDocument(top).toJson(), kNowhere);
    EXPECT_FALSE(result.universe);
    // No world of the sample has "moon" in its name, so the word points to the refused type text.
    EXPECT_TRUE(result.error.contains("moon")) << result.error.toStdString();
}

TEST(UniverseWorlds, HexDataTakesTheFirstMatchAndFollowsChanges)
{
    ZozuvuzezUniverse universe(kNowhere);
    std::vector<HexData> hexes = sampleHexes();
    // Same coordinates but a new identifier, so the assertions can tell which of the two hexes was
    // found.
    HexData duplicate = hexes[0];
    duplicate.id = QUuid::createUuid();
    hexes.push_back(duplicate);
    universe.setData(hexes);

    const HexData* found = universe.hexData({0, -1, 12, 34});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, hexes[0].id);
    EXPECT_EQ(universe.hexData({3, 2, 1, 1})->id, hexes[1].id);
    // All four fields count.
    EXPECT_EQ(universe.hexData({0, 1, 12, 34}), nullptr);
    // The calls around this one change the sign of the second field, then the first field, then
    // swap the last two. Each must miss, although the rest matches.
    EXPECT_EQ(universe.hexData({-1, -1, 12, 34}), nullptr);
    EXPECT_EQ(universe.hexData({0, -1, 34, 12}), nullptr);

    // Removing the first one uncovers the later duplicate; an in-place change is seen at once.
    universe.removeAt<HexData>({0});
    // The duplicate was row 2 and is now row 1, so a lookup that holds row numbers has to shift
    // them as well as forget the removed row.
    EXPECT_EQ(universe.hexData({0, -1, 12, 34})->id, duplicate.id);
    universe.setData({});
    EXPECT_EQ(universe.hexData({0, -1, 12, 34}), nullptr);

    // Reading a file builds the lookup too.
    universe.setData(hexes);
    const auto read = ZozuvuzezUniverse::read(QJsonDocument(test::toJsonObject(universe)).toJson(), kNowhere);
    ASSERT_TRUE(read.universe);
    EXPECT_EQ(read.universe->hexData({0, -1, 12, 34})->id, hexes[0].id);
}

TEST(UniverseWorlds, TravellerTechLevelsFollowTheFirstHexMainWorld)
{
    ZozuvuzezUniverse universe(kNowhere);
    // Without hexes there is no main world to ask, and the answer is false.
    EXPECT_FALSE(universe.usesTravellerTechLevels());

    std::vector<HexData> hexes = sampleHexes();
    universe.setData(hexes);
    // Row 0 holds "Home", a main world with ttl12, which makes the answer true.
    EXPECT_TRUE(universe.usesTravellerTechLevels());

    test::editRecord(universe, universe.data(), 0, [](HexData& record) {
        record.starSystem.stars[0].worlds[0].uwp.techLevel = TechnologyLevel::tl4Plus;
    });
    // The same world now has tl4Plus. The answer must come from the current record, not from what
    // setData() once saw.
    EXPECT_FALSE(universe.usesTravellerTechLevels());

    // The first hex has no main world: later hexes do not count.
    std::swap(hexes[0], hexes[1]);
    // The edit above changed the universe's record, not this local vector, so the hex now in row 1
    // still has ttl12. The false answer thus comes from the order of the hexes, not from the tech
    // level.
    universe.setData(hexes);
    EXPECT_FALSE(universe.usesTravellerTechLevels());
}

namespace {

// Gives empty bytes when the file cannot be opened, so a caller has to check for that first or it
// would see a parse error instead of a missing file. KELVARA_TEST_DATA_DIR must be a string
// literal, since it is joined to the slash at compile time.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(KELVARA_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// QUuid::fromString() gives the nil identifier for malformed text, so a typing error in a constant
// shows up as a failed comparison, not as an error here.
QUuid uuid(const char* text)
{
    return QUuid::fromString(QLatin1String(text));
}

Faction namedFaction(const char* id, const char* name)
{
    Faction f;
    f.id = uuid(id);
    f.name = QString::fromUtf8(name);
    return f;
}

// The fixture file has to use the same two identifiers for "Imperium" and "Free Traders", because
// the expectations on "Regina" are written with these constants.
const char* const kImperium = "A0000001-0001-4001-8001-000000000001";
const char* const kTraders = "A0000003-0003-4003-8003-000000000003";

// Walks every world and satellite of the universe.
template <typename Visit>
void forEachWorld(std::vector<WorldData>& worlds, Visit visit)
{
    for (WorldData& w : worlds) {
        visit(w);
        // The visitor is passed by value at every level. One that gathers results must hold them
        // by reference, or each level would fill its own copy.
        forEachWorld(w.satellites, visit);
    }
}

} // namespace

TEST(UniverseWorlds, OlderFileIsRepairedByNameAndSavedWithoutEmbeddedFactions)
{
    const QByteArray bytes = fixture("rich_universe.json");
    ASSERT_FALSE(bytes.isEmpty());
    auto read = ZozuvuzezUniverse::read(bytes, kNowhere);
    ASSERT_TRUE(read.universe) << read.error.toStdString();
    ZozuvuzezUniverse& universe = *read.universe;

    // These references point into the universe's own records, so no write to the universe may come
    // between here and their last use.
    const Star& primary = universe.data()[0].starSystem.stars[0];
    const WorldData& regina = primary.worlds[0];
    ASSERT_EQ(regina.name, "Regina");
    // "Imperium" and "Free Traders" name factions of the universe; "imperium" differs in case.
    EXPECT_EQ(regina.factionIDs, (std::vector<QUuid>{uuid(kImperium), uuid(kTraders),
                                                     uuid("A0000069-0069-4069-8069-000000000069")}));
    // Luna lists identifiers, so what it embeds as well is ignored.
    EXPECT_EQ(regina.satellites[0].factionIDs, std::vector<QUuid>{uuid(kImperium)});

    std::vector<QString> names;
    // "Regina" has three identifiers but the third belongs to no faction of the universe, so it is
    // skipped and two names remain.
    for (const Faction& f : universe.factions(regina))
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<QString>{"Imperium", "Free Traders"}));

    // Works on a copy because forEachWorld() takes a mutable list. Once read, no world at any
    // depth may still carry embedded factions.
    std::vector<HexData> data = universe.data();
    for (HexData& hex : data)
        for (Star& star : hex.starSystem.stars)
            forEachWorld(star.worlds, [](WorldData& w) { EXPECT_FALSE(w.legacyFactions); });

    const QByteArray saved = QJsonDocument(test::toJsonObject(universe)).toJson();
    EXPECT_FALSE(saved.contains("\"factions\": [\n                                {"));
    auto again = ZozuvuzezUniverse::read(saved, kNowhere);
    ASSERT_TRUE(again.universe) << again.error.toStdString();
    EXPECT_EQ(again.universe->data(), universe.data());
    // The universe's own factions must survive the save, since the worlds now refer to them by
    // identifier alone.
    EXPECT_EQ(again.universe->factions(), universe.factions());
}

TEST(UniverseWorlds, RepairIsPositionalAndReachesSatellitesOfSatellites)
{
    const char* const lost1 = "B0000001-0000-4000-8000-000000000001";
    const char* const lost2 = "B0000002-0000-4000-8000-000000000002";
    const char* const lost3 = "B0000003-0000-4000-8000-000000000003";

    WorldData deep = world("Deep", WorldType::closeSatelliteP, 1);
    // The planet below uses lost1 for "Imperium", whereas here it stands for "Free Traders". Each
    // world must be repaired from its own embedded names; one table of old to new identifiers for
    // the whole file would get one of the two wrong.
    deep.factionIDs = {uuid(lost1)};
    deep.legacyFactions = {{namedFaction(lost1, "Free Traders")}};
    // This moon has nothing to repair itself, so the repair has to go on through it to reach
    // "Deep".
    WorldData moon = world("Moon", WorldType::farSatelliteP, 2);
    moon.satellites = {deep};
    WorldData planet = world("Planet", WorldType::planet, 8);
    planet.mainWorld = true;
    // Older files referred to factions only through the embedded copies, by position.
    planet.factionIDs = {uuid(lost1), uuid(lost2), uuid(lost3)};
    planet.legacyFactions = {{namedFaction(lost1, "Imperium"), namedFaction(lost2, "Free Traders"),
                              namedFaction(lost3, "Nobody")}};
    planet.satellites = {moon};
    WorldData nearMiss = world("Near miss", WorldType::planet, 5);
    // The middle entry pairs a known identifier with the name of another faction. If the name came
    // first, it would turn into kTraders.
    nearMiss.factionIDs = {uuid(lost1), uuid(kImperium), uuid(lost3)};
    nearMiss.legacyFactions = {{namedFaction(lost1, "Imperium "),
                                namedFaction(kImperium, "Free Traders"),
                                namedFaction(lost3, "IMPERIUM")}};

    ZozuvuzezUniverse source(kNowhere);
    std::vector<HexData> hexes = sampleHexes();
    hexes[0].starSystem.stars[1].worlds = {planet, nearMiss};
    source.setData(hexes);
    // Two factions are called "Imperium". The expectations use kImperium, so the earlier one in
    // the list wins.
    source.setFactions({namedFaction(kImperium, "Imperium"), namedFaction(kTraders, "Free Traders"),
                        namedFaction("A0000004-0004-4004-8004-000000000004", "Imperium")});
    // The embedded factions are written the way older files held them.
    QJsonObject top = test::toJsonObject(source);
    QJsonArray data = top["data"].toArray();
    QJsonObject hex = data[0].toObject();
    QJsonObject system = hex["starSystem"].toObject();
    QJsonArray stars = system["stars"].toArray();
    QJsonObject companion = stars[1].toObject();
    QJsonArray worlds;
    for (const WorldData& w : {planet, nearMiss}) {
        // A std::function, because the lambda calls itself for the satellites and needs a name it
        // can capture.
        std::function<QJsonObject(const WorldData&)> write = [&](const WorldData& body) {
            QJsonObject json = test::toJsonObject(body);
            // Each world is left with one of two keys: "factions" with full records if it has
            // embedded ones, or else an empty "factionIDs". The old identifiers then exist nowhere
            // but inside the embedded records.
            json.remove("factionIDs");
            QJsonArray embedded;
            for (const Faction& f : body.legacyFactions.value_or(std::vector<Faction>{}))
                embedded.append(test::toJsonObject(f));
            if (body.legacyFactions)
                json["factions"] = embedded;
            else
                json["factionIDs"] = QJsonArray{};
            QJsonArray satellites;
            for (const WorldData& s : body.satellites)
                satellites.append(write(s));
            json["satellites"] = satellites;
            return json;
        };
        worlds.append(write(w));
    }
    companion["worlds"] = worlds;
    stars[1] = companion;
    system["stars"] = stars;
    hex["starSystem"] = system;
    data[0] = hex;
    top["data"] = data;

    auto read = ZozuvuzezUniverse::read(QJsonDocument(top).toJson(), kNowhere);
    ASSERT_TRUE(read.universe) << read.error.toStdString();
    const std::vector<WorldData>& repaired = read.universe->data()[0].starSystem.stars[1].worlds;
    // Position by position: lost1 is "Imperium" and becomes kImperium, lost2 is "Free Traders" and
    // becomes kTraders, and lost3 is "Nobody", which no faction is called, so it stays.
    EXPECT_EQ(repaired[0].factionIDs,
              (std::vector<QUuid>{uuid(kImperium), uuid(kTraders), uuid(lost3)}));
    EXPECT_EQ(repaired[0].satellites[0].satellites[0].factionIDs, std::vector<QUuid>{uuid(kTraders)});
    EXPECT_FALSE(repaired[0].satellites[0].satellites[0].legacyFactions);
    // A trailing blank or other letter case is no match; a known identifier stays as it is.
    EXPECT_EQ(repaired[1].factionIDs, (std::vector<QUuid>{uuid(lost1), uuid(kImperium), uuid(lost3)}));
    // The embedded records go even when not one of them led to a replacement.
    EXPECT_FALSE(repaired[1].legacyFactions);
}

TEST(UniverseWorlds, FactionsOfAWorldFollowItsOrder)
{
    ZozuvuzezUniverse universe(kNowhere);
    // kImperium occurs twice; the result must show "Imperium", the first, and not "Shadow".
    universe.setFactions({namedFaction(kImperium, "Imperium"), namedFaction(kTraders, "Free Traders"),
                          namedFaction(kImperium, "Shadow")});
    WorldData w = world("W", WorldType::planet, 5);
    EXPECT_TRUE(universe.factions(w).empty());
    // Four identifiers give three names: the random one is skipped, and kTraders is listed again
    // because a repeat in the world's list is kept.
    w.factionIDs = {uuid(kTraders), QUuid::createUuid(), uuid(kImperium), uuid(kTraders)};
    std::vector<QString> names;
    for (const Faction& f : universe.factions(w))
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<QString>{"Free Traders", "Imperium", "Free Traders"}));
}
