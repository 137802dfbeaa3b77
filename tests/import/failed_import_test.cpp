// An import whose requests fail or break on the way changes neither the universe nor its file.
#include "import/import_error.h"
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
using namespace kelvara::TravellerMapImporter;
using kelvara::test::FakeSectorService;
using namespace std::chrono_literals;

namespace {

// The requests of a whole import, one after the other, and the merge only when all have answered.
QCoro::Task<QString> importSector(TravellerMapClient& client, ZozuvuzezUniverse& universe, QString sector,
                                  RandomSource& random)
{
    const SectorPosition position = co_await client.fetchSectorCoordinates(sector, QStringLiteral("M1105"));
    const AllegianceNames allegiances = co_await client.fetchAllegiances();
    const auto rows = co_await client.fetchSectorRows(sector, QString(), QStringLiteral("M1105"));
    const SectorMetadata metadata = co_await client.fetchSectorMetadata(sector, QStringLiteral("M1105"));
    std::vector<ImportedWorld> worlds;
    for (const SectorRow& row : rows)
        if (auto world = importedWorld(row, position.sectorX, position.sectorY, allegiances, random))
            worlds.push_back(std::move(*world));
    co_return applyImport(universe, ImportOptions(), worlds, routes(metadata.routes, position.sectorX, position.sectorY),
                          regions(metadata.borders, position.sectorX, position.sectorY, allegiances),
                          labels(metadata.labels, position.sectorX, position.sectorY), allegiances, random);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FailedImport, LeavesTheUniverseAndItsFileUnchanged)
{
    using Answer = FakeSectorService::Answer;
    const struct {
        const char* what;
        const char* path;
        Answer answer;
        ImportError::Kind kind;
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
    };
    FakeSectorService service;
    QNetworkAccessManager network;
    TravellerMapClient client(network, service.baseUrl());
    client.setTransferTimeout(300ms);
    SystemRandomSource random = seededRandomSource(9);

    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = GalacticCoordinates{-4, 1, 19, 10};
    hex.starSystem.name = QStringLiteral("Mine");
    universe.setData({hex});
    ASSERT_TRUE(universe.save());
    const QByteArray saved = fileBytes(universe.filePath());
    int changes = 0;
    for (auto signal : {&ZozuvuzezUniverse::dataChanged, &ZozuvuzezUniverse::factionsChanged,
                        &ZozuvuzezUniverse::ruttersChanged, &ZozuvuzezUniverse::regionsChanged,
                        &ZozuvuzezUniverse::starmapLabelsChanged})
        QObject::connect(&universe, signal, [&] { ++changes; });

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.clearAnswers();
        service.answer(QString::fromUtf8(c.path), c.answer);
        auto result = test::finish(importSector(client, universe, QStringLiteral("Spinward Marches"), random));
        const auto* error = std::get_if<ImportError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), c.kind) << error->errorDescription().toStdString();
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(fileBytes(universe.filePath()), saved);
        EXPECT_EQ(universe.data().size(), 1u);
    }

    // The same import, answered whole, goes through.
    service.clearAnswers();
    client.setTransferTimeout(10s);
    auto result = test::finish(importSector(client, universe, QStringLiteral("Spinward Marches"), random));
    ASSERT_NE(std::get_if<QString>(&result), nullptr);
    EXPECT_EQ(std::get<QString>(result),
              QStringLiteral("438 worlds (1 existing skipped), 127 routes, 6 regions, 0 labels; created 10 factions."));
    EXPECT_NE(fileBytes(universe.filePath()), saved);
}

} // namespace
