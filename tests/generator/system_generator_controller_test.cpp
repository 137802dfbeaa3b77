/*
 * Exercises the generator screen's controller against a universe kept in a temporary folder.
 * Setters record the screen's choices, generateSystem() builds a star system from them, and
 * saveSystem() joins that system with the name, notes, flags and coordinates into one record. The
 * universe takes the record, signals the change and writes its file, which reread() parses again
 * to compare disk with memory. Random values come from fixed seeds, or from a script followed by a
 * seed where single draws matter. The universe and the random source are declared before the
 * controller, so they outlive it.
 */
#include "generator/system_generator_controller.h"

#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace kelvara;
using namespace kelvara::testing;

namespace {

// A hex at the coordinates whose system has one star and a main world of the given tech level.
HexData hexAt(const GalacticCoordinates& coordinates, TechnologyLevel level, const QString& name)
{
    // Built from the inside out: the star takes a copy of the world and the hex a copy of the
    // star, so a part must be complete before it is put into the next. Fresh ids keep two records
    // at the same coordinates apart.
    WorldData world;
    world.id = QUuid::createUuid();
    world.mainWorld = true;
    world.uwp.techLevel = level;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = {world};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = coordinates;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = name;
    hex.starSystem.stars = {star};
    hex.notes = QStringLiteral("old notes");
    return hex;
}

std::unique_ptr<ZozuvuzezUniverse> reread(const ZozuvuzezUniverse& universe)
{
    // Parses the file into a second object, so a comparison sees what was written and not what is
    // held in memory. The result is null if the file cannot be opened, hence the assertion in the
    // callers before they use it.
    QFile file(universe.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return ZozuvuzezUniverse::read(file.readAll(), universe.folder()).universe;
}

} // namespace

TEST(SystemGeneratorController, StartsFromTheDefaults)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(1);
    const SystemGeneratorController generator(universe, random);

    EXPECT_TRUE(generator.randomStar());
    EXPECT_TRUE(generator.randomLuminosity());
    EXPECT_TRUE(generator.randomTL());
    EXPECT_TRUE(generator.swnTL());
    EXPECT_TRUE(generator.zozuvuzezsAware());
    EXPECT_FALSE(generator.satharAware());
    EXPECT_FALSE(generator.otherAware());
    EXPECT_FALSE(generator.surveyed());
    EXPECT_FALSE(generator.binary());
    EXPECT_EQ(generator.maxTechLevel(), TechnologyLevel::tl4);
    EXPECT_EQ(generator.spectralType(), SpectralType::G);
    EXPECT_EQ(generator.temperature(), 0);
    EXPECT_EQ(generator.luminosity(), LuminosityClass::V);
    EXPECT_EQ(generator.systemName(), "");
    EXPECT_EQ(generator.systemNotes(), "");
    EXPECT_EQ(generator.coordinates(), (GalacticCoordinates{0, 0, 1, 1}));
    EXPECT_EQ(generator.coordinates().description(), "00-0101");
    EXPECT_FALSE(generator.hexIsTaken());
}

TEST(SystemGeneratorController, ShowingTheScreenFollowsTheUniverseNotationThenGenerates)
{
    struct Case {
        const char* name;
        std::optional<TechnologyLevel> firstMainWorldLevel;
        TechnologyLevel maxBefore;
        bool swnAfter;
        TechnologyLevel maxAfter;
    };
    // A main world in the universe decides the notation, and an empty universe means the short
    // one. A maximum already in that notation is kept, even if it is not the default; one from the
    // other notation is replaced by the default, tl4 or ttl15. So ttl9 in the universe with a
    // maximum of tl4 gives ttl15.
    const Case cases[] = {
        {"empty universe", std::nullopt, TechnologyLevel::tl4, true, TechnologyLevel::tl4},
        {"empty universe, TL maximum", std::nullopt, TechnologyLevel::ttl12, true, TechnologyLevel::tl4},
        {"empty universe, other short maximum", std::nullopt, TechnologyLevel::tl2, true, TechnologyLevel::tl2},
        {"TL universe", TechnologyLevel::ttl9, TechnologyLevel::tl4, false, TechnologyLevel::ttl15},
        {"TL universe, TL maximum kept", TechnologyLevel::ttl9, TechnologyLevel::ttl7, false, TechnologyLevel::ttl7},
        {"short universe", TechnologyLevel::tl3, TechnologyLevel::ttl20, true, TechnologyLevel::tl4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        if (c.firstMainWorldLevel)
            universe.setData({hexAt({0, 0, 5, 5}, *c.firstMainWorldLevel, "First")});
        SystemRandomSource random = seededRandomSource(7);
        SystemGeneratorController generator(universe, random);
        // Starts from the opposite notation, so the expected value can only come from
        // alignTechLevelNotation().
        generator.setSwnTL(!c.swnAfter);
        generator.setMaxTechLevel(c.maxBefore);

        generator.alignTechLevelNotation();
        EXPECT_EQ(generator.swnTL(), c.swnAfter);
        EXPECT_EQ(generator.maxTechLevel(), c.maxAfter);

        generator.generateSystem();
        ASSERT_NE(generator.mainWorld(), nullptr);
        // The notation is checked apart from the limit, because an order comparison alone would
        // not show that the level belongs to the right scale.
        EXPECT_EQ(usesTravellerNotation(generator.mainWorld()->uwp.techLevel), !c.swnAfter);
        EXPECT_LE(generator.mainWorld()->uwp.techLevel, c.maxAfter);
    }
}

TEST(SystemGeneratorController, FlippingTheNotationSetsItsDefaultMaximum)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(1);
    SystemGeneratorController generator(universe, random);
    // A maximum other than the default shows that a flip resets the value: going back to the short
    // notation gives tl4, not this earlier tl2.
    generator.setMaxTechLevel(TechnologyLevel::tl2);

    generator.setSwnTL(false);
    generator.techNotationChanged();
    EXPECT_EQ(generator.maxTechLevel(), TechnologyLevel::ttl15);
    generator.setSwnTL(true);
    generator.techNotationChanged();
    EXPECT_EQ(generator.maxTechLevel(), TechnologyLevel::tl4);
}

