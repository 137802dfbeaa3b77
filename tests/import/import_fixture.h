// The recorded replies of one fixture sector turned into what an import merges, without a network.
#pragma once

#include "import/border_tracing.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"
#include "import/tab_delimited.h"

#include "support/fake_sector_service.h"

#include <gtest/gtest.h>

namespace kelvara::test {

// The slug is the folder that holds the sector's sec.tab and metadata.json. The two numbers are
// passed to every conversion that places hexes.
struct FixtureSector {
    const char* slug;
    qint64 sectorX;
    qint64 sectorY;
};

// The universe's sector numbers: the service's X and its Y negated.
inline constexpr FixtureSector spinwardMarches{"spinward-marches", -4, 1};
inline constexpr FixtureSector deneb{"deneb", -3, 1};
inline constexpr FixtureSector trojanReach{"trojan-reach", -4, 0};

// The four lists have the types that planImport and applyImport take, so a plan can be handed on
// list by list.
struct FixtureImport {
    std::vector<travellermap::ImportedWorld> worlds;
    std::vector<travellermap::ImportedRoute> routes;
    std::vector<travellermap::ImportedRegion> regions;
    std::vector<StarmapLabel> labels;
};

inline travellermap::AllegianceNames fixtureAllegiances()
{
    return travellermap::readAllegiances(readFixture(QStringLiteral("allegiances.json")));
}

inline std::vector<travellermap::SectorRow> fixtureRows(const FixtureSector& sector)
{
    using namespace travellermap;
    // The order is fixed: bytes to text, then the JSON string unwrapped, then the tab-delimited
    // rows. A failed step is reported under the slug and goes on with an empty value, so the
    // caller gets no rows instead of a crash.
    const auto text = decodeUtf8(readFixture(QString::fromUtf8(sector.slug) + QStringLiteral("/sec.tab")));
    EXPECT_TRUE(text.has_value()) << sector.slug;
    auto rows = parseTabDelimited(unwrapJSONString(text.value_or(QString())));
    EXPECT_TRUE(rows.has_value()) << sector.slug;
    return rows.value_or(std::vector<SectorRow>());
}

inline FixtureImport fixturePlan(const FixtureSector& sector, const travellermap::AllegianceNames& allegiances,
                              RandomSource& random)
{
    using namespace travellermap;
    FixtureImport plan;
    // Rows that give no world are left out. All rows draw from the one random source, so their
    // order affects what is generated.
    for (const SectorRow& row : fixtureRows(sector))
        if (auto world = importedWorld(row, sector.sectorX, sector.sectorY, allegiances, random))
            plan.worlds.push_back(std::move(*world));
    const auto metadata =
        readSectorMetadata(readFixture(QString::fromUtf8(sector.slug) + QStringLiteral("/metadata.json")));
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the return below keeps the missing metadata from being read.
    EXPECT_TRUE(metadata.has_value()) << sector.slug;
    if (!metadata)
        return plan;
    plan.routes = routes(metadata->routes, sector.sectorX, sector.sectorY);
    plan.labels = labels(metadata->labels, sector.sectorX, sector.sectorY);
    // Subsector names become ordinary labels, placed after the sector's own.
    const auto subsectors = subsectorLabels(metadata->subsectors, sector.sectorX, sector.sectorY);
    plan.labels.insert(plan.labels.end(), subsectors.begin(), subsectors.end());
    plan.regions = regions(metadata->borders, sector.sectorX, sector.sectorY, allegiances);
    return plan;
}

} // namespace kelvara::test
