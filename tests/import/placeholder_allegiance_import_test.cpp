// A small sector served like the real service's replies, with worlds of no allegiance ("--",
// "??"), a forbidden and an unabsorbed zone, and Vargr minorities, imported end to end.
#include "import/import_merge.h"
#include "import/traveller_map_client.h"

#include "model/zozuvuzez_universe.h"

#include "support/fake_sector_service.h"
#include "support/seeded_random_source.h"
#include "support/task_result.h"
#include "support/temp_home.h"

#include <QFile>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::travellermap;
using kelvara::test::FakeSectorService;

namespace {

// Runs a whole import against a local fake service: the fixture files become its replies, the
// client fetches them, the conversions turn them into worlds, routes, regions and labels, and
// applyImport merges these into a universe in a temporary folder. The test then checks the summary
// message, the factions, the worlds, the routes and the regions, and reads the saved file back.
// The answers have to be set before the client asks, and the expected values belong to the
// contents of the fixture files.
QByteArray outskirts(const char* file)
{
    // The build has to define the directory macro as a string literal, because the compiler joins
    // it to the path that follows.
    QFile source(QStringLiteral(KELVARA_TEST_DATA_DIR "/sector-service/outskirts/") + QString::fromUtf8(file));
    // A fatal assertion cannot be used in a function that returns a value, so a file that does not
    // open is reported here and the function goes on.
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file;
    return source.readAll();
}

// The three sector requests answered with the Outskirts files; the allegiance list is the recorded one.
void serveOutskirts(FakeSectorService& service)
{
    using Answer = FakeSectorService::Answer;
    service.answer(QStringLiteral("/api/coordinates"), Answer{200, outskirts("coordinates.json"), "application/json", {}, {}});
    service.answer(QStringLiteral("/api/sec"), Answer{200, outskirts("sec.tab"), "text/plain; charset=utf-8", {}, {}});
    service.answer(QStringLiteral("/api/metadata"), Answer{200, outskirts("metadata.json"), "application/json", {}, {}});
}

// The arguments are references held across suspensions, so the client, the universe and the random
// source must outlive the task.
QCoro::Task<QString> importOutskirts(TravellerMapClient& client, ZozuvuzezUniverse& universe, RandomSource& random)
{
    const QString sector = QStringLiteral("Outskirts");
    // The position comes first because the worlds, routes, regions and labels are all placed
    // relative to it.
    const SectorPosition position = co_await client.fetchSectorCoordinates(sector);
    const AllegianceNames allegiances = co_await client.fetchAllegiances();
    const auto rows = co_await client.fetchSectorRows(sector, QString(), QString());
    const SectorMetadata metadata = co_await client.fetchSectorMetadata(sector, QString());
    std::vector<ImportedWorld> worlds;
    // A row that gives no world is skipped and does not stop the import.
    for (const SectorRow& row : rows)
        if (auto world = importedWorld(row, position.sectorX, position.sectorY, allegiances, random))
            worlds.push_back(std::move(*world));
    // The same random source goes on from the worlds into the merge, so changing the order of the
    // draws changes the values a seed gives.
    co_return applyImport(universe, ImportOptions(), worlds, routes(metadata.routes, position.sectorX, position.sectorY),
                          regions(metadata.borders, position.sectorX, position.sectorY, allegiances),
                          subsectorLabels(metadata.subsectors, position.sectorX, position.sectorY), allegiances,
                          random);
}

// Finds the main world as the first world of the first star, where the row import puts it. The
// sector 5, -7 has to agree with the position in the coordinates fixture. The reference reaches
// into the universe's record, so the universe must not change while it is held.
const WorldData& mainWorldAt(const ZozuvuzezUniverse& universe, qint64 column, qint64 row)
{
    const HexData* hex = universe.hexData(GalacticCoordinates{5, -7, column, row});
    EXPECT_NE(hex, nullptr) << column << ' ' << row;
    return hex->starSystem.stars.front().worlds.front();
}

TEST(PlaceholderAllegianceImport, NoFactionForPlaceholdersAndTheServiceZones)
{
    FakeSectorService service;
    serveOutskirts(service);
    QNetworkAccessManager network;
    TravellerMapClient client(network, service.baseUrl());
    SystemRandomSource random = seededRandomSource(30);
    // Declared before the universe, so the folder is removed only after the universe is gone.
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());

