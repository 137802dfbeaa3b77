// One world-table row to one hex record: hex, profile, stars, trade classes, race, zone and notes.
#include "import/sector_row_parser.h"

#include "import/import_merge.h"

#include "model/orbits.h"
#include "model/zozuvuzez_universe.h"

#include "support/scripted_random_source.h"
#include "support/seeded_random_source.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

// Turns table rows built in memory into world records and checks the parts one by one: hex,
// profile, belts and giants, stars, trade classes, race, zone, bases, notes and allegiance name.
// Most tests call the small parsing functions directly or go through row and parse, which run the
// full row conversion with a fixed sector and a fixed seed. Where random draws matter, the tests
// check ranges, or script the exact sequence of draws. An unusable hex or profile gives no world,
// whereas other unreadable cells fall back to defaults.
SectorRow row(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    SectorRow result;
    // Only the named cells go in, so a test leaves a column out simply by not listing it.
    for (const auto& [key, value] : cells)
        result.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    return result;
}

// Places the world in sector 2, -3; the different sizes and signs would reveal swapped
// coordinates.
std::optional<ImportedWorld> parse(const SectorRow& cells, const AllegianceNames& allegiances = {})
{
    // A new source for each call makes the result independent of how many rows were parsed before.
    SystemRandomSource random = seededRandomSource(7);
    return importedWorld(cells, 2, -3, allegiances, random);
}

// Relies on every imported world having at least one star, whose first world is the main one. The
// reference points into the argument, so the argument has to stay alive.
const WorldData& mainWorld(const ImportedWorld& world)
{
    return world.hexData.starSystem.stars.front().worlds.front();
}