TEST(SystemGeneratorController, GenerateRollsTheStarOrBuildsTheChosenOne)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());

    // A rolled primary, with and without a companion; the screen's other values stay.
    for (bool binary : {false, true}) {
        SystemRandomSource random = seededRandomSource(binary ? 3 : 4);
        SystemGeneratorController generator(universe, random);
        generator.setBinary(binary);
        generator.setSystemName("Kept");
        generator.generateSystem();
        // The primary stays at the front of the list, in starOrbitP, whether or not a companion
        // follows it.
        EXPECT_EQ(generator.starSystem().stars.size(), binary ? 2u : 1u);
        EXPECT_EQ(generator.starSystem().stars.front().orbit, Orbits::starOrbitP);
        EXPECT_EQ(generator.systemName(), "Kept");
        EXPECT_EQ(generator.coordinates(), (GalacticCoordinates{0, 0, 1, 1}));
    }

    // A chosen star with a rolled luminosity: the roll is kept in the screen's choice, the mass
    // is drawn over its range (here its top), and "Binary" has no effect.
    {
        // Only the draws for the star are scripted. Once they are used up, the seeded source
        // supplies the rest of the system, whose draws this test leaves open.
        ScriptThenSeeded random(5);
        appendFlux(random.script(), 0);  // K row, roll 7: V
        // The bound 2^53 + 1 lets the draw run from 0 to 2^53 with both ends included, so 2^53
        // lands exactly on the upper mass limit and 0 on the lower. The flux must be scripted
        // before it, since the mass range depends on the luminosity class.
        random.script().append({(quint64(1) << 53) + 1, quint64(1) << 53});
        SystemGeneratorController generator(universe, random);
        generator.setRandomStar(false);
        generator.setBinary(true);
        generator.setSpectralType(SpectralType::K);
        generator.setTemperature(7);
        // Ia does not occur in the K row of the luminosity table, so finding V afterwards proves
        // that the roll replaced this choice.
        generator.setLuminosity(LuminosityClass::Ia);
        generator.generateSystem();
        EXPECT_TRUE(random.script().finished());
        EXPECT_EQ(generator.luminosity(), LuminosityClass::V);
        ASSERT_EQ(generator.starSystem().stars.size(), 1u);
        const Star& star = generator.starSystem().stars.front();
        EXPECT_EQ(star.spectralType, SpectralType::K);
        EXPECT_EQ(star.temperature, 7);
        EXPECT_EQ(star.luminosity, LuminosityClass::V);
        EXPECT_EQ(star.mass, Star::massRange(SpectralType::K, LuminosityClass::V).upper);
        EXPECT_EQ(star.orbit, Orbits::starOrbitP);
    }

    // A chosen star with the chosen class: no luminosity roll, the mass at the bottom of the range.
    {
        ScriptThenSeeded random(6);
        // The mass is now the first draw. A stray luminosity roll would ask for a bound of 6 and
        // clash with this entry.
        random.script().append({(quint64(1) << 53) + 1, 0});
        SystemGeneratorController generator(universe, random);
        generator.setRandomStar(false);
        generator.setRandomLuminosity(false);
        generator.setSpectralType(SpectralType::M);
        generator.setTemperature(3);
        generator.setLuminosity(LuminosityClass::III);
        generator.generateSystem();
        EXPECT_TRUE(random.script().finished());
        EXPECT_EQ(generator.luminosity(), LuminosityClass::III);
        const Star& star = generator.starSystem().stars.front();
        EXPECT_EQ(star.spectralType, SpectralType::M);
        EXPECT_EQ(star.temperature, 3);
        EXPECT_EQ(star.luminosity, LuminosityClass::III);
        EXPECT_EQ(star.mass, Star::massRange(SpectralType::M, LuminosityClass::III).lower);
    }
}

