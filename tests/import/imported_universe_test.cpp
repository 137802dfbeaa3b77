// The universe made like imported data that the real-sized tests and the benchmarks use.
#include "support/imported_universe.h"

#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include <unordered_set>

using namespace kelvara;

namespace {

struct Made {
    QTemporaryDir dir;
    ZozuvuzezUniverse universe{UniverseFolder(dir.path())};
};

} // namespace

TEST(ImportedUniverse, HoldsExactlyTheAskedSystemsInCopiesOfTheRecordedSectors)
{
    Made one;
    test::fillWithImportedSectors(one.universe, 1'152);
    Made three;
    test::fillWithImportedSectors(three.universe, 3'000);

    // The recorded sectors come whole, with the factions of their allegiances.
    EXPECT_EQ(one.universe.data().size(), 1'152u);
    EXPECT_FALSE(one.universe.factions().empty());
    EXPECT_FALSE(one.universe.regions().empty());
    EXPECT_FALSE(one.universe.starmapLabels().empty());

    // Three copies started, the last one cut short; each copy brings all of its other records.
    EXPECT_EQ(three.universe.data().size(), 3'000u);
    EXPECT_EQ(three.universe.rutters().size(), 3 * one.universe.rutters().size());
    EXPECT_EQ(three.universe.regions().size(), 3 * one.universe.regions().size());
    EXPECT_EQ(three.universe.starmapLabels().size(), 3 * one.universe.starmapLabels().size());
    EXPECT_EQ(three.universe.factions().size(), one.universe.factions().size());

    std::unordered_set<GalacticCoordinates> hexes;
    QSet<QUuid> ids;
    for (const HexData& hex : three.universe.data()) {
        EXPECT_TRUE(hexes.insert(hex.coordinates).second) << hex.coordinates.description().toStdString();
        EXPECT_FALSE(ids.contains(hex.id));
        ids.insert(hex.id);
    }

    // The same count gives the same systems at the same hexes (only the factions' identifiers,
    // which the import makes afresh, differ).
    Made again;
    test::fillWithImportedSectors(again.universe, 3'000);
    ASSERT_EQ(again.universe.data().size(), three.universe.data().size());
    for (size_t i = 0; i < again.universe.data().size(); ++i) {
        EXPECT_EQ(again.universe.data()[i].id, three.universe.data()[i].id);
        EXPECT_EQ(again.universe.data()[i].coordinates, three.universe.data()[i].coordinates);
        EXPECT_EQ(again.universe.data()[i].starSystem.name, three.universe.data()[i].starSystem.name);
    }
}
