/*
 * Drives SystemEditor against a universe saved in a temporary folder and checks what reaches the
 * records in memory and the file on disk. The fixture keeps snapshots of both, so a test can show
 * that nothing was written by comparing with them. Edits go into the editor's working copy;
 * saveChanges then either stores it and closes, or returns false and holds a collision that
 * cancelCollision drops or overwriteOccupant carries out. The other tests cover the title, the
 * bounds, the selected world and the world list.
 */
#include "systems/system_editor.h"
#include "systems/system_editor_world_list.h"

#include "model/zozuvuzez_universe.h"

#include "support/seeded_random_source.h"
#include "support/temp_home.h"
#include "system_list_fixtures.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <memory>

using namespace kelvara;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;

namespace {

// A universe saved to a temporary documents folder with four records: the edited hex, a named
// neighbour stored twice under one identifier (the second time elsewhere), and an unnamed one.
class SystemEditorTest : public ::testing::Test {
protected:
    // The order matters: the records are in the universe before it is saved, and both snapshots
    // are taken after the save, so they describe the same state. Tests address the records by
    // position: 0 edited, 1 named, 2 unnamed, 3 the second record of the named neighbour.
    void SetUp() override
    {
        m_edited = listHex(at(0, 0, 1, 2), QStringLiteral("Regina"),
                           {listWorld(QStringLiteral("Regina"), true), listWorld(QStringLiteral("Ruie"))});
        m_edited.notes = QStringLiteral("Capital of the subsector.");
        m_named = listHex(at(0, 0, 2, 2), QStringLiteral("Boughene"));
        m_unnamed = listHex(at(0, 0, 3, 3), QString());
        HexData namedAgain = listHex(at(0, 0, 9, 9), QStringLiteral("Boughene again"));
        // Two records now share one identifier at columns 2 and 9, which shows whether an
        // overwrite goes by identifier or by hex.
        namedAgain.id = m_named.id;
        m_universe = std::make_unique<ZozuvuzezUniverse>(m_home.folder());
        m_universe->setData({m_edited, m_named, m_unnamed, namedAgain});
        ASSERT_TRUE(m_universe->save());
        m_before = m_universe->data();
        m_fileBefore = fileBytes();
    }

