// An import whose requests fail or break on the way changes neither the universe nor its file.
#include "import/import_error.h"
#include "import/import_merge.h"
#include "import/traveller_map_client.h"

#include "model/zozuvuzez_universe.h"

#include "support/fake_sector_service.h"
#include "support/seeded_random_source.h"
#include "support/task_result.h"
#include "support/temp_home.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::travellermap;
using kelvara::test::FakeSectorService;
using namespace std::chrono_literals;

namespace {

// The requests of a whole import, one after the other, and the merge only when all have answered.
QCoro::Task<QString> importSector(TravellerMapClient& client, ZozuvuzezUniverse& universe, QString sector,
                                  RandomSource& random)
{
    // The requests run strictly in turn, and none of them is given the universe. An exception from
    // one of them leaves the coroutine here, before there is anything to undo.
    const SectorPosition position = co_await client.fetchSectorCoordinates(sector, QStringLiteral("M1105"));
    const AllegianceNames allegiances = co_await client.fetchAllegiances();
    const auto rows = co_await client.fetchSectorRows(sector, QString(), QStringLiteral("M1105"));
    const SectorMetadata metadata = co_await client.fetchSectorMetadata(sector, QStringLiteral("M1105"));
    // Worlds gather in a local vector first. A row for which importedWorld returns nothing is
    // dropped without failing the import, which the second test relies on.
    std::vector<ImportedWorld> worlds;
    for (const SectorRow& row : rows)
        if (auto world = importedWorld(row, position.sectorX, position.sectorY, allegiances, random))
            worlds.push_back(std::move(*world));
    // Only this step is given the universe. Routes, regions and labels are converted as arguments,
    // so they are complete before applyImport starts. Merging any part earlier would let a later
    // failure leave half an import behind.
    co_return applyImport(universe, ImportOptions(), worlds, routes(metadata.routes, position.sectorX, position.sectorY),
                          regions(metadata.borders, position.sectorX, position.sectorY, allegiances),
                          labels(metadata.labels, position.sectorX, position.sectorY), allegiances, random);
}

using test::fileBytes;

using Answer = FakeSectorService::Answer;
using Stream = FakeSectorService::Stream;

TEST(FailedImport, LeavesTheUniverseAndItsFileUnchanged)
{
    // Each case replaces the reply of one path. The sizes follow from the texts: the header of the
    // million-row table takes 8 bytes and each row 4, so 8 + 4,000,000 bytes give 1,000,000 rows.
    // The 2 GB sizes cast to qint64 before the shift, because 2 << 30 does not fit a 32-bit int.
    const struct {
        const char* what;
        const char* path;
        Answer answer;
        ImportError::Kind kind;
        // When set, the stream is served and the answer beside it goes unused.
        std::optional<Stream> stream = std::nullopt;
    } cases[] = {
        {"unknown sector", "/api/coordinates", Answer{404, {}, {}, {}, {}}, ImportError::Kind::sectorNotFound},
        {"server error on the table", "/api/sec", Answer{500, {}, {}, {}, {}}, ImportError::Kind::httpStatus},
        {"table not UTF-8", "/api/sec", Answer{200, QByteArray("Hex\n\xC3("), {}, {}, {}}, ImportError::Kind::badResponse},
        {"table cut short", "/api/sec", Answer{{}, {}, {}, Answer::Delivery::cutShort, {}}, ImportError::Kind::network},
        {"metadata wrong content", "/api/metadata", Answer{200, QByteArray("<html></html>"), {}, {}, {}},
         ImportError::Kind::badResponse},
        {"metadata connection closed", "/api/metadata", Answer{{}, {}, {}, Answer::Delivery::closed, {}},
         ImportError::Kind::network},
        {"metadata too slow", "/api/metadata", Answer{{}, {}, {}, {}, 5s}, ImportError::Kind::network},
        {"table of 2 GB", "/api/sec", {}, ImportError::Kind::badResponse,
         Stream{qint64(2) << 30, "Hex\tName\tUWP\n", "0101\tA\tA788899-C\n", 0, {}, false}},
        {"metadata of 2 GB", "/api/metadata", {}, ImportError::Kind::badResponse,
         Stream{qint64(2) << 30, "{\"Names\":[", "{},"}},
        {"a name of 100 MB", "/api/sec", {}, ImportError::Kind::badResponse,
         Stream{100 << 20, "Hex\tName\tUWP\n0101\t", "n", 0, {}, false}},
        {"a table of 1,000,000 rows", "/api/sec", {}, ImportError::Kind::badResponse,
         Stream{8 + 4'000'000, "Hex\tUWP\n", "1\tA\n"}},
        // One byte every 100 ms: never stalls long enough for the transfer timeout.
        {"metadata trickling", "/api/metadata", {}, ImportError::Kind::network, Stream{100'000, "{", " ", 1, 100ms}},
    };
    FakeSectorService service;
    QNetworkAccessManager network;
    TravellerMapClient client(network, service.baseUrl());
    // This limit ends the reply that is held back for 5 s. The trickling one sends a byte every
    // 100 ms and stays under it, so the 1500 ms deadline has to end that one; its 100,000 bytes
    // would take about 10,000 s.
    client.setTransferTimeout(300ms);
    client.setRequestDeadline(1500ms);
    SystemRandomSource random = seededRandomSource(9);

    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    HexData hex;
    hex.id = QUuid::createUuid();
    // The place lies in the sector being imported and coincides with one of its worlds, so the
    // import at the end has one existing world to skip.
    hex.coordinates = GalacticCoordinates{-4, 1, 19, 10};
    hex.starSystem.name = QStringLiteral("Mine");
    universe.setData({hex});
    ASSERT_TRUE(universe.save());
    const QByteArray saved = fileBytes(universe.filePath());
    int changes = 0;
    // The counter is connected after setData and save, so those do not count. It is not reset
    // between cases, so one stray signal fails its own case and those after it.
    for (auto signal : {&ZozuvuzezUniverse::dataChanged, &ZozuvuzezUniverse::factionsChanged,
                        &ZozuvuzezUniverse::ruttersChanged, &ZozuvuzezUniverse::regionsChanged,
                        &ZozuvuzezUniverse::starmapLabelsChanged})
        QObject::connect(&universe, signal, [&] { ++changes; });

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the reply set for the previous case would still apply and could fail the
        // import at the wrong request.
        service.clearAnswers();
        if (c.stream)
            service.stream(QString::fromUtf8(c.path), *c.stream);
        else
            service.answer(QString::fromUtf8(c.path), c.answer);
        auto result = test::finish(importSector(client, universe, QStringLiteral("Spinward Marches"), random));
        const auto* error = std::get_if<ImportError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), c.kind) << error->errorDescription().toStdString();
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(fileBytes(universe.filePath()), saved);
        EXPECT_EQ(universe.data().size(), 1u);
        // The client may hold at most one byte beyond the limit, even while the service offers 2
        // GB, so an oversized body must be given up during the transfer.
        EXPECT_LE(client.largestBodyHeld(), maxSectorReplyBytes + 1);
    }

