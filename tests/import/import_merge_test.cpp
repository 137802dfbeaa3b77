// Merging an import into a universe: skip or overwrite, route and label duplicates, border unions,
// factions, the summary and the single save.
#include "import/import_merge.h"

#include "applied_steps.h"

#include "model/zozuvuzez_universe.h"

#include "support/scripted_random_source.h"
#include "support/seeded_random_source.h"
#include "support/temp_home.h"

#include <QFile>

#include <map>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::travellermap;
using namespace kelvara::test;

namespace {

// All coordinates in these tests lie in this sector unless an offset is added to X or Y.
constexpr qint64 X = -4;
constexpr qint64 Y = 1;

// Makes a world through the real row conversion, so the tests merge what an import would deliver.
// The result is dereferenced unchecked, so column and row must form a valid hex.
ImportedWorld world(qint64 column, qint64 row, const char* allegiance, RandomSource& random)
{
    // The hex is padded to two digits each but the name is not: column 1, row 12 gives hex 0112
    // and name W112. Column 11, row 2 would give the same name, so names identify a world only
    // within one column.
    SectorRow cells{{QStringLiteral("Hex"), QStringLiteral("%1%2").arg(column, 2, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0'))},
                    {QStringLiteral("Name"), QStringLiteral("W%1%2").arg(column).arg(row)},
                    {QStringLiteral("UWP"), QStringLiteral("A788899-C")},
                    {QStringLiteral("PBG"), QStringLiteral("123")},
                    {QStringLiteral("Allegiance"), QString::fromUtf8(allegiance)}};
    return *importedWorld(cells, X, Y, {}, random);
}

// The name "Old" marks a record that was there before the import. Imported ones are called W and
// their numbers, so a test can see which one survived.
HexData existingHex(qint64 column, qint64 row)
{
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = GalacticCoordinates{X, Y, column, row};
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = QStringLiteral("Old");
    return hex;
}

// An empty allegiance means a route without an owner, which the merge gives to the trade routes
// faction.
ImportedRoute route(GalacticCoordinates start, GalacticCoordinates end, const char* allegiance = "")
{
    return ImportedRoute{start, end, QString::fromUtf8(allegiance), false};
}

// Every label gets a new id, so labels that count as duplicates do so by text and position alone.
StarmapLabel label(const char* text, GalacticCoordinates position)
{
    StarmapLabel made;
    made.id = QUuid::createUuid();
    made.text = QString::fromUtf8(text);
    made.size = 18;
    made.position = position;
    return made;
}

// The imported region of a set of cells, as the border tracing makes it.
ImportedRegion importedRegion(const CellSet& cells, const char* name, const char* allegiance, const char* color = "")
{
    ImportedRegion region;
    const auto outlines = mergedOutlines(cells, {});
    // An empty set of cells has no outline. The region then keeps empty anchors, which is the case
    // ABorderWithoutOutlineChangesNothing needs.
    if (!outlines.empty())
        region.anchors = outlines.front();
    region.name = QString::fromUtf8(name);
    region.allegiance = QString::fromUtf8(allegiance);
    region.colorHint = QString::fromUtf8(color);
    region.cells = cells;
    return region;
}

// Keeps only the first outline, so the cells must be one connected patch without holes. An empty
// set would have no first outline to take.
Region existingRegion(const CellSet& cells, const char* name)
{
    Region region;
    region.id = QUuid::createUuid();
    region.name = QString::fromUtf8(name);
    region.color = FactionColor::teal;
    region.anchors = mergedOutlines(cells, {}).front();
    region.closed = true;
    return region;
}

class MergeTest : public ::testing::Test {
protected:
    // Gives the bytes on disk, or an empty array when the file cannot be opened, so a missing save
    // shows up as a failed read in the test.
    QByteArray savedFile() const
    {
        QFile file(universe.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay above universe, which is constructed from this folder.
    test::TempHome home;
    ZozuvuzezUniverse universe{home.folder()};
    // A fixed seed keeps the generated parts of the worlds the same from run to run. Ids made with
    // QUuid::createUuid still differ.
    SystemRandomSource random = seededRandomSource(17);
};

TEST_F(MergeTest, WorldsSkipOrOverwriteOccupiedHexes)
{
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        // Both passes share one universe, so the factions of the first pass have to go before they
        // are counted again.
        universe.setFactions({});
        // The first three hexes collide with the import below, and (30, 30) does not.
        universe.setData({existingHex(1, 1), existingHex(5, 5), existingHex(1, 3), existingHex(30, 30)});
        std::vector<ImportedWorld> worlds;
        for (qint64 row = 1; row <= 12; ++row)
            worlds.push_back(world(1, row, row == 2 ? "Zh" : "ImDd", random));
        // The 13 worlds are rows 1 to 12 of column 1 and this one. Three hexes are occupied, so 10
        // worlds are new and the list grows from 4 to 14 in both passes.
        worlds.push_back(world(5, 5, "Zz", random));
        ImportFactionResolver resolver(universe, {});
        ImportOptions options;
        options.overwriteExisting = overwrite;
        const QString part = mergeWorlds(universe, worlds, resolver, options, random);
        EXPECT_EQ(part, overwrite ? QStringLiteral("13 worlds") : QStringLiteral("10 worlds (3 existing skipped)"));

        // Existing records keep their places; new ones follow in import order.
        ASSERT_EQ(universe.data().size(), 14u);
        EXPECT_EQ(universe.data()[0].coordinates, (GalacticCoordinates{X, Y, 1, 1}));
        EXPECT_EQ(universe.data()[1].coordinates, (GalacticCoordinates{X, Y, 5, 5}));
        // No world is imported for (30, 30), so its record stays even when overwriting.
        EXPECT_EQ(universe.data()[3].starSystem.name, QStringLiteral("Old"));
        EXPECT_EQ(universe.data()[0].starSystem.name, overwrite ? QStringLiteral("W11") : QStringLiteral("Old"));
        // Overwriting takes over the whole imported record including its id, while skipping keeps
        // the old one.
        EXPECT_EQ(universe.data()[0].id == worlds[0].hexData.id, overwrite);
        // Row 1 was already present, so the first new record after the four old ones is row 2.
        EXPECT_EQ(universe.data()[4].coordinates, (GalacticCoordinates{X, Y, 1, 2}));
        EXPECT_EQ(universe.hexData(GalacticCoordinates{X, Y, 1, 12})->starSystem.name, QStringLiteral("W112"));

        // A skipped world still creates its faction.
        ASSERT_EQ(universe.factions().size(), 3u);
        // Factions appear in the order their codes are first met: ImDd in row 1, Zh in row 2, then
        // Zz from (5, 5), which is skipped in the first pass.
        EXPECT_EQ(universe.factions()[2].shortName, QStringLiteral("Zz"));
        const auto& main = universe.hexData(GalacticCoordinates{X, Y, 1, 2})->starSystem.stars[0].worlds[0];
        // Row 2 is the only "Zh" world, so its main world must carry the id of the second faction.
        EXPECT_EQ(main.factionIDs, std::vector<QUuid>{universe.factions()[1].id});
    }
}

TEST_F(MergeTest, OneWorldAndAWorldImportedTwice)
{
    ImportFactionResolver resolver(universe, {});
    // A world without an allegiance creates no faction, and its main world gets an empty list of
    // ids.
    EXPECT_EQ(mergeWorlds(universe, {world(2, 2, "", random)}, resolver, {}, random), QStringLiteral("1 world"));
    EXPECT_TRUE(universe.factions().empty());
    EXPECT_TRUE(universe.data()[0].starSystem.stars[0].worlds[0].factionIDs.empty());

    // The second record at one hex meets the first as an occupied hex.
    const std::vector<ImportedWorld> twice{world(3, 3, "", random), world(3, 3, "", random)};
    EXPECT_EQ(mergeWorlds(universe, twice, resolver, {}, random), QStringLiteral("1 world (1 existing skipped)"));
    ImportOptions overwrite;
    overwrite.overwriteExisting = true;
    const std::vector<ImportedWorld> again{world(4, 4, "", random), world(4, 4, "", random)};
    // Every world written counts, even when it replaces one from the same import: 2 worlds are
    // reported but only one hex is added.
    EXPECT_EQ(mergeWorlds(universe, again, resolver, overwrite, random), QStringLiteral("2 worlds"));
    EXPECT_EQ(universe.data().size(), 3u);
    // The list now holds (2, 2), (3, 3) and (4, 4). When overwriting, the later of two records at
    // one hex wins.
    EXPECT_EQ(universe.data()[2].id, again[1].hexData.id);
}

TEST_F(MergeTest, GeneratedWorldsKeepTheMainWorldAndItsFaction)
{
    const ImportedWorld imported = world(1, 1, "ImDd", random);
    ImportFactionResolver resolver(universe, {});
    ImportOptions plain;
    mergeWorlds(universe, {imported}, resolver, plain, random);
    HexData expected = imported.hexData;
    // Without generation the merge adds only the faction ids to the imported record, so the rest
    // must be equal.
    expected.starSystem.stars[0].worlds[0].factionIDs = {universe.factions()[0].id};
    EXPECT_EQ(universe.data()[0], expected);

    ImportOptions generate;
    generate.generateAdditionalWorlds = true;
    // The hex was filled by the first merge, so without overwriting the second one would skip it
    // and generate nothing.
    generate.overwriteExisting = true;
    mergeWorlds(universe, {imported}, resolver, generate, random);
    const StarSystem& system = universe.data()[0].starSystem;
    const WorldData& first = system.stars[0].worlds[0];
    // Generated worlds are added around the imported one: it stays first, keeps its id and remains
    // the main world.
    EXPECT_EQ(first.id, imported.hexData.starSystem.stars[0].worlds[0].id);
    EXPECT_TRUE(first.mainWorld);
    EXPECT_EQ(first.factionIDs, std::vector<QUuid>{universe.factions()[0].id});
    EXPECT_GT(system.allWorlds().size(), 1u);
}

// What is tested is that generation comes to an end: the row claims a million worlds and carries Z
// digits in its PBG and a long list of stars.
TEST_F(MergeTest, GeneratingAroundHugeCountsEnds)
{
    SectorRow cells{{QStringLiteral("Hex"), QStringLiteral("0101")}, {QStringLiteral("UWP"), QStringLiteral("A788899-C")},
                    {QStringLiteral("PBG"), QStringLiteral("9ZZ")}, {QStringLiteral("W"), QStringLiteral("1000000")},
                    {QStringLiteral("Stars"), QStringLiteral("G2 V M1 M2 M3 M4 M5 M6 M7")}};
    const auto imported = importedWorld(cells, X, Y, {}, random);
    ASSERT_TRUE(imported.has_value());
    ImportFactionResolver resolver(universe, {});
    ImportOptions generate;
    generate.generateAdditionalWorlds = true;
    EXPECT_EQ(mergeWorlds(universe, {*imported}, resolver, generate, random), QStringLiteral("1 world"));
}

TEST_F(MergeTest, RoutesAreDeduplicatedInEitherDirection)
{
    const GalacticCoordinates a{X, Y, 1, 1}, b{X, Y, 2, 2}, c{X, Y, 3, 3};
    Rutter existing;
    existing.id = QUuid::createUuid();
    existing.start = b;
    existing.end = a;
    universe.setRutters({existing});
    ImportFactionResolver resolver(universe, {});
    // Against the stored b to a, the first route is the same one reversed. a to c is new, c to a
    // repeats it, c to c is new once and a repeat the second time, and b to c is new. That leaves
    // three.
    const std::vector<ImportedRoute> routes{route(a, b), route(a, c, "ImDd"), route(c, a), route(c, c),
                                            route(c, c), route(b, c)};
    EXPECT_EQ(mergeRoutes(universe, routes, resolver), QStringLiteral("3 routes"));
    ASSERT_EQ(universe.rutters().size(), 4u);
    ASSERT_EQ(universe.factions().size(), 2u);
    // The factions are looked up by short name, so the test does not depend on which of the two
    // was created first.
    const QUuid im = universe.factions()[0].shortName == u"ImDd" ? universe.factions()[0].id : universe.factions()[1].id;
    const QUuid tradeRoutes = universe.factions()[0].shortName == u"TR" ? universe.factions()[0].id : universe.factions()[1].id;
    EXPECT_EQ(universe.rutters()[1].factionID, im);
    // Both c to c and b to c came without an allegiance, so they share the trade routes faction.
    EXPECT_EQ(universe.rutters()[2].factionID, tradeRoutes);
    EXPECT_EQ(universe.rutters()[3].factionID, tradeRoutes);
    EXPECT_EQ(universe.rutters()[1].age, RutterAge::lessThanOne);
    EXPECT_EQ(mergeRoutes(universe, {}, resolver), QStringLiteral("0 routes"));
    // Only one end of this route is known. A duplicate needs both ends to match.
    EXPECT_EQ(mergeRoutes(universe, {route(c, {X, Y, 9, 9})}, resolver), QStringLiteral("1 route"));
}

TEST_F(MergeTest, RoutesAndLabelsAcrossSectorEdgesMeetTheirDuplicates)
{
    // The ends of a route lie in two sectors; the same column and row in another sector are
    // another hex.
    const GalacticCoordinates east{X, Y, 32, 40}, west{X + 1, Y, 1, 40}, south{X, Y + 1, 32, 1};
    Rutter existing;
    existing.id = QUuid::createUuid();
    existing.start = west;
    existing.end = east;
    Rutter elsewhere = existing;
    elsewhere.id = QUuid::createUuid();
    // The same columns and rows as the existing route, four sectors further on. A comparison that
    // ignored the sector would confuse the two.
    elsewhere.start = {X + 5, Y, 1, 40};
    elsewhere.end = {X + 4, Y, 32, 40};
    universe.setRutters({elsewhere, existing});
    universe.setStarmapLabels({label("Edge", {X + 1, Y, 1, 40}), label("Edge", {X + 2, Y + 1, 32, 1})});
    ImportFactionResolver resolver(universe, {});
    // The first route is the existing one reversed. The other two each share an end with a stored
    // route but pair it with a new one, so both are added.
    EXPECT_EQ(mergeRoutes(universe, {route(east, west), route(south, east), route({X + 4, Y, 32, 40}, west)}, resolver),
              QStringLiteral("2 routes"));
    EXPECT_EQ(universe.rutters().size(), 4u);
    // The first label is already stored. The second has its text and hex numbers stored only two
    // sectors away, so it is new, and the third then repeats it.
    EXPECT_EQ(mergeLabels(universe, {label("Edge", west), label("Edge", {X, Y + 1, 32, 1}), label("Edge", south)}),
              QStringLiteral("1 label"));
    EXPECT_EQ(universe.starmapLabels().back().position, south);
}

TEST_F(MergeTest, AnImportIntoAChartedUniverseChangesItByRow)
{
    // A universe that already holds a sector, and the import of its neighbour: the lists and the map
    // take the new rows without rebuilding what was there.
    universe.setData({existingHex(1, 1), existingHex(2, 2)});
    universe.setRegions({existingRegion(CellSet{HexCube{0, 0}, HexCube{1, 0}}, "Realm")});
    Faction known;
    known.id = QUuid::createUuid();
    known.shortName = QStringLiteral("Im");
    universe.setFactions({known});
    // One blank route is enough here: it puts the imported one at index 1, so an insertion can be
    // told from a rebuilt list.
    universe.setRutters({Rutter{}});
    universe.setStarmapLabels({label("Old", {X, Y, 1, 1})});
    std::map<const char*, std::vector<CollectionChange>> changes;
    const std::pair<const char*, void (ZozuvuzezUniverse::*)(const CollectionChange&)> observed[] = {
        {"data", &ZozuvuzezUniverse::dataChanged},       {"factions", &ZozuvuzezUniverse::factionsChanged},
        {"rutters", &ZozuvuzezUniverse::ruttersChanged}, {"regions", &ZozuvuzezUniverse::regionsChanged},
        {"labels", &ZozuvuzezUniverse::starmapLabelsChanged}};
    // The five signals share one signature, so one loop can connect them all and file each change
    // under its collection's name.
    for (const auto& [name, signal] : observed)
        QObject::connect(&universe, signal,
                         [&changes, name = name](const CollectionChange& change) { changes[name].push_back(change); });

    const std::vector<ImportedWorld> worlds{world(1, 1, "Im", random), world(3, 3, "Zh", random), world(4, 4, "Im", random)};
    // This border has the name of the existing region but does not touch it, so it becomes a
    // region of its own.
    const std::vector<ImportedRegion> far{importedRegion(CellSet{HexCube{9, 1}, HexCube{9, 2}}, "Realm", "")};
    EXPECT_EQ(applyImport(universe, {}, worlds, {route({X, Y, 3, 3}, {X, Y, 4, 4}, "Im")}, far,
                          {label("New", {X, Y, 3, 3})}, {}, random),
              QStringLiteral("2 worlds (1 existing skipped), 1 route, 1 region, 1 label; created 1 faction."));
    using Changes = std::vector<CollectionChange>;
    // The arguments are the first row and the number of rows: two hexes were there, and (3, 3) and
    // (4, 4) follow at index 2. The occupied (1, 1) causes no change.
    EXPECT_EQ(changes["data"], Changes{CollectionChange::inserted(2, 2)});
    // "Im" is already known, so only "Zh" is inserted.
    EXPECT_EQ(changes["factions"], Changes{CollectionChange::inserted(1, 1)});
    EXPECT_EQ(changes["rutters"], Changes{CollectionChange::inserted(1, 1)});
    EXPECT_EQ(changes["regions"], Changes{CollectionChange::inserted(1, 1)});
    EXPECT_EQ(changes["labels"], Changes{CollectionChange::inserted(1, 1)});
    EXPECT_EQ(universe.hexData({X, Y, 1, 1})->starSystem.name, QStringLiteral("Old"));
    // hexData() must return the record inside the list itself, not a copy, and must find it after
    // the insertion.
    EXPECT_EQ(universe.hexData({X, Y, 4, 4}), &universe.data()[3]);

    // Overwriting only replaces rows; a border that joins a region replaces it.
    changes.clear();
    ImportOptions overwrite;
    overwrite.overwriteExisting = true;
    // The cell (0, 1) borders on (0, 0) of the first "Realm", so this time the border joins it.
    const std::vector<ImportedRegion> touching{importedRegion(CellSet{HexCube{0, 1}, HexCube{0, 2}}, "Realm", "")};
    applyImport(universe, overwrite, {world(1, 1, "Im", random), world(4, 4, "Im", random)}, {}, touching, {}, {},
                random);
    // The numbers are row indexes: (1, 1) lies in row 0 and (4, 4) in row 3, reported together in
    // one change.
    EXPECT_EQ(changes["data"], Changes{(CollectionChange{CollectionChange::Kind::replaced, {0, 3}})});
    // Joining removes one region and appends another, which is reported as a reset and not as
    // single rows.
    EXPECT_EQ(changes["regions"], Changes{CollectionChange::reset()});
    EXPECT_EQ(universe.regions().size(), 2u);
    EXPECT_EQ(universe.regions().back().name, QStringLiteral("Realm"));
    EXPECT_EQ(universe.hexData({X, Y, 1, 1})->starSystem.name, QStringLiteral("W11"));
    // "Im" is known and no routes or labels were passed, so these collections must not signal at
    // all.
    EXPECT_TRUE(changes["factions"].empty());
    EXPECT_TRUE(changes["rutters"].empty());
    EXPECT_TRUE(changes["labels"].empty());
}

TEST_F(MergeTest, LabelsAreNewByTextAndHex)
{
    const GalacticCoordinates here{X, Y, 15, 12};
    universe.setStarmapLabels({label("Outrim Void", here)});
    // The first label is stored already. The second differs in case and the third in row, so both
    // are new, and the fourth repeats the third within the same import.
    const std::vector<StarmapLabel> labels{label("Outrim Void", here), label("outrim void", here),
                                           label("Outrim Void", {X, Y, 15, 13}), label("Outrim Void", {X, Y, 15, 13})};
    EXPECT_EQ(mergeLabels(universe, labels), QStringLiteral("2 labels"));
    ASSERT_EQ(universe.starmapLabels().size(), 3u);
    EXPECT_EQ(universe.starmapLabels()[1], labels[1]);
    EXPECT_EQ(universe.starmapLabels()[2], labels[2]);
}

TEST_F(MergeTest, BordersJoinRegionsOfTheirName)
{
    // (0, 0) and (1, 0) are neighbours, so left and touching form one patch, while apart lies ten
    // columns away.
    const CellSet left{HexCube{0, 0}, HexCube{0, 1}, HexCube{0, 2}};
    const CellSet touching{HexCube{1, 0}, HexCube{2, 0}};
    const CellSet apart{HexCube{10, 0}, HexCube{10, 1}, HexCube{10, 2}};
    const Region other = existingRegion(apart, "Other");
    universe.setRegions({existingRegion(touching, "Realm"), other});
    ImportFactionResolver resolver(universe, {});

    // The imported border unites with the region it touches: one outline replaces it.
    EXPECT_EQ(mergeBorders(universe, {importedRegion(left, "Realm", "")}, resolver), QStringLiteral("0 regions"));
    ASSERT_EQ(universe.regions().size(), 2u);
    // The joined region is taken out and its union appended at the end, so "Other" moves up to
    // index 0.
    EXPECT_EQ(universe.regions()[0], other);
    const Region& realm = universe.regions()[1];
    EXPECT_EQ(realm.name, QStringLiteral("Realm"));
    EXPECT_TRUE(realm.closed);
    // No cell may be lost or gained: the new outline encloses exactly the cells of both.
    EXPECT_EQ(cells(realm), left + touching);

    // Two borders of one name in one import: the second counts only what it adds.
    const CellSet far{HexCube{20, 0}, HexCube{20, 1}, HexCube{20, 2}};
    // The second border covers the cells of "Other", but regions join only under the same name, so
    // "Other" stays. The two "New" borders do not touch each other and remain separate: 2 regions
    // before, 4 after.
    EXPECT_EQ(mergeBorders(universe, {importedRegion(far, "New", "Zh"), importedRegion(apart + CellSet{HexCube{11, 0}}, "New", "Zh")},
                           resolver),
              QStringLiteral("2 regions"));
    EXPECT_EQ(universe.regions().size(), 4u);
}

TEST_F(MergeTest, BorderColoursComeFromTheOwnerElseTheHint)
{
    Faction zh;
    zh.id = QUuid::createUuid();
    zh.shortName = QStringLiteral("Zh");
    zh.color = FactionColor::lavender;
    universe.setFactions({zh});
    ImportFactionResolver resolver(universe, {});
    const CellSet a{HexCube{0, 0}, HexCube{0, 1}, HexCube{0, 2}};
    const CellSet b{HexCube{5, 0}, HexCube{5, 1}, HexCube{5, 2}};
    const CellSet c{HexCube{9, 0}, HexCube{9, 1}, HexCube{9, 2}};
    ImportedRegion labelled = importedRegion(b, "B", "ImDd", "Blue");
    // The label position serves twice: the region keeps it, and the faction created for the border
    // takes it as its homeworld.
    labelled.labelCoordinates = GalacticCoordinates{X, Y, 7, 7};
    EXPECT_EQ(mergeBorders(universe, {importedRegion(a, "A", "Zh", "Blue"), labelled, importedRegion(c, "C", "", "Blue")},
                           resolver),
              QStringLiteral("3 regions"));
    ASSERT_EQ(universe.regions().size(), 3u);
    // "Zh" is known, so its lavender wins over the hint "Blue".
    EXPECT_EQ(universe.regions()[0].color, FactionColor::lavender);
    // A faction created for the border lends its palette colour, not the hint.
    EXPECT_EQ(universe.regions()[1].color, FactionColor::orangeRed);
    EXPECT_EQ(universe.regions()[1].labelCoordinates, labelled.labelCoordinates);
    EXPECT_EQ(universe.factions()[1].homeworld, *labelled.labelCoordinates);
    // Without an allegiance there is no owner to lend a colour, so the hint is matched to the
    // nearest faction colour.
    EXPECT_EQ(universe.regions()[2].color, nearestFactionColor(QStringLiteral("Blue")));
}

TEST_F(MergeTest, ARegionOfTheSameNameThatEnclosesNothingIsKept)
{
    Region line;
    line.id = QUuid::createUuid();
    line.name = QStringLiteral("Realm");
    // Both anchors lie on one hex, at corners 0 and 1, so they form a single edge with no cells
    // inside. There is nothing to unite with, and replacing the region would lose the line.
    line.anchors = {{GalacticCoordinates{X, Y, 1, 1}, 0}, {GalacticCoordinates{X, Y, 1, 1}, 1}};
    universe.setRegions({line});
    ImportFactionResolver resolver(universe, {});
    EXPECT_EQ(mergeBorders(universe, {importedRegion(CellSet{HexCube{0, 0}, HexCube{0, 1}, HexCube{0, 2}}, "Realm", "")}, resolver),
              QStringLiteral("1 region"));
    ASSERT_EQ(universe.regions().size(), 2u);
    EXPECT_EQ(universe.regions()[0], line);
}

TEST_F(MergeTest, ABorderWithoutOutlineChangesNothing)
{
    const Region kept = existingRegion(CellSet{HexCube{0, 0}}, "Other");
    universe.setRegions({kept});
    ImportFactionResolver resolver(universe, {});
    // The border is dropped before its allegiance is resolved, otherwise "ImDd" would leave behind
    // a faction that nothing uses.
    EXPECT_EQ(mergeBorders(universe, {importedRegion(CellSet{}, "Realm", "ImDd")}, resolver), QStringLiteral("0 regions"));
    EXPECT_EQ(universe.regions(), std::vector<Region>{kept});
    EXPECT_TRUE(universe.factions().empty());
}

TEST_F(MergeTest, SummaryAndASingleSave)
{
    int saves = 0;
    QObject::connect(&universe, &ZozuvuzezUniverse::saveSucceeded, [&] { ++saves; });
    const std::vector<ImportedWorld> worlds{world(1, 1, "ImDd", random)};
    const std::vector<ImportedRoute> routes{route({X, Y, 1, 1}, {X, Y, 1, 2})};
    const std::vector<StarmapLabel> labels{label("A", {X, Y, 1, 1}), label("B", {X, Y, 1, 1})};
    const AllegianceNames names{{QStringLiteral("ImDd"), QStringLiteral("Domain")}};

    // The two factions are "ImDd" from the world and the trade routes faction from the route
    // without an owner. Both labels count, because they share a hex but not a text.
    EXPECT_EQ(applyImport(universe, {}, worlds, routes, {}, labels, names, random),
              QStringLiteral("1 world, 1 route, 0 regions, 2 labels; created 2 factions."));
    EXPECT_EQ(saves, 1);
    // Worlds are merged before routes, so the faction of the world comes first. Its name is the
    // fetched one.
    EXPECT_EQ(universe.factions()[0].name, QStringLiteral("Domain"));
    // Reading the file back shows that the single save came after all parts were merged: one made
    // earlier would lack the routes or factions.
    const auto reread = ZozuvuzezUniverse::read(savedFile(), home.folder());
    ASSERT_TRUE(reread.universe) << reread.error.toStdString();
    EXPECT_EQ(reread.universe->data(), universe.data());
    EXPECT_EQ(reread.universe->rutters(), universe.rutters());
    EXPECT_EQ(reread.universe->factions(), universe.factions());

    ImportOptions labelsOnly;
    // A part that is switched off is ignored even though its worlds and routes are passed, and it
    // is missing from the summary instead of showing a zero.
    labelsOnly.importWorlds = labelsOnly.importRoutes = labelsOnly.importBorders = false;
    EXPECT_EQ(applyImport(universe, labelsOnly, worlds, routes, {}, {label("C", {X, Y, 2, 2})}, names, random),
              QStringLiteral("1 label."));
    // Each call of applyImport saves once, even for a single label.
    EXPECT_EQ(saves, 2);
    ImportOptions worldsOnly;
    // The world's "Zh" is new, so the summary gets its second half again. With no faction created,
    // as above, that half is left out.
    worldsOnly.importLabels = worldsOnly.importRoutes = worldsOnly.importBorders = false;
    EXPECT_EQ(applyImport(universe, worldsOnly, {world(7, 7, "Zh", random)}, {}, {}, {}, names, random),
              QStringLiteral("1 world; created 1 faction."));
    // Borders the tracing left out for the sector's bounds stand beside the regions.
    ImportOptions bordersOnly;
    // The last argument of the call below is the number of borders left out earlier. It only adds
    // the note in brackets, as no border is passed.
    bordersOnly.importWorlds = bordersOnly.importLabels = bordersOnly.importRoutes = false;
    EXPECT_EQ(applyImport(universe, bordersOnly, {}, {}, {}, {}, names, random, 1),
              QStringLiteral("0 regions (1 border skipped)."));
}

TEST_F(MergeTest, ThePlanChangesNothingAndItsApplicationChangesEachCollectionOnce)
{
    // One of the twelve worlds below falls on this hex, so the plan has both a replaced and an
    // added record.
    universe.setData({existingHex(1, 1)});
    universe.setRegions({existingRegion(CellSet{HexCube{0, 0}, HexCube{1, 0}}, "Realm")});
    std::map<const char*, int> changes;
    const std::pair<const char*, void (ZozuvuzezUniverse::*)(const CollectionChange&)> observed[] = {
        {"data", &ZozuvuzezUniverse::dataChanged},         {"factions", &ZozuvuzezUniverse::factionsChanged},
        {"rutters", &ZozuvuzezUniverse::ruttersChanged},   {"regions", &ZozuvuzezUniverse::regionsChanged},
        {"labels", &ZozuvuzezUniverse::starmapLabelsChanged}};
    for (const auto& [name, signal] : observed)
        QObject::connect(&universe, signal, [&changes, name = name] { ++changes[name]; });
    QObject::connect(&universe, &ZozuvuzezUniverse::saveSucceeded, [&changes] { ++changes["saves"]; });

    // Many factions created, by worlds, routes and borders alike.
    std::vector<ImportedWorld> worlds;
    // The codes C1 to C12 are all different, so each world creates a faction. qPrintable points
    // into a temporary that lasts until the end of the statement, long enough for world() to copy
    // the text.
    for (int i = 1; i <= 12; ++i)
        worlds.push_back(world(i, 1, qPrintable(QStringLiteral("C%1").arg(i)), random));
    const std::vector<ImportedRoute> routes{route({X, Y, 1, 1}, {X, Y, 1, 2}), route({X, Y, 2, 1}, {X, Y, 2, 2}, "R1"),
                                            route({X, Y, 3, 1}, {X, Y, 3, 2}, "R2")};
    // (0, 1) touches (0, 0) of the existing "Realm", so the first border joins it. "Far" touches
    // nothing.
    const std::vector<ImportedRegion> borders{importedRegion(CellSet{HexCube{0, 1}, HexCube{0, 2}, HexCube{0, 3}}, "Realm", "B1"),
                                              importedRegion(CellSet{HexCube{9, 1}, HexCube{9, 2}, HexCube{9, 3}}, "Far", "B2")};
    const std::vector<StarmapLabel> labels{label("A", {X, Y, 1, 1}), label("B", {X, Y, 2, 2})};
    ImportOptions overwrite;
    overwrite.overwriteExisting = true;

    const ImportPlan plan = planImport(universe, overwrite, worlds, routes, borders, labels, {}, random);
    // Planning may only read the universe: no signal and no save has been counted, and the created
    // factions are found in the plan alone.
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(universe.factions().empty());
    EXPECT_EQ(plan.replacedHexes.size(), 1u);
    EXPECT_EQ(plan.addedHexes.size(), 11u);
    // The sum is 12 from the worlds, 3 from the routes (trade routes, R1 and R2) and 2 from the
    // borders (B1 and B2).
    EXPECT_EQ(plan.createdFactions.size(), 17u);
    // The plan names the regions to remove by their index in the present list, so it holds only as
    // long as that list is unchanged.
    EXPECT_EQ(plan.removedRegions, std::vector<size_t>{0});
    // The two added are the united "Realm" and "Far". With one removed, the summary below reports
    // a gain of 1 region.
    EXPECT_EQ(plan.addedRegions.size(), 2u);

    // Since the plan left the universe as it was, the same input gives the same counts when it is
    // applied.
    EXPECT_EQ(applyImport(universe, overwrite, worlds, routes, borders, labels, {}, random),
              QStringLiteral("12 worlds, 3 routes, 1 region, 2 labels; created 17 factions."));
    // One signal for each collection, however much it gained: data reports its replaced hex and
    // its 11 new ones in a single change.
    EXPECT_EQ(changes, (std::map<const char*, int>{{"data", 1}, {"factions", 1}, {"rutters", 1}, {"regions", 1},
                                                   {"labels", 1}, {"saves", 1}}));
    EXPECT_EQ(universe.data().size(), 12u);
    EXPECT_EQ(universe.factions().size(), 17u);
    EXPECT_EQ(universe.regions().size(), 2u);
}

TEST_F(MergeTest, ARegionOfTheNameElsewhereIsKeptAsItIs)
{
    // Two regions of one name far apart: the border that touches one joins it alone.
    const Region west = existingRegion(CellSet{HexCube{0, 0}, HexCube{0, 1}}, "Realm");
    const Region east = existingRegion(CellSet{HexCube{40, 0}, HexCube{40, 1}}, "Realm");
    universe.setRegions({west, east});
    ImportFactionResolver resolver(universe, {});
    // (41, 0) borders on (40, 0) of the eastern region. The western one has the same name but lies
    // some 40 columns away.
    EXPECT_EQ(mergeBorders(universe, {importedRegion(CellSet{HexCube{41, 0}, HexCube{42, 0}, HexCube{43, 0}}, "Realm", "Zh")},
                           resolver),
              QStringLiteral("0 regions"));
    ASSERT_EQ(universe.regions().size(), 2u);
    // The untouched region must stay equal in every field, id included, and only the eastern one
    // is replaced by the union at the end of the list.
    EXPECT_EQ(universe.regions()[0], west);
    EXPECT_EQ(cells(universe.regions()[1]),
              (CellSet{HexCube{40, 0}, HexCube{40, 1}, HexCube{41, 0}, HexCube{42, 0}, HexCube{43, 0}}));
}

} // namespace
