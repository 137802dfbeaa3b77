// Records move without throwing, so that a list of them that grows moves them instead of copying
// them, and the lists of a universe read from its file have room for what an import adds.
#include "model/faction.h"
#include "model/faction_asset.h"
#include "model/faction_list.h"
#include "model/faction_note.h"
#include "model/galactic_coordinates.h"
#include "model/gas_giant_profile.h"
#include "model/hex_corner.h"
#include "model/hex_data.h"
#include "model/nebula.h"
#include "model/region.h"
#include "model/rutter.h"
#include "model/star.h"
#include "model/star_system.h"
#include "model/stardate.h"
#include "model/starmap_label.h"
#include "model/uwp.h"
#include "model/world_data.h"
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvara;

namespace {

// True only if every type can be both move-constructed and move-assigned without throwing; a
// single one that cannot makes the whole fold false and stops the build at the assertion below.
template <typename... Records>
constexpr bool allMoveWithoutThrowing()
{
    return ((std::is_nothrow_move_constructible_v<Records> && std::is_nothrow_move_assignable_v<Records>) && ...);
}

// std::vector copies, instead of moving, records whose move may throw.
static_assert(allMoveWithoutThrowing<HexData, StarSystem, Star, WorldData, UWP, GasGiantProfile, Faction,
                                     FactionAsset, FactionNote, FactionList, Rutter, Nebula, Region, RegionAnchor,
                                     StarmapLabel, GalacticCoordinates, HexCorner, Stardate>());

// Two calls with the same column give different identifiers but the same anchors, so their
// outlines can be compared although the regions are not the same record.
Region regionAround(qint64 column)
{
    Region region;
    region.id = QUuid::createUuid();
    region.name = QStringLiteral("Border %1").arg(column);
    region.anchors = {RegionAnchor{GalacticCoordinates{0, 0, column, 1}, 0},
                      RegionAnchor{GalacticCoordinates{0, 0, column + 2, 3}, 3}};
    region.closed = true;
    return region;
}

// The first quarter of the records, with identifiers of their own.
template <typename Record>
std::vector<Record> quarter(std::vector<Record> records)
{
    // Works on its own copy, so the caller's list keeps its length: 40 records give 10. The new
    // identifiers keep the added records from sharing one with the records they were copied from.
    records.resize(records.size() / 4);
    for (Record& record : records)
        record.id = QUuid::createUuid();
    return records;
}

} // namespace

TEST(RecordMoves, AGrowingListOfRegionsMovesThemAndTheirOutlines)
{
    std::vector<Region> regions;
    // Room for two regions, so that the third push_back outgrows it and the list has to take new
    // memory.
    regions.reserve(2);
    regions.push_back(regionAround(1));
    regions.push_back(regionAround(5));
    const std::vector<QPointF> outline = regions[0].outlinePoints(1);
    // Only the address is kept, for comparison. It is read before the growth, when regions[0]
    // still lies in the old memory.
    const RegionAnchor* anchors = regions[0].anchors.data();

    // Moved, the region keeps its anchors' memory; copied, it would have new memory.
    regions.push_back(regionAround(9));
    EXPECT_EQ(regions[0].anchors.data(), anchors);
    EXPECT_EQ(regions[0].outlinePoints(1), outline);

    // Moved by assignment, a region draws its own outline, and the one moved from draws its new
    // value's.
    Region moved = regionAround(20);
    // The outline is asked for before the assignment, so that points worked out for column 20, if
    // the region holds on to them, would show up as a wrong outline afterwards.
    EXPECT_FALSE(moved.outlinePoints(1).empty());
    Region source = regions[0];
    moved = std::move(source);
    EXPECT_EQ(moved.outlinePoints(1), outline);
    // A moved-from region may be given a new value, and from then on it must behave like one
    // freshly made with that value.
    source = regionAround(30);
    EXPECT_EQ(source.outlinePoints(1), regionAround(30).outlinePoints(1));
}