    QByteArray fileBytes() const
    {
        QFile file(m_universe->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Parses the file anew instead of asking the universe, so a comparison covers what was
    // written. The parsed universe is dereferenced directly, so call it only once a save has
    // succeeded.
    std::vector<HexData> fileHexes() const
    {
        return ZozuvuzezUniverse::read(fileBytes(), m_universe->folder()).universe->data();
    }

    std::unique_ptr<SystemEditor> editorOf(const HexData& hex)
    {
        return std::make_unique<SystemEditor>(*m_universe, m_random, hex);
    }

    // The four parts go in one after another, so the editor passes through mixed coordinates on
    // the way. The tests look for a collision only after saveChanges.
    static void moveTo(SystemEditor& editor, const GalacticCoordinates& c)
    {
        editor.setSectorX(c.sectorX);
        editor.setSectorY(c.sectorY);
        editor.setColumn(c.column);
        editor.setRow(c.row);
    }

    // Members are destroyed in reverse order, so the folder's owner, declared first, outlives the
    // universe that keeps its file there.
    test::TempHome m_home;
    SystemRandomSource m_random = seededRandomSource(19);
    std::unique_ptr<ZozuvuzezUniverse> m_universe;
    HexData m_edited;
    HexData m_named;
    HexData m_unnamed;
    std::vector<HexData> m_before;
    QByteArray m_fileBefore;
};

// Saving at the hex's own or at free coordinates replaces the record where it stands, under its
// identifier, with every working value, saves once and closes.
TEST_F(SystemEditorTest, SavesInPlaceAtOwnOrFreeCoordinates)
{
    const struct {
        const char* name;
        GalacticCoordinates to;
    } cases[] = {
        {"unchanged coordinates", at(0, 0, 1, 2)},
        {"free hex in another sector", at(-2, 1, 32, 40)},
        {"column and row 0", at(0, 0, 0, 0)},
        // The hex's old place is free again once it moves, so coming back is no collision either.
        {"free hex in the same sector", at(0, 0, 5, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the edited hex back at its first place in memory, since the case before moved it.
        // This comes before the spies, so they see just the editor's own save.
        m_universe->setData(m_before);
        auto editor = editorOf(m_edited);
        QSignalSpy dismissed(editor.get(), &SystemEditor::dismissed);
        QSignalSpy saved(m_universe.get(), &ZozuvuzezUniverse::saveSucceeded);
        moveTo(*editor, c.to);
        editor->setSystemName(QStringLiteral("Regina Prime"));
        editor->setSystemNotes(QStringLiteral("Moved."));
        editor->setZozuvuzezsAware(true);
        editor->setOtherAware(true);
        editor->setSurveyed(true);

        EXPECT_TRUE(editor->saveChanges());

        EXPECT_FALSE(editor->collisionOccupant());
        EXPECT_EQ(dismissed.count(), 1);
        EXPECT_EQ(saved.count(), 1);
        const std::vector<HexData>& hexes = m_universe->data();
        ASSERT_EQ(hexes.size(), m_before.size());
        HexData expected = m_edited;
        expected.coordinates = c.to;
        expected.notes = QStringLiteral("Moved.");
        expected.starSystem.name = QStringLiteral("Regina Prime");
        expected.starSystem.zozuvuzezs = true;
        expected.starSystem.other = true;
        expected.starSystem.surveyed = true;
        EXPECT_EQ(hexes[0], expected);
        // The size check above makes sure the second range is long enough for this three-iterator
        // form.
        EXPECT_TRUE(std::equal(hexes.begin() + 1, hexes.end(), m_before.begin() + 1));
        EXPECT_EQ(fileHexes(), hexes);
    }
}

// A save onto another record's hex is refused and held as a collision. Cancelling drops the
// collision but neither closes the editor nor undoes the edits. The universe needs no reset
// between the cases because neither one changes it.
TEST_F(SystemEditorTest, CollisionAsksAndCancelKeepsEveryEdit)
{
    // The message starts with the hex address: sector X and Y, then column and row in two digits,
    // so column 2, row 2 of sector 0, 0 reads 00-0202.
    const struct {
        const char* name;
        GalacticCoordinates to;
        QString message;
    } cases[] = {
        {"named occupant", at(0, 0, 2, 2),
         QStringLiteral("00-0202 already holds \u201CBoughene\u201D. Overwrite it, or cancel and choose different coordinates.")},
        {"unnamed occupant", at(0, 0, 3, 3),
         QStringLiteral("00-0303 already holds an unnamed system. Overwrite it, or cancel and choose different coordinates.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = editorOf(m_edited);
        QSignalSpy dismissed(editor.get(), &SystemEditor::dismissed);
        moveTo(*editor, c.to);
        editor->setSystemName(QStringLiteral("Edited"));

        EXPECT_FALSE(editor->saveChanges());
        ASSERT_TRUE(editor->collisionOccupant());
        EXPECT_EQ(editor->collisionMessage(), c.message);

        editor->cancelCollision();
        EXPECT_FALSE(editor->collisionOccupant());
        EXPECT_EQ(dismissed.count(), 0);
        EXPECT_EQ(m_universe->data(), m_before);
        EXPECT_EQ(fileBytes(), m_fileBefore);
        EXPECT_EQ(editor->editedCoordinates(), c.to);
        EXPECT_EQ(editor->system().name, QStringLiteral("Edited"));
    }
}

// A name of two blanks is not empty, so the message quotes it untrimmed rather than calling the
// system unnamed.
TEST_F(SystemEditorTest, OccupantNameIsQuotedAsStored)
{
    // Position 1 is the record at column 2, row 2, the one the editor then runs into.
    test::editRecord(*m_universe, m_universe->data(), 1, [](HexData& record) {
        record.starSystem.name = QStringLiteral("  ");
    });
    auto editor = editorOf(m_edited);
    moveTo(*editor, at(0, 0, 2, 2));
    EXPECT_FALSE(editor->saveChanges());
    EXPECT_TRUE(editor->collisionMessage().contains(QStringLiteral(" already holds \u201C  \u201D.")));
}

// Overwrite drops every record with the occupant's identifier (here two, at different hexes),
// keeps the others in order and stores the edited hex in its place.
TEST_F(SystemEditorTest, OverwriteRemovesEveryRecordOfTheOccupant)
{
    auto editor = editorOf(m_edited);
    QSignalSpy dismissed(editor.get(), &SystemEditor::dismissed);
    QSignalSpy saved(m_universe.get(), &ZozuvuzezUniverse::saveSucceeded);
    moveTo(*editor, at(0, 0, 2, 2));
    ASSERT_FALSE(editor->saveChanges());

    editor->overwriteOccupant();

    EXPECT_FALSE(editor->collisionOccupant());
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(saved.count(), 1);
    HexData expected = m_edited;
    expected.coordinates = at(0, 0, 2, 2);
    // Of the four records the two under the shared identifier go, at column 2 and column 9. The
    // edited one stays ahead of the unnamed one.
    const std::vector<HexData> want{expected, m_unnamed};
    EXPECT_EQ(m_universe->data(), want);
    EXPECT_EQ(fileHexes(), want);
}

// When the first record at the chosen hex is the edited one, a second record there is no
// collision.
TEST_F(SystemEditorTest, OwnRecordFirstAtTheHexIsNoCollision)
{
    // Moves the last record from column 9, row 9 onto the edited hex's own place. The edited
    // record is at position 0, so a search from the front meets it first.
    test::editRecord(*m_universe, m_universe->data(), 3, [&](HexData& record) {
        record.coordinates = m_edited.coordinates;
    });
    auto editor = editorOf(m_edited);
    EXPECT_TRUE(editor->saveChanges());
    EXPECT_EQ(m_universe->data().size(), 4u);
}

// A hex deleted from the list while its editor was open comes back at the end under its
// identifier.
TEST_F(SystemEditorTest, HexDeletedMeanwhileIsAppendedAgain)
{
    for (const GalacticCoordinates& to : {at(0, 0, 1, 2), at(1, 1, 4, 4)}) {
        m_universe->setData(m_before);
        auto editor = editorOf(m_edited);
        moveTo(*editor, to);
        // Removed after the editor was made, so the editor still holds a working copy of a record
        // the universe has lost.
        m_universe->remove<HexData>(m_edited.id);

        EXPECT_TRUE(editor->saveChanges());

        const std::vector<HexData>& hexes = fileHexes();
        ASSERT_EQ(hexes.size(), m_before.size());
        EXPECT_EQ(hexes.back().id, m_edited.id);
        EXPECT_EQ(hexes.back().coordinates, to);
        EXPECT_EQ(hexes.front(), m_named);
    }
}

// Generating completes the working copy only: the main world keeps its identity and the referee's
// fields, is selected again, and nothing reaches the universe or the file.
TEST_F(SystemEditorTest, GenerateWorldsKeepsTheMainWorldAndSavesNothing)
{
    HexData hex = m_edited;
    WorldData& main = hex.starSystem.stars[0].worlds[0];
    main.worldTags = {WorldTag(3), WorldTag(17)};
    main.factionIDs = {QUuid::createUuid()};
    main.notes = QStringLiteral("Naval depot.");
    main.uwp.population = 7;
    hex.starSystem.totalNumberOfWorlds = 6;
    hex.starSystem.gasGiant = 2;
    hex.starSystem.planetoidBelts = 1;
    auto editor = editorOf(hex);
    // Selects the second world first, so that a selection back on the main world is the work of
    // the generation.
    editor->setSelectedWorldID(hex.starSystem.stars[0].worlds[1].id);

    editor->generateSystemWorlds();

    ASSERT_EQ(editor->selectedWorldID(), main.id);
    const std::optional<WorldData> generated = editor->selectedWorld();
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->name, main.name);
    EXPECT_EQ(generated->worldTags, main.worldTags);
    EXPECT_EQ(generated->factionIDs, main.factionIDs);
    EXPECT_EQ(generated->notes, main.notes);
    EXPECT_EQ(generated->uwp, main.uwp);
    EXPECT_GE(editor->system().allWorlds().size(), 5u);
    EXPECT_EQ(editor->system().name, hex.starSystem.name);
    EXPECT_EQ(m_universe->data(), m_before);
    EXPECT_EQ(fileBytes(), m_fileBefore);

    editor.reset();
    EXPECT_EQ(m_universe->data(), m_before);
}

// Only an empty name gives way to the address; a single blank counts as a name. Negative sector
// numbers are written as letters, so sector X -1 with column 12, row 2 gives A0-1202.
TEST_F(SystemEditorTest, TitleFollowsTheNameElseTheCoordinates)
{
    auto editor = editorOf(m_edited);
    EXPECT_EQ(editor->title(), QStringLiteral("Regina"));
    editor->setSystemName(QStringLiteral(" "));
    EXPECT_EQ(editor->title(), QStringLiteral(" "));
    editor->setSystemName(QString());
    EXPECT_EQ(editor->title(), QStringLiteral("00-0102"));
    editor->setSectorX(-1);
    editor->setColumn(12);
    EXPECT_EQ(editor->title(), QStringLiteral("A0-1202"));
}

// Values outside the range are moved to its nearest end, with column 0 to 32 and row 0 to 40.
// Typed 33 becomes column 32 but stays row 33, while 45 becomes 32 and 40.
TEST_F(SystemEditorTest, ColumnAndRowStayWithinTheirBoundsAndTakeZero)
{
    const struct {
        qint64 typed;
        qint64 column;
        qint64 row;
    } cases[] = {{45, 32, 40}, {33, 32, 33}, {-3, 0, 0}, {0, 0, 0}, {17, 17, 17}};
    auto editor = editorOf(m_edited);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        editor->setColumn(c.typed);
        editor->setRow(c.typed);
        EXPECT_EQ(editor->column(), c.column);
        EXPECT_EQ(editor->row(), c.row);
    }
}

// The main world wins wherever it stands: here it is the second world of the second star. Without
// one the choice falls on the first world found, skipping stars that have none, and with no world
// there is no selection.
TEST(SystemEditorSelection, DefaultSelection)
{
    WorldData first = listWorld(QStringLiteral("First"));
    WorldData main = listWorld(QStringLiteral("Main"), true);
    Star empty;
    Star withFirst;
    withFirst.worlds = {first};
    Star withMain;
    withMain.worlds = {first, main};
    const struct {
        const char* name;
        std::vector<Star> stars;
        std::optional<QUuid> selected;
    } cases[] = {
        {"main world in a companion", {withFirst, withMain}, main.id},
        {"no main world: first world of the first star with worlds", {empty, withFirst}, first.id},
        {"no worlds", {empty, empty}, std::nullopt},
        {"no stars", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StarSystem system;
        system.stars = c.stars;
        EXPECT_EQ(SystemEditor::defaultWorldSelection(system), c.selected);
    }
}

// Edits through the selection reach the working system only, and only top-level worlds can be
// selected.
TEST_F(SystemEditorTest, SelectedWorldWritesTheWorkingCopy)
{
    // The moon is nested under the second world, so its identifier occurs in the system but not
    // among the stars' own worlds.
    HexData hex = m_edited;
    WorldData moon = listWorld(QStringLiteral("Moon"));
    hex.starSystem.stars[0].worlds[1].satellites = {moon};
    auto editor = editorOf(hex);
    QSignalSpy changed(editor.get(), &SystemEditor::changed);
    // No selection was made yet, so this is the main world, at position 0 of the first star. It is
    // a copy; the change takes effect through setSelectedWorld.
    WorldData world = *editor->selectedWorld();
    world.uwp.atmosphere = 9;
    EXPECT_TRUE(editor->setSelectedWorld(world));
    EXPECT_EQ(editor->system().stars[0].worlds[0].uwp.atmosphere, 9);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_universe->data(), m_before);

    editor->setSelectedWorldID(moon.id);
    EXPECT_FALSE(editor->selectedWorld());
    EXPECT_FALSE(editor->setSelectedWorld(moon));
    editor->setSelectedWorldID(std::nullopt);
    EXPECT_FALSE(editor->selectedWorld());
}

// The two moons carry their planet's star orbit as well as an orbit of their own, which places
// them after the giant, A before B, whatever their order in the star. Their tags show the
// satellite orbit behind an arrow.
TEST(SystemEditorWorldList, GroupsByStarAndSortsByOrbit)
{
    WorldData giant = listWorld(QStringLiteral("Giant"), false, Orbits::starOrbit5);
    giant.type = WorldType::largeGasGiant;
    WorldData moonB = listWorld(QStringLiteral("Moon B"), false, Orbits::starOrbit5);
    moonB.satelliteOrbit = PlanetOrbits::planetOrbitB;
    WorldData moonA = listWorld(QStringLiteral("Moon A"), true, Orbits::starOrbit5);
    moonA.satelliteOrbit = PlanetOrbits::planetOrbitA;
    WorldData inner = listWorld(QStringLiteral("Inner"), false, Orbits::starOrbit1);
    WorldData close = listWorld(QString(), false, Orbits::starOrbitP);
    // A world held as a satellite gets no row; the moons that do are listed among the star's
    // worlds.
    giant.satellites = {listWorld(QStringLiteral("Hidden"))};

    StarSystem system;
    Star primary;
    primary.worlds = {moonB, giant, moonA, inner};
    system.stars = {primary};
    const std::vector<SystemEditorWorldSection> single = systemEditorWorldList(system);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].header, QString());
    const std::vector<SystemEditorWorldRow> want{
        {inner.id, QStringLiteral("1"), false, false, QStringLiteral("Inner")},
        {giant.id, QStringLiteral("5"), false, false, QStringLiteral("Giant")},
        {moonA.id, QStringLiteral("\u21B3A"), true, true, QStringLiteral("Moon A")},
        {moonB.id, QStringLiteral("\u21B3B"), true, false, QStringLiteral("Moon B")},
    };
    EXPECT_EQ(single[0].rows, want);

    Star companion;
    companion.spectralType = SpectralType(6);
    companion.worlds = {close};
    system.stars = {primary, companion};
    const std::vector<SystemEditorWorldSection> binary = systemEditorWorldList(system);
    ASSERT_EQ(binary.size(), 2u);
    EXPECT_EQ(binary[0].header, QStringLiteral("Primary \u2014 ") + primary.code());
    EXPECT_EQ(binary[1].header, QStringLiteral("Companion \u2014 ") + companion.code());
    ASSERT_EQ(binary[1].rows.size(), 1u);
    EXPECT_EQ(binary[1].rows[0].orbitTag, QStringLiteral("-1"));
    EXPECT_EQ(binary[1].rows[0].name, close.displayName());
}

} // namespace
