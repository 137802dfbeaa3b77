// Records move without throwing, so that a list of them that grows moves them instead of copying
// them.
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

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvara;

namespace {

template <typename... Records>
constexpr bool allMoveWithoutThrowing()
{
    return ((std::is_nothrow_move_constructible_v<Records> && std::is_nothrow_move_assignable_v<Records>) && ...);
}

// std::vector copies, instead of moving, records whose move may throw.
static_assert(allMoveWithoutThrowing<HexData, StarSystem, Star, WorldData, UWP, GasGiantProfile, Faction,
                                     FactionAsset, FactionNote, FactionList, Rutter, Nebula, Region, RegionAnchor,
                                     StarmapLabel, GalacticCoordinates, HexCorner, Stardate>());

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

} // namespace

TEST(RecordMoves, AGrowingListOfRegionsMovesThemAndTheirOutlines)
{
    std::vector<Region> regions;
    regions.reserve(2);
    regions.push_back(regionAround(1));
    regions.push_back(regionAround(5));
    const std::vector<QPointF> outline = regions[0].outlinePoints(1);
    const RegionAnchor* anchors = regions[0].anchors.data();

    // Moved, the region keeps its anchors' memory; copied, it would have new memory.
    regions.push_back(regionAround(9));
    EXPECT_EQ(regions[0].anchors.data(), anchors);
    EXPECT_EQ(regions[0].outlinePoints(1), outline);

    // Moved by assignment, a region draws its own outline, and the one moved from draws its new
    // value's.
    Region moved = regionAround(20);
    EXPECT_FALSE(moved.outlinePoints(1).empty());
    Region source = regions[0];
    moved = std::move(source);
    EXPECT_EQ(moved.outlinePoints(1), outline);
    source = regionAround(30);
    EXPECT_EQ(source.outlinePoints(1), regionAround(30).outlinePoints(1));
}