    // The same import, answered whole, goes through.
    service.clearAnswers();
    // The short limits above are there to provoke failures; a whole import needs room to finish.
    client.setTransferTimeout(10s);
    client.setRequestDeadline(30s);
    auto result = test::finish(importSector(client, universe, QStringLiteral("Spinward Marches"), random));
    ASSERT_NE(std::get_if<QString>(&result), nullptr);
    EXPECT_EQ(std::get<QString>(result),
              QStringLiteral("438 worlds (1 existing skipped), 127 routes, 6 regions, 0 labels; created 10 factions."));
    // Nothing here calls save after the import, so the changed bytes show that applyImport writes
    // the file itself.
    EXPECT_NE(fileBytes(universe.filePath()), saved);
}

} // namespace

namespace {

TEST(FailedImport, UnreadableRowsAreSkippedAndTheRestImported)
{
    FakeSectorService service;
    QNetworkAccessManager network;
    TravellerMapClient client(network, service.baseUrl());
    client.setTransferTimeout(10s);
    SystemRandomSource random = seededRandomSource(3);
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());

    // A name of three million characters, hexes outside the sector, and two good rows.
    QByteArray table = "Hex\tName\tUWP\n";
    table += "0101\t" + QByteArray(3'000'000, 'n') + "\tA788899-C\n";
    // The sector has columns 1 to 32 and rows 1 to 40. 0000 lies below both ranges, 3301 is one
    // column too far, 0141 one row too far, and 9999 beyond both; 3240 below is the last valid
    // hex.
    for (const char* hex : {"0000", "3301", "0141", "9999"})
        table += QByteArray(hex) + "\tOutside\tA788899-C\n";
    table += "0102\tInside\tA788899-C\n3240\tCorner\tA788899-C\n";
    service.answer(QStringLiteral("/api/sec"), Answer{200, table, {}, {}, {}});
    auto result = test::finish(importSector(client, universe, QStringLiteral("Spinward Marches"), random));
    ASSERT_NE(std::get_if<QString>(&result), nullptr);
    // Only the world count matters here, so the rest of the message is left open.
    EXPECT_TRUE(std::get<QString>(result).startsWith(QStringLiteral("2 worlds, "))) << std::get<QString>(result).toStdString();
    ASSERT_EQ(universe.data().size(), 2u);
    for (const HexData& hex : universe.data())
        EXPECT_LT(hex.starSystem.name.size(), 10);
    // The long name alone would take three million bytes, so this bound shows that it reached no
    // part of the file.
    EXPECT_LT(fileBytes(universe.filePath()).size(), 1'000'000);
}

} // namespace