TEST(SystemGeneratorController, RandomTechLevelOffGivesTheMainWorldTheMaximum)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    for (TechnologyLevel level : {TechnologyLevel::tl4Plus, TechnologyLevel::ttl12}) {
        // swnTL keeps its default of true in both passes, so the ttl12 pass also shows that a
        // fixed level is used as it is, whatever the notation choice.
        SystemRandomSource random = seededRandomSource(11);
        SystemGeneratorController generator(universe, random);
        generator.setRandomTL(false);
        generator.setMaxTechLevel(level);
        generator.generateSystem();
        ASSERT_NE(generator.mainWorld(), nullptr);
        EXPECT_EQ(generator.mainWorld()->uwp.techLevel, level);
    }
}

TEST(SystemGeneratorController, SaveAppendsOnAFreeHexAndReplacesTheFirstRecordOnATakenOne)
{
    struct Case {
        const char* name;
        GalacticCoordinates target;
        size_t countAfter;
        // The index the new record takes; the other records stay as they were.
        size_t newIndex;
    };
    const GalacticCoordinates taken{1, -1, 12, 30};
    // A hex is taken only if sector, column and row all match a record. B and C share one, so
    // saving there puts the new record at index 1 and leaves C at index 2; the count stays 3. On a
    // free hex the record goes to the end, at index 3.
    const Case cases[] = {
        {"free hex", {1, -1, 12, 31}, 4, 3},
        {"other sector, same column and row", {-1, -1, 12, 30}, 4, 3},
        {"taken hex, first of two records there", taken, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        const std::vector<HexData> before = {hexAt({0, 0, 2, 2}, TechnologyLevel::tl3, "A"),
                                             hexAt(taken, TechnologyLevel::tl3, "B"),
                                             hexAt(taken, TechnologyLevel::tl3, "C")};
        universe.setData(before);
        // Attached after setData(), so that only signals from the save are counted.
        QSignalSpy changed(&universe, &ZozuvuzezUniverse::dataChanged);
        SystemRandomSource random = seededRandomSource(21);
        SystemGeneratorController generator(universe, random);
        generator.generateSystem();
        // The spaces around the name must survive: the record and the screen are both compared
        // with the untrimmed text.
        generator.setSystemName(" Nova ");
        generator.setSystemNotes("Pirates.");
        generator.setZozuvuzezsAware(false);
        generator.setSatharAware(true);
        generator.setOtherAware(true);
        generator.setSurveyed(true);
        generator.setSectorX(c.target.sectorX);
        generator.setSectorY(c.target.sectorY);
        generator.setHomeworldColumn(c.target.column);
        generator.setHomeworldRow(c.target.row);
        EXPECT_EQ(generator.hexIsTaken(), c.target == taken);

        generator.saveSystem();

        EXPECT_EQ(changed.size(), 1);
        ASSERT_EQ(universe.data().size(), c.countAfter);
        const HexData& saved = universe.data()[c.newIndex];
        EXPECT_FALSE(saved.id.isNull());
        // The new record gets an id of its own even when it takes the place of an old one.
        for (const HexData& old : before)
            EXPECT_NE(saved.id, old.id);
        EXPECT_EQ(saved.coordinates, c.target);
        EXPECT_EQ(saved.notes, "Pirates.");
        // The save merges the screen's name and flags into the generated system, so the expected
        // value is that system with these fields overwritten.
        StarSystem expected = generator.starSystem();
        expected.name = " Nova ";
        expected.zozuvuzezs = false;
        expected.sathar = true;
        expected.other = true;
        expected.surveyed = true;
        EXPECT_EQ(saved.starSystem, expected);
        // Compares by position. In the two free-hex cases newIndex is 3, past the end of the old
        // records, so none of them is skipped.
        for (size_t i = 0; i < before.size(); ++i) {
            if (i != c.newIndex) {
                EXPECT_EQ(universe.data()[i], before[i]) << i;
            }
        }

        // The screen keeps its state; the button now replaces.
        EXPECT_EQ(generator.systemName(), " Nova ");
        EXPECT_TRUE(generator.hexIsTaken());

        // The file holds the same records.
        const auto fromDisk = reread(universe);
        ASSERT_TRUE(fromDisk);
        EXPECT_EQ(fromDisk->data(), universe.data());
    }
}

TEST(SystemGeneratorController, SavingAgainReplacesTheRecordJustStoredWithAFreshIdentifier)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(22);
    SystemGeneratorController generator(universe, random);
    generator.generateSystem();
    generator.setSystemName("First");
    generator.saveSystem();
    ASSERT_EQ(universe.data().size(), 1u);
    // The id is copied out here because the next save replaces the record it is read from.
    const QUuid firstId = universe.data().front().id;

    // Changes after a save reach the record only with the next save.
    generator.setSystemName("Second");
    generator.setSurveyed(true);
    EXPECT_EQ(universe.data().front().starSystem.name, "First");
    EXPECT_FALSE(universe.data().front().starSystem.surveyed);

    generator.saveSystem();
    ASSERT_EQ(universe.data().size(), 1u);
    EXPECT_NE(universe.data().front().id, firstId);
    EXPECT_EQ(universe.data().front().starSystem.name, "Second");
    EXPECT_TRUE(universe.data().front().starSystem.surveyed);
}