TEST(UniverseReading, ListsReadFromAFileTakeAQuarterMoreWithoutMovingTheirRecords)
{
    test::TempHome home;
    ZozuvuzezUniverse made(home.folder());
    std::vector<HexData> hexes;
    std::vector<Faction> factions;
    std::vector<Rutter> rutters;
    std::vector<Region> regions;
    std::vector<StarmapLabel> labels;
    // Forty records divide evenly by four, so the quarter added later is exactly ten.
    for (qint64 i = 0; i < 40; ++i) {
        HexData hex;
        hex.id = QUuid::createUuid();
        // Fills a row of 32 columns before starting the next: record 31 lies at column 32, row 1
        // and record 32 at column 1, row 2. No two hexes share coordinates.
        hex.coordinates = GalacticCoordinates{0, 0, i % 32 + 1, i / 32 + 1};
        hex.starSystem.name = QStringLiteral("System %1").arg(i);
        hexes.push_back(std::move(hex));
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = QStringLiteral("Faction %1").arg(i);
        factions.push_back(faction);
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        // The owner is the faction made in the same pass, so every rutter refers to a faction that
        // is in the file.
        rutter.factionID = faction.id;
        rutter.start = GalacticCoordinates{0, 0, 1, i + 1};
        rutter.end = GalacticCoordinates{0, 0, 2, i + 1};
        rutters.push_back(rutter);
        regions.push_back(regionAround(i));
        StarmapLabel label;
        label.id = QUuid::createUuid();
        label.text = QStringLiteral("Label %1").arg(i);
        label.position = GalacticCoordinates{0, 0, 1, i + 1};
        labels.push_back(label);
    }
    made.setData(hexes);
    made.setFactions(factions);
    made.setRutters(rutters);
    made.setRegions(regions);
    made.setStarmapLabels(labels);
    ASSERT_TRUE(made.save());
    // The universe is read from the saved bytes rather than reused, because the spare room under
    // test is what reading gives the lists.
    auto read = ZozuvuzezUniverse::read(test::fileBytes(made.filePath()), home.folder());
    ASSERT_TRUE(read.universe) << read.error.toStdString();
    ZozuvuzezUniverse& universe = *read.universe;
    ASSERT_EQ(universe.data(), hexes);

    // The address of the first record stands for the memory of its whole list: it changes if an
    // append makes the list reallocate.
    const HexData* firstHex = universe.data().data();
    const Faction* firstFaction = universe.factions().data();
    const Rutter* firstRutter = universe.rutters().data();
    const Region* firstRegion = universe.regions().data();
    const StarmapLabel* firstLabel = universe.starmapLabels().data();
    std::vector<HexData> added = quarter(hexes);
    // The copies still have the coordinates of their originals, so they are put in the
    // neighbouring sector, where they do not fall on hexes already there.
    for (HexData& hex : added)
        hex.coordinates.sectorX = 1;
    // With no replacements given, this only appends, as removeAndAppend does below with an empty
    // list of rows.
    universe.replaceAndAppend({}, std::move(added));
    universe.appendAll(quarter(factions));
    universe.appendAll(quarter(rutters));
    universe.removeAndAppend(QList<int>{}, quarter(regions));
    universe.appendAll(quarter(labels));

    EXPECT_EQ(universe.data().size(), 50u);
    EXPECT_EQ(universe.data().data(), firstHex);
    EXPECT_EQ(universe.factions().data(), firstFaction);
    EXPECT_EQ(universe.rutters().data(), firstRutter);
    EXPECT_EQ(universe.regions().data(), firstRegion);
    EXPECT_EQ(universe.starmapLabels().data(), firstLabel);
    // The texts read with the hexes follow the new rows: the save writes what a fresh one does.
    ASSERT_TRUE(universe.save());
    // The second universe is filled through its setters and has never been read or saved, so its
    // save has no earlier texts to draw on. Identifier and name are copied too, because the files
    // are compared byte for byte, and a path of its own keeps it from overwriting the first file.
    ZozuvuzezUniverse fresh(home.folder());
    fresh.setData(universe.data());
    fresh.setFactions(universe.factions());
    fresh.setRutters(universe.rutters());
    fresh.setRegions(universe.regions());
    fresh.setStarmapLabels(universe.starmapLabels());
    fresh.setId(universe.id());
    fresh.setName(universe.name());
    fresh.setFilePath(home.documents() + QStringLiteral("/fresh.json"));
    ASSERT_TRUE(fresh.save());
    EXPECT_EQ(test::fileBytes(universe.filePath()).toStdString(), test::fileBytes(fresh.filePath()).toStdString());
}
