// The import run against the fake sector service: which requests the chosen kinds make, what the
// run merges, the texts it leaves, and runs whose universe goes away.
#include "import/import_controller.h"
#include "import/border_tracing.h"

#include "model/zozuvuzez_universe.h"

#include "import/traveller_map_client.h"

#include "support/fake_sector_service.h"
#include "support/hostile_borders.h"
#include "support/seeded_random_source.h"
#include "support/temp_home.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using kelvara::test::FakeSectorService;
using namespace std::chrono_literals;

namespace {

using test::fileBytes;

// Waits for the run in flight to end; false when it did not end within the limit.
bool waitForRun(const ImportController& controller, std::chrono::milliseconds limit = 30s)
{
    // qWaitFor keeps the event loop running, which the replies and the waiting run need in order
    // to advance; a plain sleep would block them.
    return QTest::qWaitFor([&] { return !controller.isImporting(); }, int(limit.count()));
}

// The paths in the order the service received them, since the service was created; callers cut off
// the part before their own run.
QStringList paths(const FakeSectorService& service)
{
    QStringList result;
    for (const auto& request : service.requests())
        result.append(request.path);
    return result;
}

// The order of the flags is worlds, routes, labels, borders, while the result message names
// regions before labels. only(false, false, true, true) therefore means labels and borders. As all
// four are bool, swapped arguments still compile.
ImportOptions only(bool worlds, bool routes, bool labels, bool borders)
{
    ImportOptions options;
    options.importWorlds = worlds;
    options.importRoutes = routes;
    options.importLabels = labels;
    options.importBorders = borders;
    return options;
}

// The order of the members matters. The universe needs the folder of home, and the controller
// takes the universe, the service's address and the random source, so it is built last and
// destroyed first.
struct Run : ::testing::Test {
    FakeSectorService service;
    test::TempHome home;
    ZozuvuzezUniverse universe{home.folder()};
    SystemRandomSource random = seededRandomSource(28);
    ImportController controller{universe, service.baseUrl(), random};
};

TEST_F(Run, TheChosenKindsDecideTheRequests)
{
    const QString coordinates = QStringLiteral("/api/coordinates");
    const QString allegiances = QStringLiteral("/t5ss/allegiances");
    const QString table = QStringLiteral("/api/sec");
    const QString metadata = QStringLiteral("/api/metadata");
    // The cases share one universe and depend on their order. The first imports everything, so the
    // later ones find it all present and report zeros; their interest lies in the requests. Labels
    // alone need no allegiances, routes and borders do, and only worlds need the table.
    const struct {
        const char* what;
        ImportOptions options;
        QStringList paths;
        const char* message;
    } cases[] = {
        {"everything", only(true, true, true, true), {coordinates, allegiances, table, metadata},
         "439 worlds, 127 routes, 6 regions, 17 labels; created 10 factions."},
        {"worlds", only(true, false, false, false), {coordinates, allegiances, table},
         "0 worlds (439 existing skipped)."},
        {"labels", only(false, false, true, false), {coordinates, metadata}, "0 labels."},
        {"routes", only(false, true, false, false), {coordinates, allegiances, metadata}, "0 routes."},
        {"borders and labels", only(false, false, true, true), {coordinates, allegiances, metadata},
         "0 regions, 0 labels."},
    };
    controller.setSectorName(QStringLiteral("  Spinward Marches\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The service keeps the requests of earlier cases, so this count marks where the new ones
        // begin.
        const size_t before = service.requests().size();
        controller.setOptions(c.options);
        controller.startImport();
        ASSERT_TRUE(waitForRun(controller));
        EXPECT_EQ(paths(service).mid(qsizetype(before)), c.paths);
        EXPECT_EQ(controller.resultMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(controller.errorMessage(), std::nullopt);
        // The name travels trimmed, with the chosen milieu on the table and metadata only.
        for (size_t i = before; i < service.requests().size(); ++i) {
            const auto& request = service.requests()[i];
            // The allegiances do not belong to one sector, so this request is left out of the
            // checks on sector and milieu.
            if (request.path == allegiances)
                continue;
            EXPECT_EQ(request.query.front(), (std::pair{QStringLiteral("sector"), QStringLiteral("Spinward Marches")}));
            const bool hasMilieu = std::any_of(request.query.begin(), request.query.end(),
                                               [](const auto& item) { return item.first == u"milieu"; });
            EXPECT_EQ(hasMilieu, request.path != coordinates) << request.path.toStdString();
        }
    }
}

TEST_F(Run, LabelsEndWithTheSectorName)
{
    controller.setSectorName(QStringLiteral("spin"));
    controller.setOptions(only(false, false, true, false));
    controller.startImport();
    ASSERT_TRUE(waitForRun(controller));
    // The sector's own name is appended to the 16 labels that the fixture plan gives for this
    // sector, which makes 17 and puts the name at the back.
    ASSERT_EQ(universe.starmapLabels().size(), 17u);
    const StarmapLabel& first = universe.starmapLabels().front();
    EXPECT_EQ(first.text, QStringLiteral("Cronor"));
    EXPECT_EQ(first.category, QStringLiteral("Subsector Name"));
    const StarmapLabel& name = universe.starmapLabels().back();
    // The metadata's own name, not the abbreviation typed.
    EXPECT_EQ(name.text, QStringLiteral("Spinward Marches"));
    EXPECT_EQ(name.size, 36);
    EXPECT_EQ(name.color, FactionColor::grey);
    EXPECT_EQ(name.angle, 0);
    // Column 16 of 32 and row 1 place the name at the top of the sector, near its middle.
    EXPECT_EQ(name.position, (GalacticCoordinates{-4, 1, 16, 1}));
    EXPECT_EQ(name.category, QStringLiteral("Sector Name"));

    // Without a name in the metadata the label takes the trimmed name as typed.
    using Answer = FakeSectorService::Answer;
    service.answer(QStringLiteral("/api/metadata"), Answer{200, QByteArray(R"({"Names":[{"Text":""}]})"),
                                                           "application/json", {}, {}});
    controller.setSectorName(QStringLiteral(" Deneb\t"));
    controller.startImport();
    ASSERT_TRUE(waitForRun(controller));
    // The labels of the first import are still in the universe, so the new one is looked for at
    // the back.
    EXPECT_EQ(universe.starmapLabels().back().text, QStringLiteral("Deneb"));
    EXPECT_EQ(universe.starmapLabels().back().position, (GalacticCoordinates{-3, 1, 16, 1}));
}

TEST_F(Run, FailuresLeaveTheUniverseAndItsFileAlone)
{
    // Saving first gives the file a known content to compare with after each failure.
    ASSERT_TRUE(universe.save());
    const QByteArray saved = fileBytes(universe.filePath());
    using Answer = FakeSectorService::Answer;
    const struct {
        const char* what;
        const char* name;
        // Without a value the service replies as usual, which for the unknown sector is already a
        // failure.
        std::optional<std::pair<const char*, Answer>> answer;
        const char* error;
        // The count shows how far the run got before it stopped. A blank name sends nothing, an
        // unknown sector ends after the coordinates, a refused table is the third request after
        // coordinates and allegiances, and the metadata is the fourth.
        size_t requests;
    } cases[] = {
        {"blank name", " \n\t", std::nullopt, "Enter a sector name to import.", 0},
        {"unknown sector", "Nowhere", std::nullopt,
         "Couldn't find a sector named \u201cNowhere\u201d on Traveller Map.", 1},
        {"table refused", "Deneb", std::pair{"/api/sec", Answer{503, {}, {}, {}, {}}},
         "Traveller Map returned an error (HTTP 503). Please try again.", 3},
        {"metadata unreadable after the table arrived", "Deneb",
         std::pair{"/api/metadata", Answer{200, QByteArray("[1]"), "application/json", {}, {}}},
         "Traveller Map returned data that couldn't be read.", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.clearAnswers();
        if (c.answer)
            service.answer(QString::fromUtf8(c.answer->first), c.answer->second);
        const size_t before = service.requests().size();
        controller.setSectorName(QString::fromUtf8(c.name));
        // A name of line breaks passes the button's check; the run then finds it empty.
        ASSERT_TRUE(controller.canImport());
        controller.startImport();
        ASSERT_TRUE(waitForRun(controller));
        EXPECT_EQ(controller.errorMessage(), QString::fromUtf8(c.error));
        EXPECT_EQ(controller.resultMessage(), std::nullopt);
        EXPECT_EQ(service.requests().size() - before, c.requests);
        // The last case is the telling one: the table has arrived in full by then, yet no world or
        // faction may appear, so nothing can be merged before the final reply is read.
        EXPECT_TRUE(universe.data().empty());
        EXPECT_TRUE(universe.factions().empty());
        EXPECT_EQ(fileBytes(universe.filePath()), saved);
    }
}

TEST_F(Run, TheFormIsReadOnceWhenTheRunStarts)
{
    using Answer = FakeSectorService::Answer;
    // The delayed table keeps the run in flight while the form is edited below.
    service.answer(QStringLiteral("/api/sec"), Answer{{}, {}, {}, {}, 300ms});
    controller.setSectorName(QStringLiteral("Spinward Marches"));
    controller.setOptions(only(true, false, false, false));
    controller.startImport();
    // startImport returns while the run is still waiting for replies, so these checks need no
    // event loop in between.
    EXPECT_TRUE(controller.isImporting());
    EXPECT_FALSE(controller.canImport());
    // Edits made while the requests are in flight belong to the next run.
    controller.setSectorName(QStringLiteral("Deneb"));
    controller.setSubsector(QStringLiteral("A"));
    controller.setOptions(only(true, true, true, true));
    ASSERT_TRUE(waitForRun(controller));
    // Worlds alone create 8 factions; the full import of the same sector makes 10, since its
    // routes need further ones.
    EXPECT_EQ(controller.resultMessage(), QStringLiteral("439 worlds; created 8 factions."));
    EXPECT_TRUE(universe.rutters().empty());
    // The sector is still -4, Spinward Marches, although the form already says Deneb, which is -3.
    EXPECT_EQ(universe.data().front().coordinates.sectorX, -4);

    // The next run clears the last outcome as it starts.
    controller.startImport();
    // No event loop has run since startImport, so the old outcome must be cleared within that call
    // and not when the first reply comes.
    EXPECT_EQ(controller.resultMessage(), std::nullopt);
    EXPECT_EQ(controller.errorMessage(), std::nullopt);
    ASSERT_TRUE(waitForRun(controller));
    // The edits made during the first run apply now. Subsector A limits only the worlds, to 31 of
    // Deneb's 386; the 65 routes and 3 regions are those of the whole sector.
    EXPECT_EQ(controller.resultMessage(), QStringLiteral("31 worlds, 65 routes, 3 regions, 17 labels; created 4 factions."));
}

// What an import of the Spinward Marches into an empty universe of its own left.
struct Outcome {
    std::optional<QString> result;
    std::optional<QString> error;
    // The universe file's size before and after the import.
    qint64 emptySize = 0;
    qint64 fileSize = 0;
    size_t regions = 0;
};

Outcome importSpinwardMarches(const FakeSectorService& service)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    // The same seed on each call keeps the random draws from adding differences between two
    // imports that are compared by size.
    SystemRandomSource random = seededRandomSource(28);
    EXPECT_TRUE(universe.save());
    // The size of the empty file is taken before the run, so that the caller can subtract it and
    // get the bytes of the import alone.
    const qint64 emptySize = QFileInfo(universe.filePath()).size();
    ImportController controller(universe, service.baseUrl(), random);
    controller.setSectorName(QStringLiteral("Spinward Marches"));
    controller.startImport();
    // The limit is longer than the default because some callers serve metadata with very many
    // borders to trace.
    EXPECT_TRUE(waitForRun(controller, 120s));
    return {controller.resultMessage(), controller.errorMessage(), emptySize, QFileInfo(universe.filePath()).size(),
            universe.regions().size()};
}

// The bytes that a region of `count` anchors in the Spinward Marches, named and labelled, adds to a
// saved universe.
qint64 regionBytes(qsizetype count)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    EXPECT_TRUE(universe.save());
    const qint64 empty = QFileInfo(universe.filePath()).size();
    Region region;
    region.id = QUuid::createUuid();
    region.name = QStringLiteral("Comb 256");
    region.closed = true;
    region.labelCoordinates = GalacticCoordinates{-4, -1, 16, 16};
    // Columns run from 10 to 32 and rows from 10 to 40, so each number has two digits and the
    // place stays inside the sector. For i = 24 this gives column 11, row 34 and 0 as the last
    // value. The combination repeats only after 23 * 31 * 6 = 4,278 steps, so 4,096 anchors are
    // all different.
    for (qsizetype i = 0; i < count; ++i)
        region.anchors.push_back(RegionAnchor{GalacticCoordinates{-4, -1, 10 + i % 23, 10 + i % 31}, i % 6});
    universe.append(std::move(region));
    EXPECT_TRUE(universe.save());
    return QFileInfo(universe.filePath()).size() - empty;
}

TEST(ImportRun, HostileBordersBringNoMoreThanTheSectorsRealData)
{
    FakeSectorService service;
    const Outcome real = importSpinwardMarches(service);
    // The real import must be whole, because its size is the measure for the cases below; a failed
    // one would make the allowance meaningless.
    ASSERT_EQ(real.result, QStringLiteral("439 worlds, 127 routes, 6 regions, 17 labels; created 10 factions."));
    const qint64 realBytes = real.fileSize - real.emptySize;

    // The anchor limit of 4,096 explains the counts. 186 borders of 22 anchors make 4,092, and one
    // more would make 4,114, so 1,500 - 186 = 1,314 are skipped. One comb of 2,594 leaves room for
    // 1,502, too few for a second, so 255 of 256 are skipped.
    const struct {
        const char* what;
        QByteArray metadata;
        const char* result;
        size_t regions;
        // What the borders may add beyond the sector's real import.
        qint64 added;
    } cases[] = {
        // Every hex of the rings lies beyond the sector's frame, so the 256 traced give nothing.
        {"1,500 rings of 432 hexes far beyond the sector", test::farRingsMetadata(),
         "439 worlds, 127 routes, 0 regions (1244 borders skipped), 17 labels; created 10 factions.", 0, realBytes},
        // The first 186 of 22 anchors each reach all 80 places; the later ones at a place join the
        // first. The 187th would pass 4,096 anchors.
        {"1,500 borders of one allegiance inside the sector", test::inSectorBordersMetadata(),
         "439 worlds, 127 routes, 80 regions (1314 borders skipped), 17 labels; created 10 factions.", 80, realBytes},
        // Each comb has 2,594 anchors: the second would pass 4,096, so it and all after it are
        // skipped, and their allegiances make no factions.
        {"256 combs of 2,000 hexes, each of its own allegiance", test::combBordersMetadata(),
         "439 worlds, 127 routes, 1 region (255 borders skipped), 17 labels; created 11 factions.", 1,
         regionBytes(travellermap::maxSectorAnchors)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The metadata must stay below the size limit for replies. Otherwise the import would fail
        // on its size and the limits on borders would not be reached.
        ASSERT_LT(c.metadata.size(), travellermap::maxSectorReplyBytes);
        // Setting the answer again replaces that of the previous case, so no clearing is needed;
        // the other paths keep their usual replies.
        service.answer(QStringLiteral("/api/metadata"),
                       FakeSectorService::Answer{200, c.metadata, "application/json", {}, {}});
        const Outcome hostile = importSpinwardMarches(service);
        EXPECT_EQ(hostile.result, QString::fromUtf8(c.result));
        EXPECT_EQ(hostile.error, std::nullopt);
        EXPECT_EQ(hostile.regions, c.regions);
        // Both files hold the same worlds and routes, so the difference comes from the metadata's
        // regions, labels and factions. It can be negative, as a case without regions lacks the
        // real sector's six.
        EXPECT_LE(hostile.fileSize - real.fileSize, c.added);
    }
}

TEST(ImportRun, AUniverseDestroyedDuringTheRequestsReceivesNothing)
{
    FakeSectorService service;
    using Answer = FakeSectorService::Answer;
    // Holding back the last reply leaves a moment in which all requests are out but nothing has
    // been merged.
    service.answer(QStringLiteral("/api/metadata"), Answer{{}, {}, {}, {}, 300ms});
    test::TempHome home;
    // Owned by pointer so that the test can destroy it in the middle of the run.
    auto universe = std::make_unique<ZozuvuzezUniverse>(home.folder());
    ASSERT_TRUE(universe->save());
    // The path is copied now, since the universe can no longer be asked for it after the reset.
    const QString file = universe->filePath();
    const QByteArray saved = fileBytes(file);

    ImportController controller(*universe, service.baseUrl());
    controller.setSectorName(QStringLiteral("Spinward Marches"));
    controller.startImport();
    // The fourth request is the delayed metadata, so the universe disappears while the run waits
    // for its last reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests().size() == 4; }, 10000));
    universe.reset();
    ASSERT_TRUE(waitForRun(controller));
    // The run must notice the loss before merging and end with this text, although the controller
    // was given the universe by reference.
    EXPECT_EQ(controller.errorMessage(), ImportController::universeChangedText);
    EXPECT_EQ(controller.resultMessage(), std::nullopt);
    EXPECT_EQ(fileBytes(file), saved);
}

TEST(ImportRun, AControllerLetGoDuringARunEndsWithIt)
{
    FakeSectorService service;
    using Answer = FakeSectorService::Answer;
    service.answer(QStringLiteral("/api/sec"), Answer{{}, {}, {}, {}, 300ms});
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());

    // The QPointer turns null once the controller is deleted, which makes the deletion visible.
    // Nothing here deletes the controller by hand; deleteWhenIdle takes that over.
    QPointer<ImportController> idle = new ImportController(universe, service.baseUrl());
    idle->deleteWhenIdle();
    // The event loop has to run for the deletion, so the test waits for it instead of checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return idle.isNull(); }, 1000));

    QPointer<ImportController> controller = new ImportController(universe, service.baseUrl());
    controller->setSectorName(QStringLiteral("Spinward Marches"));
    controller->startImport();
    controller->deleteWhenIdle();
    // This wait runs the event loop for 50 ms, well under the 300 ms of the delayed table. A
    // deletion that did not wait for the run would happen in this time and fail the next check.
    QTest::qWait(50);
    ASSERT_FALSE(controller.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isNull(); }, 30000));
    // The universe is still the one the run was for, so it has the sector.
    EXPECT_EQ(universe.data().size(), 439u);
}

} // namespace