TEST(SystemGeneratorController, AFailedSaveKeepsTheRecordInMemory)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    // A folder standing where the file should go makes the write fail.
    ASSERT_TRUE(QDir().mkpath(universe.filePath()));
    QSignalSpy failed(&universe, &ZozuvuzezUniverse::saveFailed);
    SystemRandomSource random = seededRandomSource(23);
    SystemGeneratorController generator(universe, random);
    generator.generateSystem();

    generator.saveSystem();

    EXPECT_EQ(failed.size(), 1);
    // A failed write does not take the record back out. The hex therefore counts as taken, and the
    // later retry replaces this record instead of adding a second one.
    ASSERT_EQ(universe.data().size(), 1u);
    EXPECT_EQ(universe.data().front().starSystem.stars, generator.starSystem().stars);
    EXPECT_TRUE(generator.hexIsTaken());

    // Once the file can be written, the next save stores it.
    ASSERT_TRUE(QDir(universe.filePath()).removeRecursively());
    generator.saveSystem();
    const auto fromDisk = reread(universe);
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->data(), universe.data());
}

TEST(SystemGeneratorController, MainWorldEditsReachTheSaveUntilTheNextGeneration)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(24);
    SystemGeneratorController generator(universe, random);
    generator.generateSystem();
    ASSERT_NE(generator.mainWorld(), nullptr);
    // The position is noted to show that setMainWorld() swaps the world in place and does not move
    // it.
    const auto indices = generator.starSystem().mainWorldIndices();

    WorldData edited = *generator.mainWorld();
    // Picks 3 if the size is already 9 and 9 otherwise, so the edit changes the value whatever the
    // seed rolled.
    edited.uwp.size = edited.uwp.size == 9 ? 3 : 9;
    edited.name = QStringLiteral("Edited");
    generator.setMainWorld(edited);
    EXPECT_EQ(*generator.mainWorld(), edited);
    EXPECT_EQ(generator.starSystem().mainWorldIndices(), indices);

    generator.saveSystem();
    ASSERT_NE(universe.data().front().starSystem.mainWorld(), nullptr);
    EXPECT_EQ(*universe.data().front().starSystem.mainWorld(), edited);

    generator.generateSystem();
    // Comparing ids proves that the edited world is gone, even if the new one happened to roll the
    // same values.
    EXPECT_NE(generator.mainWorld()->id, edited.id);
}

TEST(SystemGeneratorController, ColumnAndRowAreClampedIntoTheSector)
{
    struct Case {
        qint64 typed;
        qint64 column;
        qint64 row;
    };
    // Columns are held to 1 to 32 and rows to 1 to 40, so a typed 33 becomes column 32 but stays
    // row 33. The qint64 extremes guard against a clamp that narrows the number first, which could
    // wrap it into the valid range.
    const Case cases[] = {
        {0, 1, 1},   {-5, 1, 1},  {1, 1, 1},   {17, 17, 17}, {32, 32, 32},
        {33, 32, 33}, {40, 32, 40}, {41, 32, 40}, {std::numeric_limits<qint64>::max(), 32, 40},
        {std::numeric_limits<qint64>::min(), 1, 1},
    };
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(1);
    SystemGeneratorController generator(universe, random);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        generator.setHomeworldColumn(c.typed);
        generator.clampHomeworldColumn();
        EXPECT_EQ(generator.homeworldColumn(), c.column);
        generator.setHomeworldRow(c.typed);
        generator.clampHomeworldRow();
        EXPECT_EQ(generator.homeworldRow(), c.row);
    }
}
