#include "systems/system_list_model.h"

#include "support/scripted_random_source.h"
#include "support/temp_home.h"
#include "system_list_fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>

using namespace kelvara;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;
using kelvara::test::systemNames;

namespace {

std::vector<HexData> readBack(const ZozuvuzezUniverse& universe)
{
    QFile file(universe.fileURL());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto read = ZozuvuzezUniverse::read(file.readAll(), universe.folder());
    return read.universe ? read.universe->data() : std::vector<HexData>{};
}

} // namespace

TEST(SystemListModel, SearchOrderAndSubsectorChangeTheRows)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    universe.setData({
        listHex(at(0, 0, 9, 1), "Beta", {listWorld("Zulu", true)}),
        listHex(at(0, 0, 1, 11), "alpha", {listWorld("Yankee", true)}),
        listHex(at(-1, 0, 1, 1), "", {listWorld("Xray", true)}),
        listHex(at(0, 0, 2, 2), "Alpine"),
    });
    SystemListModel model(universe);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy refreshed(&model, &SystemListModel::rowsRefreshed);

    EXPECT_EQ(model.sortOrder(), SystemSort::coordinates);
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"", "Alpine", "Beta", "alpha"}));
    EXPECT_EQ(model.data(model.index(1)).toString(), "00-0202 Alpine");
    EXPECT_EQ(model.data(model.index(0)).toString(), "A0-0101 Unnamed System");

    model.setSortOrder(SystemSort::name);
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"alpha", "Alpine", "Beta", ""}));
    model.setSortOrder(SystemSort::mainWorld);
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"", "alpha", "Beta", "Alpine"}));

    model.setSearchText("  AL ");
    EXPECT_EQ(model.searchText(), "  AL ");
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"alpha", "Alpine"}));
    model.setSubsectorFilter(SubsectorKey{0, 0, "A"});
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"Alpine"}));
    EXPECT_EQ(model.row(universe.data()[3].id), 0);
    EXPECT_EQ(model.row(universe.data()[0].id), -1);
    model.setSearchText(QString());
    model.setSubsectorFilter(std::nullopt);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_GE(refreshed.count(), 6);

    const std::vector<SubsectorKey> keys{{-1, 0, "A"}, {0, 0, "A"}, {0, 0, "B"}, {0, 0, "E"}};
    EXPECT_EQ(model.subsectorKeys(), keys);

    // Records added elsewhere show at once, in their place.
    universe.append(listHex(at(0, 0, 1, 1), "Added"));
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"", "alpha", "Beta", "Added", "Alpine"}));
    EXPECT_EQ(model.subsectorKeys().size(), 4u);
}

TEST(SystemListModel, RandomPickDrawsFromEveryRecordAndSetsTheSearch)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemListModel model(universe);
    ScriptedRandomSource none;
    // Nothing to draw from: no draw at all.
    model.pickRandomSystem(none);
    EXPECT_TRUE(model.universeIsEmpty());

    universe.setData({listHex(at(0, 0, 1, 1), "One"), listHex(at(0, 0, 9, 1), "Two"), listHex(at(0, 0, 2, 2), "Three")});
    model.setSubsectorFilter(SubsectorKey{0, 0, "A"});
    QSignalSpy searched(&model, &SystemListModel::searchTextChanged);
    ScriptedRandomSource random{{3, 1}};
    model.pickRandomSystem(random);
    // The draw covers every record, also those the filter hides; the filter stays.
    EXPECT_EQ(model.searchText(), "Two");
    ASSERT_EQ(searched.count(), 1);
    EXPECT_EQ(searched[0][0].toString(), "Two");
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.subsectorFilter(), (SubsectorKey{0, 0, "A"}));

    universe.setData({listHex(at(0, 0, 1, 1), "")});
    model.setSubsectorFilter(std::nullopt);
    ScriptedRandomSource one{{1, 0}};
    model.pickRandomSystem(one);
    EXPECT_EQ(model.searchText(), "");
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(SystemListModel, DeleteRemovesEveryRecordWithTheIdentifierAndSaves)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    HexData doomed = listHex(at(0, 0, 9, 1), "Doomed");
    HexData twin = listHex(at(0, 0, 9, 2), "Twin");
    twin.id = doomed.id;
    const HexData kept = listHex(at(0, 0, 1, 1), "Kept");
    universe.setData({doomed, kept, twin});
    ASSERT_TRUE(universe.save());
    SystemListModel model(universe);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSubsectorFilter(SubsectorKey{0, 0, "B"});
    ASSERT_EQ(model.rowCount(), 2);

    model.deleteSystem(doomed.id);
    EXPECT_EQ(universe.data(), std::vector<HexData>{kept});
    EXPECT_EQ(readBack(universe), std::vector<HexData>{kept});
    // The chosen subsector stays chosen though nothing is left in it, and the menu no longer has it.
    EXPECT_EQ(model.subsectorFilter(), (SubsectorKey{0, 0, "B"}));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.subsectorKeys(), (std::vector<SubsectorKey>{{0, 0, "A"}}));
    EXPECT_FALSE(model.universeIsEmpty());

    model.deleteSystem(kept.id);
    EXPECT_TRUE(model.universeIsEmpty());
    EXPECT_TRUE(readBack(universe).empty());
}