    const QString message = test::value(importOutskirts(client, universe, random));
    // ImDd and NaXX of the worlds, and the trade-routes faction of the routes of no allegiance.
    EXPECT_EQ(message, QStringLiteral("5 worlds, 3 routes, 2 regions, 1 label; created 3 factions."));

    QStringList shortNames;
    for (const Faction& faction : universe.factions())
        shortNames.append(faction.shortName);
    // The order matters as well as the names: the route checks below take ImDd from the front of
    // the list and the trade-routes faction from its back.
    EXPECT_EQ(shortNames, (QStringList{QStringLiteral("ImDd"), QStringLiteral("NaXX"), QStringLiteral("TR")}));
    for (const Faction& faction : universe.factions()) {
        EXPECT_NE(faction.name, QStringLiteral("--"));
        EXPECT_NE(faction.name, QStringLiteral("??"));
    }

    // Gamma and Delta show a Vargr minority deciding the race, because neither no allegiance nor
    // NaXX names a race of its own. Only the worlds with a real code get a faction and an
    // allegiance note.
    const struct {
        const char* name;
        qint64 column, row;
        std::vector<WorldTag> tags;
        Race race;
        bool hasFaction;
        const char* hexNotes;
    } worlds[] = {
        {"Alpha", 1, 1, {}, Race::human, false, ""},
        {"Beta", 1, 2, {WorldTag::redZone}, Race::human, true, "Allegiance: Third Imperium, Domain of Deneb (ImDd)"},
        {"Gamma", 2, 3, {WorldTag::amberZone}, Race::vargr, false, ""},
        {"Delta", 3, 4, {WorldTag::amberZone}, Race::vargr, true, "Allegiance: Non-Aligned, unclaimed (NaXX)"},
        {"Epsilon", 4, 5, {}, Race::human, false, ""},
    };
    for (const auto& w : worlds) {
        // Adds the world's name to every failure message inside the loop.
        SCOPED_TRACE(w.name);
        const WorldData& world = mainWorldAt(universe, w.column, w.row);
        EXPECT_EQ(world.name, QString::fromUtf8(w.name));
        EXPECT_EQ(world.worldTags, w.tags);
        EXPECT_EQ(world.prevalentRace, w.race);
        EXPECT_EQ(world.factionIDs.size(), w.hasFaction ? 1u : 0u);
        EXPECT_EQ(universe.hexData(GalacticCoordinates{5, -7, w.column, w.row})->notes, QString::fromUtf8(w.hexNotes));
    }

    // Routes of no allegiance go to the trade-routes faction.
    const QUuid tradeRoutes = universe.factions().back().id;
    ASSERT_EQ(universe.rutters().size(), 3u);
    EXPECT_EQ(universe.rutters()[0].factionID, tradeRoutes);
    // The middle route is the one with an allegiance, so it belongs to the ImDd faction.
    EXPECT_EQ(universe.rutters()[1].factionID, universe.factions().front().id);
    EXPECT_EQ(universe.rutters()[2].factionID, tradeRoutes);

    // Borders of no allegiance keep their colour text and take no faction's colour.
    ASSERT_EQ(universe.regions().size(), 2u);
    EXPECT_EQ(universe.regions()[0].name, QStringLiteral("Unknown Allegiance"));
    EXPECT_EQ(universe.regions()[0].color, FactionColor::white);
    EXPECT_EQ(universe.regions()[1].name, QStringLiteral("Wilds"));
    EXPECT_EQ(universe.regions()[1].color, FactionColor::red);

    // The file holds what the universe holds.
    auto reread = ZozuvuzezUniverse::read(
        [&] {
            QFile file(universe.fileURL());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }(),
        home.folder());
    ASSERT_TRUE(reread.universe);
    EXPECT_EQ(reread.universe->factions().size(), 3u);
    EXPECT_EQ(reread.universe->data().size(), 5u);
}

} // namespace