TEST(ImportedWorld, HexPlacesTheWorldInTheGivenSector)
{
    // The text must be four characters, read as two pairs: columns 1 to 32 and rows 1 to 40. A
    // plus sign is accepted within a pair, so "+1+2" is column 1, row 2. "+1-2" reads as row -2
    // and falls outside, and a leading space is refused.
    const struct {
        const char* hex;
        std::optional<GalacticCoordinates> expected;
    } cases[] = {
        {"0304", GalacticCoordinates{2, -3, 3, 4}},
        {"0101", GalacticCoordinates{2, -3, 1, 1}},
        {"3240", GalacticCoordinates{2, -3, 32, 40}},
        {"+1+2", GalacticCoordinates{2, -3, 1, 2}},
        // Outside the sector's 32 columns and 40 rows.
        {"0000", std::nullopt},
        {"0100", std::nullopt},
        {"0001", std::nullopt},
        {"3301", std::nullopt},
        {"0141", std::nullopt},
        {"9999", std::nullopt},
        {"+1-2", std::nullopt},
        {"304", std::nullopt},
        {"03045", std::nullopt},
        {"AB04", std::nullopt},
        {" 304", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The profile is valid in every case, so a row without a world can only be due to its hex.
        const auto world = parse(row({{"Hex", c.hex}, {"UWP", "A788899-C"}}));
        ASSERT_EQ(world.has_value(), c.expected.has_value()) << c.hex;
        if (world) {
            EXPECT_EQ(world->coordinates, *c.expected);
            // The coordinates are stored twice, in the result and in its hex record, and both must
            // agree.
            EXPECT_EQ(world->hexData.coordinates, *c.expected);
        }
    }
}

TEST(ParseUWP, ProfilesReadCharacterByCharacter)
{
    struct Expected {
        Starport starport;
        qint64 size, atmosphere, hydrographics, population, government, lawLevel;
        TechnologyLevel techLevel;
    };
    // Seven characters are the minimum, so "A78889" gives nothing. Capital letters continue after
    // 9, which makes A a population of 10. Marks and small letters read as 0, and an unknown
    // starport becomes X. In "A7888-9" the dash takes the government's place and gives 0, while
    // the 9 serves as both law level and technology level.
    const struct {
        const char* profile;
        std::optional<Expected> expected;
    } cases[] = {
        {"A788899-C", Expected{Starport::typeA, 7, 8, 8, 8, 9, 9, TechnologyLevel::ttl12}},
        {"B564A99", Expected{Starport::typeB, 5, 6, 4, 10, 9, 9, TechnologyLevel::ttl11}},
        {"A7888-9", Expected{Starport::typeA, 7, 8, 8, 8, 0, 9, TechnologyLevel::ttl9}},
        {"A78?899-C", Expected{Starport::typeA, 7, 8, 0, 8, 9, 9, TechnologyLevel::ttl12}},
        {"X000000-Z", Expected{Starport::typeX, 0, 0, 0, 0, 0, 0, TechnologyLevel::ttl22}},
        {"Q7a8899-c", Expected{Starport::typeX, 7, 0, 8, 8, 9, 9, TechnologyLevel::ttl0}},
        {"?------", Expected{Starport::typeX, 0, 0, 0, 0, 0, 0, TechnologyLevel::ttl0}},
        {"A78889", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The last argument holds the population multiplier, belts and gas giants as one digit
        // each; the 7 of "703" is the multiplier expected below.
        const auto uwp = parseUWP(QString::fromUtf8(c.profile), QString(), QStringLiteral("703"));
        ASSERT_EQ(uwp.has_value(), c.expected.has_value()) << c.profile;
        if (!uwp)
            continue;
        EXPECT_EQ(uwp->starport, c.expected->starport) << c.profile;
        // Comparing the six digits as one array shows a shifted reading as a whole in a single
        // failure.
        EXPECT_EQ((std::array{uwp->size, uwp->atmosphere, uwp->hydrographics, uwp->population, uwp->government,
                              uwp->lawLevel}),
                  (std::array{c.expected->size, c.expected->atmosphere, c.expected->hydrographics,
                              c.expected->population, c.expected->government, c.expected->lawLevel}))
            << c.profile;
        EXPECT_EQ(uwp->techLevel, c.expected->techLevel) << c.profile;
        EXPECT_EQ(uwp->density, 1.0);
        EXPECT_EQ(uwp->populationMultiplier, 7);
    }
}

TEST(ImportedWorld, BeltsGasGiantsAndWorldsCount)
{
    // A main world that is itself a belt takes one off the belt count: "022" leaves 1 belt. A
    // usable W cell gives the total as it stands, up to a million. Otherwise the total is the main
    // world plus belts plus giants, so "123" with 1000001, or with a number too long to hold,
    // gives 1 + 2 + 3 = 6. "7?" leaves belts and giants at 0.
    const struct {
        const char* profile;
        const char* pbg;
        const char* worlds;
        qint64 belts, gasGiants, total;
        WorldType type;
    } cases[] = {
        {"X000000-0", "012", "", 0, 2, 3, WorldType::asteroidBelt},
        {"X000000-0", "022", "", 1, 2, 4, WorldType::asteroidBelt},
        {"A788899-C", "703", "9", 0, 3, 9, WorldType::planet},
        {"A788899-C", "", "", 0, 0, 1, WorldType::planet},
        {"A788899-C", "7?", "x", 0, 0, 1, WorldType::planet},
        {"A788899-C", "123", "1000000", 2, 3, 1000000, WorldType::planet},
        {"A788899-C", "123", "1000001", 2, 3, 6, WorldType::planet},
        {"A788899-C", "123", "99999999999999999999999", 2, 3, 6, WorldType::planet},
    };
    for (const auto& c : cases) {
        const auto world = parse(row({{"Hex", "0101"}, {"UWP", c.profile}, {"PBG", c.pbg}, {"W", c.worlds}}));
        ASSERT_TRUE(world.has_value());
        const StarSystem& system = world->hexData.starSystem;
        EXPECT_EQ(system.planetoidBelts, c.belts) << c.profile << ' ' << c.pbg << ' ' << c.worlds;
        EXPECT_EQ(system.gasGiant, c.gasGiants) << c.pbg;
        EXPECT_EQ(system.totalNumberOfWorlds, c.total) << c.worlds;
        // The belts in the table are the worlds of size 0.
        EXPECT_EQ(mainWorld(*world).type, c.type);
    }
}

TEST(ParseStars, TokensGiveStarsInFarOrbits)
{
    // Each companion draws one die for its orbit (15 to 20), and a mass for every star.
    struct Expected {
        // The primary is A and the companions follow in the order of the text; skipped tokens use
        // up no letter.
        const char* name;
        SpectralType type;
        qint64 subtype;
        LuminosityClass luminosity;
    };
    // A class without a luminosity gets V, and one without a digit gets subtype 0. D depends on
    // its place: after "G2" it is that star's luminosity, but after the complete "F7 V" it is a
    // star of its own, stored as K0 D. "G25" keeps only its first digit, and "G2V" is read like
    // "G2 V". X9, BD, BH, NS and PSR give no star.
    const struct {
        const char* stellar;
        std::vector<Expected> stars;
    } cases[] = {
        {"G2 V M1 V", {{"A", SpectralType::G, 2, LuminosityClass::V}, {"B", SpectralType::M, 1, LuminosityClass::V}}},
        {"F7 V D", {{"A", SpectralType::F, 7, LuminosityClass::V}, {"B", SpectralType::K, 0, LuminosityClass::D}}},
        {"G2 D", {{"A", SpectralType::G, 2, LuminosityClass::D}}},
        {"K1 IV G5 M0 V",
         {{"A", SpectralType::K, 1, LuminosityClass::IV},
          {"B", SpectralType::G, 5, LuminosityClass::V},
          {"C", SpectralType::M, 0, LuminosityClass::V}}},
        {"G25 M X9 BD BH NS PSR G2V", {{"A", SpectralType::G, 2, LuminosityClass::V},
                                       {"B", SpectralType::M, 0, LuminosityClass::V},
                                       {"C", SpectralType::G, 2, LuminosityClass::V}}},
        {"F7 V BD M3 V", {{"A", SpectralType::F, 7, LuminosityClass::V}, {"B", SpectralType::M, 3, LuminosityClass::V}}},
        {"BD", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SystemRandomSource random = seededRandomSource(11);
        const std::vector<Star> stars = parseStars(QString::fromUtf8(c.stellar), random);
        ASSERT_EQ(stars.size(), c.stars.size()) << c.stellar;
        std::set<Orbits> orbits;
        for (size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(stars[i].name, QString::fromUtf8(c.stars[i].name)) << c.stellar;
            EXPECT_EQ(stars[i].spectralType, c.stars[i].type) << c.stellar;
            EXPECT_EQ(stars[i].temperature, c.stars[i].subtype) << c.stellar;
            EXPECT_EQ(stars[i].luminosity, c.stars[i].luminosity) << c.stellar;
            // The allowed mass depends on both the class and the luminosity, so the range is
            // looked up for each star.
            const MassRange range = Star::massRange(stars[i].spectralType, stars[i].luminosity);
            EXPECT_GE(stars[i].mass, range.lower);
            EXPECT_LE(stars[i].mass, range.upper);
            EXPECT_TRUE(stars[i].worlds.empty());
            if (i == 0) {
                EXPECT_EQ(stars[i].orbit, Orbits::starOrbitP);
            } else {
                EXPECT_GE(rawValue(stars[i].orbit), 15) << c.stellar;
                EXPECT_LE(rawValue(stars[i].orbit), 20) << c.stellar;
                // Inserting into the set fails for a repeated orbit, which shows that no two
                // companions share one.
                EXPECT_TRUE(orbits.insert(stars[i].orbit).second) << "orbit used twice in " << c.stellar;
            }
        }
    }
}

TEST(ParseStars, ATakenFarOrbitIsRolledAgain)
{
    // Masses are single draws below 2^53 + 1; orbits one die each.
    constexpr quint64 massBound = (quint64(1) << 53) + 1;
    // The script fixes the order of the draws: the primary's mass, then for each companion its
    // mass followed by its orbit. A roll of 3 means orbit 14 + 3 = 17. The second companion rolls
    // 3 twice, finds 17 taken both times, and settles on 6, which is orbit 20.
    ScriptedRandomSource random{{massBound, 0}, {massBound, 0}, ScriptedRandomSource::die(3),
                                {massBound, 0}, ScriptedRandomSource::die(3), ScriptedRandomSource::die(3),
                                ScriptedRandomSource::die(6)};
    const auto stars = parseStars(QStringLiteral("G2 V M1 V M2 V"), random);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[1].orbit, Orbits::starOrbit17);
    EXPECT_EQ(stars[2].orbit, Orbits::starOrbit20);
    // Every scripted draw must be used, so a roll given up too early would fail here.
    EXPECT_TRUE(random.finished());
}

TEST(ParseStars, CompanionsBeyondTheSixFarOrbitsAreLeftOut)
{
    SystemRandomSource random = seededRandomSource(3);
    // Nine companions are named, since the D belongs to M8, but there are only six far orbits.
    // With all six taken, rolling again could never find a free one, so the rest must be dropped
    // before they roll.
    const auto stars = parseStars(QStringLiteral("G2 V M1 M2 M3 M4 M5 M6 M7 M8 D K2 V"), random);
    ASSERT_EQ(stars.size(), 7u);
    std::set<Orbits> orbits;
    // Starts at 1 because the primary does not sit in a far orbit.
    for (size_t i = 1; i < stars.size(); ++i)
        orbits.insert(stars[i].orbit);
    EXPECT_EQ(orbits.size(), 6u);
    // Names do not stay letters for long lists: at index 4 the name is the index itself.
    EXPECT_EQ(stars[4].name, QStringLiteral("4"));
    EXPECT_EQ(stars[6].name, QStringLiteral("6"));
}

TEST(ImportedWorld, AnEmptyStellarCellGivesTheDefaultPrimary)
{
    // The cell is not empty but names only a token that gives no star, so the default G2 V primary
    // has to step in; without it the main world would have no star to belong to.
    const auto world = parse(row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Stars", "BD"}}));
    ASSERT_TRUE(world.has_value());
    const auto& stars = world->hexData.starSystem.stars;
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].name, QStringLiteral("A"));
    EXPECT_EQ(stars[0].spectralType, SpectralType::G);
    EXPECT_EQ(stars[0].temperature, 2);
    EXPECT_EQ(stars[0].luminosity, LuminosityClass::V);
    EXPECT_GE(stars[0].mass, 0.8);
    EXPECT_LE(stars[0].mass, 1.04);
    EXPECT_EQ(stars[0].worlds.size(), 1u);
    // The main world lies in its star's habitable zone, and the length of its year is worked out
    // from that same orbit.
    EXPECT_EQ(mainWorld(*world).sunOrbit, stars[0].habitableZoneOrbit());
    EXPECT_EQ(mainWorld(*world).yearLength, stars[0].orbitalPeriodHours(stars[0].habitableZoneOrbit()));
}

TEST(TradeClasses, FromRemarksInOrder)
{
    using TC = TradeClass;
    // Codes are matched with their case and kept in the order of the text, repeats included. Rs is
    // recognised with or without a letter behind it, while sophont remarks and doubled spaces add
    // nothing.
    const struct {
        const char* remarks;
        std::vector<TradeClass> classes;
    } cases[] = {
        {"Ag Ni Ri", {TC::agricultural, TC::nonIndustrial, TC::rich}},
        {"RsB", {TC::researchStation}},
        {"Rs", {TC::researchStation}},
        {"Ag  Ag (Aslan)3 Huma7 Sa", {TC::agricultural, TC::agricultural, TC::satellite}},
        {"ag", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tradeClasses(QString::fromUtf8(c.remarks)), c.classes) << c.remarks;
}

TEST(ImportedWorld, WithoutTradeRemarksTheProfileIsClassified)
{
    // The remarks are not empty, but Huma7 is no trade code, so the classes have to come from the
    // profile.
    const auto world = parse(row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Remarks", "Huma7"}}));
    ASSERT_TRUE(world.has_value());
    const WorldData& main = mainWorld(*world);
    const Orbits orbit = world->hexData.starSystem.stars.front().habitableZoneOrbit();
    // The expected climate follows the star's habitable orbit: 0 for the two innermost orbits,
    // otherwise 3.
    const int climate = orbit == Orbits::starOrbit0 || orbit == Orbits::starOrbit1 ? 0 : 3;
    EXPECT_EQ(main.tradeClasses, classify(main.uwp, climate, false));
    // Without this check, two empty lists would count as a match.
    EXPECT_FALSE(main.tradeClasses.empty());
}

TEST(SophontRace, LargestPopulationWins)
{
    // The figure behind a name is its share, and W means all of the population, so it beats even a
    // 9. A name in brackets without a figure counts like W, but a four-letter code without one
    // counts for nothing. On a tie the first named wins, as in "Asla4 Varg4". A race the program
    // does not know, such as Amindii, gives none, and neither does a bracketed name with letters
    // in front.
    const struct {
        const char* remarks;
        std::optional<Race> race;
    } cases[] = {
        {"(Aslan)3 Huma7", Race::human},
        {"Huma7 (Aslan)3", Race::human},
        {"(Aslan)W Huma8", Race::aslan},
        {"(Aslan) Huma8", Race::aslan},
        {"Di(Aslan)", std::nullopt},
        {"Di(Aslan) Varg2", Race::vargr},
        {"Asla4 Varg4", Race::aslan},
        {"(K'kree)5 Zhod5", Race::kkree},
        {"(Humaniti)1", Race::human},
        {"(Amindii)2", std::nullopt},
        {"VargW", Race::vargr},
        {"DroyW", Race::droyne},
        {"Huma9 VargW", Race::vargr},
        {"VargW Huma9", Race::vargr},
        {"VargW AslaW", Race::vargr},
        {"VargX", std::nullopt},
        {")Vargr(4", std::nullopt},
        {"Varg", std::nullopt},
        {"Ag Ni", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sophontRace(QString::fromUtf8(c.remarks)), c.race) << c.remarks;
}

TEST(RaceForAllegiance, PrefixesAndClientStates)
{
    // The first two letters decide, with their case. For Cs and Na the next two decide instead, so
    // CsZh is read as Zh and NaHu as Hu. Codes that are too short or unknown name no race.
    const struct {
        const char* code;
        std::optional<Race> race;
    } cases[] = {
        {"ImDd", Race::human}, {"NaHu", Race::human}, {"CsZh", Race::zhodani}, {"NaVa", Race::vargr},
        {"Na", std::nullopt},  {"CsXx", std::nullopt}, {"Xx", std::nullopt},  {"", std::nullopt},
        {"ZhCo", Race::zhodani}, {"AsT0", Race::aslan}, {"im", std::nullopt}, {"V", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raceForAllegiance(QString::fromUtf8(c.code)), c.race) << c.code;
}

TEST(ImportedWorld, RaceFallsBackToTheAllegianceThenHuman)
{
    // A race in the remarks comes first, then the one the allegiance names, and human when neither
    // gives any.
    const struct {
        const char* remarks;
        const char* allegiance;
        Race race;
    } cases[] = {
        {"VargW", "CsZh", Race::vargr},
        {"Ag", "CsZh", Race::zhodani},
        {"Ag", "Xx", Race::human},
        {"", "", Race::human},
    };
    for (const auto& c : cases) {
        const auto world = parse(
            row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Remarks", c.remarks}, {"Allegiance", c.allegiance}}));
        ASSERT_TRUE(world.has_value());
        EXPECT_EQ(mainWorld(*world).prevalentRace, c.race) << c.remarks << ' ' << c.allegiance;
    }
}

TEST(ImportedWorld, AMinoritySophontYieldsToTheAllegiance)
{
    // The figure stands for tenths of the population. From 5 upwards the sophont decides, so Varg5
    // under ImDd is Vargr but Varg4 is human. A smaller share still decides when the allegiance
    // names no race, because it is then the only evidence.
    const struct {
        const char* what;
        const char* remarks;
        const char* allegiance;
        Race race;
    } cases[] = {
        // Regina: a few per cent of Vargr and Aslan in the Domain of Deneb.
        {"Regina", "Ri Pa Ph An Cp (Amindii)2 Varg0 Asla0 Sa Ht", "ImDd", Race::human},
        {"Vargr majority in the Imperium", "Varg7", "ImDd", Race::vargr},
        {"half the population", "Varg5", "ImDd", Race::vargr},
        {"under half in the Imperium", "Varg4", "ImDd", Race::human},
        {"an allegiance that names no race", "Varg2", "NaXX", Race::vargr},
        {"no allegiance", "Varg2", "", Race::vargr},
        {"the whole population", "VargW", "ImDd", Race::vargr},
        {"a named sophont without a digit", "(Aslan)", "ImDd", Race::aslan},
        {"the larger minority when the allegiance names no race", "Asla1 Varg3", "Xx", Race::vargr},
        {"Zhodani client state", "Huma2", "CsZh", Race::zhodani},
        {"nothing at all", "", "", Race::human},
    };
    for (const auto& c : cases) {
        const auto world = parse(
            row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Remarks", c.remarks}, {"Allegiance", c.allegiance}}));
        ASSERT_TRUE(world.has_value()) << c.what;
        EXPECT_EQ(mainWorld(*world).prevalentRace, c.race) << c.what;
        // Asking the race function directly must give the same answer as importing the whole row.
        EXPECT_EQ(prevalentRace(QString::fromUtf8(c.remarks), QString::fromUtf8(c.allegiance)), c.race) << c.what;
    }
}

TEST(ImportedWorld, ReginaAsTheServiceSendsIt)
{
    // The bracketed column names are literal keys. No allegiance list is passed in, so the note
    // below uses the built-in name for ImDd.
    const auto world = parse(row({{"Sector", "Spin"}, {"SS", "C"}, {"Hex", "1910"}, {"Name", "Regina"},
                                  {"UWP", "A788899-C"}, {"Bases", "NS"},
                                  {"Remarks", "Ri Pa Ph An Cp (Amindii)2 Varg0 Asla0 Sa Ht"}, {"Zone", ""},
                                  {"PBG", "703"}, {"Allegiance", "ImDd"}, {"Stars", "F7 V BD M3 V"},
                                  {"{Ix}", "{ 4 }"}, {"(Ex)", "(D7E+5)"}, {"[Cx]", "[9C6D]"}, {"Nobility", "BcCeF"},
                                  {"W", "9"}, {"RU", "6370"}}));
    ASSERT_TRUE(world.has_value());
    const WorldData& main = mainWorld(*world);
    EXPECT_EQ(main.prevalentRace, Race::human);
    EXPECT_EQ(world->allegiance, QStringLiteral("ImDd"));
    EXPECT_EQ(world->hexData.notes, QStringLiteral("Allegiance: Domain of Deneb (ImDd)"));
    EXPECT_TRUE(main.worldTags.empty());
    // Recognised trade codes are taken out of the remarks and the rest keeps its order. The other
    // cells follow on labelled lines, with their own brackets left in.
    EXPECT_EQ(main.notes, QStringLiteral("(Amindii)2 Varg0 Asla0\nImportance: { 4 }\nEconomic: (D7E+5)\n"
                                         "Cultural: [9C6D]\nNobility: BcCeF\nResource Units: 6370"));
}

TEST(ImportedWorld, PlaceholderAllegiancesAreNoAllegiance)
{
    // Both placeholders are tried with and without a sophont in the remarks, since a small
    // minority may decide the race only if the placeholder is not taken for a code.
    const struct {
        const char* allegiance;
        const char* remarks;
        Race race;
    } cases[] = {
        {"--", "Ag", Race::human},
        {"??", "Ag", Race::human},
        {"--", "Varg2", Race::vargr},
        {"??", "(Aslan)1", Race::aslan},
    };
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(8);
    std::vector<ImportedWorld> worlds;
    for (const auto& c : cases) {
        const auto world = parse(
            row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Remarks", c.remarks}, {"Allegiance", c.allegiance}}));
        ASSERT_TRUE(world.has_value()) << c.allegiance;
        // The code is emptied while the row is read, so the merge never sees a placeholder it
        // could make a faction from.
        EXPECT_EQ(world->allegiance, QString()) << c.allegiance;
        EXPECT_EQ(world->hexData.notes, QString()) << c.allegiance;
        EXPECT_EQ(mainWorld(*world).prevalentRace, c.race) << c.allegiance << ' ' << c.remarks;
        worlds.push_back(*world);
    }
    ImportOptions options;
    // All four worlds share hex 0101, so each has to be allowed to replace the one before it.
    options.overwriteExisting = true;
    // The message counts the worlds applied, not the hexes left: four here, although a single
    // system remains below.
    EXPECT_EQ(applyImport(universe, options, worlds, {}, {}, {}, {}, random), QStringLiteral("4 worlds, 0 routes, 0 regions, 0 labels."));
    EXPECT_TRUE(universe.factions().empty());
    ASSERT_EQ(universe.data().size(), 1u);
    EXPECT_TRUE(universe.data().front().starSystem.stars.front().worlds.front().factionIDs.empty());
}

TEST(ZoneTags, AmberAndRed)
{
    EXPECT_EQ(zoneTags(QStringLiteral("a")), std::vector<WorldTag>{WorldTag::amberZone});
    EXPECT_EQ(zoneTags(QStringLiteral("A")), std::vector<WorldTag>{WorldTag::amberZone});
    EXPECT_EQ(zoneTags(QStringLiteral("R")), std::vector<WorldTag>{WorldTag::redZone});
    EXPECT_EQ(zoneTags(QString()), std::vector<WorldTag>{});
    // The cell must be a single letter; two valid letters together give no tag.
    EXPECT_EQ(zoneTags(QStringLiteral("AR")), std::vector<WorldTag>{});
}

TEST(ZoneTags, UnabsorbedIsAmberForbiddenIsRed)
{
    // Small letters work like capitals, and an unknown letter or a dash is ignored without making
    // the row invalid.
    const struct {
        const char* zone;
        std::vector<WorldTag> tags;
    } cases[] = {
        {"U", {WorldTag::amberZone}}, {"u", {WorldTag::amberZone}}, {"F", {WorldTag::redZone}},
        {"f", {WorldTag::redZone}},   {"a", {WorldTag::amberZone}}, {"B", {}},
        {"G", {}},                    {"-", {}},                    {"UF", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoneTags(QString::fromUtf8(c.zone)), c.tags) << c.zone;
        // The same cell then goes through a whole row, which shows that the tags reach the main
        // world.
        const auto world = parse(row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Zone", c.zone}}));
        ASSERT_TRUE(world.has_value());
        EXPECT_EQ(mainWorld(*world).worldTags, c.tags) << c.zone;
    }
}

TEST(ImportedWorld, BasesAndNotes)
{
    // Bases may come under "Bases" or "B", and the extension columns with or without their
    // brackets. A repeated letter counts once, a space is ignored, and an unknown letter goes into
    // the notes. RsB also stays in the notes although it is a trade class, because its last letter
    // would otherwise be lost; Ag is dropped.
    const struct {
        SectorRow cells;
        std::set<Base> bases;
        QString notes;
    } cases[] = {
        {row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Bases", "NS"}}), {Base::imperialNavalBase, Base::scoutBase}, {}},
        {row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"B", "N Z"}}), {Base::imperialNavalBase},
         QStringLiteral("Bases (other): Z")},
        {row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Remarks", "Ag RsB Huma7"}, {"Bases", "NNX"},
              {"{Ix}", "{ 4 }"}, {"Ex", "(D7E+5)"}, {"[Cx]", "[9C6D]"}, {"Nobility", "BcCeF"}, {"RU", "-360"}}),
         {Base::imperialNavalBase},
         QStringLiteral("RsB Huma7\nBases (other): X\nImportance: { 4 }\nEconomic: (D7E+5)\nCultural: [9C6D]\n"
                        "Nobility: BcCeF\nResource Units: -360")},
        {row({{"Hex", "0101"}, {"UWP", "A788899-C"}, {"Ix", "{ 1 }"}, {"RU", "7"}}), {},
         QStringLiteral("Importance: { 1 }\nResource Units: 7")},
    };
    for (const auto& c : cases) {
        const auto world = parse(c.cells);
        ASSERT_TRUE(world.has_value());
        EXPECT_EQ(mainWorld(*world).uwp.bases, c.bases);
        EXPECT_EQ(mainWorld(*world).notes, c.notes);
    }
}

TEST(AllegianceName, FetchedThenBuiltInThenTheCode)
{
    // The empty fetched name for Zh must not win over the built-in one.
    const AllegianceNames fetched{{QStringLiteral("ImDd"), QStringLiteral("Third Imperium, Domain of Deneb")},
                                  {QStringLiteral("Zh"), QString()}};
    // After the fetched list comes the built-in name for the full code, then the one for its first
    // two letters, so ImXx becomes Third Imperium. A code unknown to both is its own name, and
    // only an empty code gives the fixed text.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"ImDd", "Third Imperium, Domain of Deneb"},
        {"Zh", "Zhodani Consulate"},
        {"ImXx", "Third Imperium"},
        {"Xx", "Xx"},
        {"XxYy", "XxYy"},
        {"I", "I"},
        {"", "Unknown Allegiance"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allegianceName(QString::fromUtf8(c.code), fetched), QString::fromUtf8(c.name)) << c.code;
    // Without the fetched list the same code falls back to the shorter built-in name.
    EXPECT_EQ(allegianceName(QStringLiteral("ImDd"), {}), QStringLiteral("Domain of Deneb"));
}

TEST(ImportedWorld, EveryFieldOfARow)
{
    const auto world = parse(row({{"Hex", "1910"}, {"Name", "Regina"}, {"UWP", "A788899-C"}, {"Bases", "NS"},
                                  {"Remarks", "Ri Pa Ph An Cp Sa Ht"}, {"Zone", ""}, {"PBG", "703"},
                                  {"Allegiance", "ImDd"}, {"Stars", "F7 V BD M3 V"}, {"W", "9"}}));
    ASSERT_TRUE(world.has_value());
    EXPECT_EQ(world->allegiance, QStringLiteral("ImDd"));
    EXPECT_EQ(world->hexData.notes, QStringLiteral("Allegiance: Domain of Deneb (ImDd)"));
    const StarSystem& system = world->hexData.starSystem;
    EXPECT_EQ(system.name, QStringLiteral("Regina"));
    EXPECT_TRUE(system.zozuvuzezs);
    EXPECT_FALSE(system.sathar);
    EXPECT_FALSE(system.other);
    EXPECT_TRUE(system.surveyed);
    // Three stars are named but BD is skipped, which leaves F7 V and M3 V.
    ASSERT_EQ(system.stars.size(), 2u);
    EXPECT_TRUE(system.stars[1].worlds.empty());
    const WorldData& main = mainWorld(*world);
    EXPECT_EQ(main.name, QStringLiteral("Regina"));
    EXPECT_TRUE(main.mainWorld);
    EXPECT_EQ(main.satelliteOrbit, PlanetOrbits::planetOrbit0);
    EXPECT_TRUE(main.satellites.empty());
    EXPECT_EQ(main.hzOffset, 0);
    EXPECT_EQ(main.dayLength, 24);
    EXPECT_FALSE(main.tideLocked);
    // Factions are not assigned while a row is read; the code is only carried in the allegiance
    // field until applyImport links it to a faction.
    EXPECT_TRUE(main.factionIDs.empty());
    EXPECT_TRUE(main.worldTags.empty());
    EXPECT_TRUE(main.image.isEmpty());
    EXPECT_FALSE(main.legacyFactions.has_value());
    // The written profile puts the base letters behind the technology level.
    EXPECT_EQ(main.uwp.code(), QStringLiteral("A788899-C NS"));
    // The hex, the system and the world each need an identifier of their own, although the row
    // supplies none.
    EXPECT_FALSE(world->hexData.id.isNull());
    EXPECT_FALSE(system.id.isNull());
    EXPECT_FALSE(main.id.isNull());
}

} // namespace
