/*
 * Checks SystemListModel as a view on a ZozuvuzezUniverse: the tests change the universe or the
 * model's sort order, search text and subsector, then read the rows, the signals and, for
 * deletions, the saved file. Rows are places in the filtered and sorted list, while universe
 * positions follow the order of the records, and the tests convert between them by identifier or
 * dataIndex. Qt's model tester runs beside the model in several tests and aborts on a broken model
 * contract. Single edits must end in the same rows as a model built afresh on the changed
 * universe.
 */
#include "systems/system_list_model.h"

#include "support/scripted_random_source.h"
#include "support/temp_home.h"
#include "system_list_fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>

#include <functional>
#include <set>

using namespace kelvara;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;
using kelvara::test::systemNames;

namespace {

// Reads the saved file rather than the universe's memory. A file that cannot be opened and one
// that does not parse both come back as an empty list.
std::vector<HexData> readBack(const ZozuvuzezUniverse& universe)
{
    QFile file(universe.filePath());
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
    // Sector X -1 comes first. In sector 0, 0 column 2, row 2 is in subsector A, column 9, row 1
    // in B and column 1, row 11 in E.
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"", "Alpine", "Beta", "alpha"}));
    EXPECT_EQ(model.data(model.index(1)).toString(), "00-0202 Alpine");
    EXPECT_EQ(model.data(model.index(0)).toString(), "A0-0101 Unnamed System");

    model.setSortOrder(SystemSort::name);
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"alpha", "Alpine", "Beta", ""}));
    model.setSortOrder(SystemSort::mainWorld);
    // Sorted by the main worlds Xray, Yankee and Zulu; Alpine has none and goes last.
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"", "alpha", "Beta", "Alpine"}));

    // The search ignores case and outer blanks, yet the text is kept as typed.
    model.setSearchText("  AL ");
    EXPECT_EQ(model.searchText(), "  AL ");
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"alpha", "Alpine"}));
    model.setSubsectorFilter(SubsectorKey{0, 0, "A"});
    EXPECT_EQ(systemNames(model.filteredHexes()), (QStringList{"Alpine"}));
    // An identifier is turned into a place among the shown rows, or -1 when the filters hide the
    // record.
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
    // The order is still by main world. Neither Added nor Alpine has one, so their coordinates
    // decide: column 1 before column 2.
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
    // The scripted draw is among three, with 1 as its result. Position 1 is Two in the universe's
    // order, whereas coordinate order would have Three there.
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
    // An unnamed record sets an empty search, which replaces Two and lets the record show.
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

    // The record is in subsector A and hidden by the filter, so deletion goes by identifier and
    // does not need a shown row.
    model.deleteSystem(kept.id);
    EXPECT_TRUE(model.universeIsEmpty());
    EXPECT_TRUE(readBack(universe).empty());
}

namespace {

// The identifiers come in row order, so comparing two lists covers which records are shown and in
// what order.
QList<QUuid> shownIds(const SystemListModel& model)
{
    QList<QUuid> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), SystemListModel::IdRole).toUuid();
    return ids;
}

// Sixty hexes over four subsectors, with names that repeat, in no order.
std::vector<HexData> mixedHexes()
{
    std::vector<HexData> hexes;
    const QStringList names{"Regina", "Efate", "", "alpha", "Alpha", "Zeta", "Mora", "efate"};
    // The multipliers scatter the hexes: i = 9 gives column 1 + 63 % 16 = 16 and row 1 + 117 % 20
    // = 18 in sector X 1. The pair of column and row repeats only after 80 steps, so the sixty
    // hexes have different coordinates.
    for (int i = 0; i < 60; ++i) {
        const qint64 column = 1 + (i * 7) % 16;
        const qint64 row = 1 + (i * 13) % 20;
        hexes.push_back(listHex(at(i % 2, 0, column, row), names[i % names.size()],
                                {listWorld(names[(i + 3) % names.size()], true)}));
    }
    return hexes;
}

} // namespace

// Runs each edit under each view on a new universe. The edited model must reach its state through
// row insertions, removals and data changes, without a reset, and must then match a model built
// from nothing.
TEST(SystemListModel, SingleEditsMoveRowsWithoutResetsAndEndAsABuiltList)
{
    using Edit = std::function<void(ZozuvuzezUniverse&)>;
    const auto renamed = [](int position, const QString& name) -> Edit {
        // Captures by copy, because the edit runs long after the factory's arguments are gone. The
        // position is that of the record in the universe, not a row.
        return [=](ZozuvuzezUniverse& u) {
            HexData hex = u.data()[size_t(position)];
            hex.starSystem.name = name;
            u.upsert(hex);
        };
    };
    const auto moved = [](int position, const GalacticCoordinates& to) -> Edit {
        return [=](ZozuvuzezUniverse& u) {
            HexData hex = u.data()[size_t(position)];
            hex.coordinates = to;
            u.replaceAt(size_t(position), hex);
        };
    };
    // The flags allow signals and do not demand them: a view whose filter hides the record may
    // stay silent, so they are tested only when false.
    struct Case {
        const char* what;
        Edit edit;
        // The row signals the list may send: inserted, removed, data changed.
        bool inserts, removes;
    };
    const std::vector<Case> cases{
        {"a name changes", renamed(5, "Aaron"), true, true},
        {"a name changes to the same", renamed(5, "Zeta"), false, false},
        {"a hex moves to a subsector of its own", moved(7, at(3, 3, 1, 1)), true, true},
        {"a hex is added", [](auto& u) { u.append(listHex(at(1, 0, 3, 3), "Mora")); }, true, false},
        {"two hexes are removed", [](auto& u) { u.template removeAt<HexData>({0, 31}); }, false, true},
        {"a hex is removed by identifier", [](auto& u) { u.template remove<HexData>(u.data()[12].id); }, false,
         true},
        {"an import appends two hexes",
         [](auto& u) {
             u.template replaceAndAppend<HexData>({}, {listHex(at(1, 0, 3, 3), "Mora"), listHex(at(0, 0, 9, 9), "Abel")});
         },
         true, false},
        {"an import overwrites two hexes",
         [](auto& u) {
             // In the name order the unnamed record 2 goes to the top as Aaron, and record 9,
             // Efate, goes to the end of the named systems as Zz, so two rows move in opposite
             // directions in one change.
             HexData first = u.data()[2];
             first.starSystem.name = QStringLiteral("Aaron");
             HexData second = u.data()[9];
             second.starSystem.name = QStringLiteral("Zz");
             u.template replaceAndAppend<HexData>({{2, first}, {9, second}}, {});
         },
         true, true},
    };
    struct View {
        SystemSort sort;
        QString search;
        std::optional<SubsectorKey> subsector;
    };
    const std::vector<View> views{{SystemSort::coordinates, {}, {}},
                                  {SystemSort::name, {}, {}},
                                  {SystemSort::mainWorld, QStringLiteral("ef"), {}},
                                  {SystemSort::name, {}, SubsectorKey{1, 0, "A"}}};
    for (const Case& c : cases) {
        for (const View& v : views) {
            SCOPED_TRACE(std::string(c.what) + " / " + rawValue(v.sort).toStdString() + " / "
                         + v.search.toStdString());
            ZozuvuzezUniverse universe(kelvara::UniverseFolder(QStringLiteral("/nonexistent-documents")));
            universe.setData(mixedHexes());
            SystemListModel model(universe);
            model.setSortOrder(v.sort);
            model.setSearchText(v.search);
            model.setSubsectorFilter(v.subsector);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            // The spies come after the sort, search and subsector settings, so that they count
            // signals of the edit alone.
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
            QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

            c.edit(universe);

            // A reset would invalidate persistent indexes, and with them a view's selection.
            EXPECT_EQ(resets.size(), 0);
            if (!c.inserts) {
                EXPECT_EQ(inserted.size(), 0);
            }
            if (!c.removes) {
                EXPECT_EQ(removed.size(), 0);
            }
            // No more than a removal and an insertion for each changed record.
            EXPECT_LE(inserted.size() + removed.size(), 4);

            // Built on the edited universe with the same settings, this model has no history of
            // edits and serves as the expected result.
            SystemListModel built(universe);
            built.setSortOrder(v.sort);
            built.setSearchText(v.search);
            built.setSubsectorFilter(v.subsector);
            EXPECT_EQ(shownIds(model), shownIds(built));
            EXPECT_EQ(model.subsectorKeys(), built.subsectorKeys());
            for (int row = 0; row < model.rowCount(); ++row)
                EXPECT_EQ(model.data(model.index(row)), built.data(built.index(row))) << row;
        }
    }
}

TEST(SystemListModel, RuttersAndFactionsChangeTheDataOfTheRowsThatShowThem)
{
    ZozuvuzezUniverse universe(kelvara::UniverseFolder(QStringLiteral("/nonexistent-documents")));
    std::vector<HexData> hexes = mixedHexes();
    Faction owner;
    owner.id = QUuid::createUuid();
    // The owner is the second faction of the main world, after one the universe does not hold, and
    // is not in the universe itself yet.
    hexes[6].starSystem.stars[0].worlds[0].factionIDs = {QUuid::createUuid(), owner.id};
    universe.setData(hexes);
    SystemListModel model(universe);
    model.setSortOrder(SystemSort::name);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy records(&model, &SystemListModel::recordsChanged);
    // The hexes of the rows whose data changed, in any order.
    const auto changedHexes = [&] {
        // A signal names a first and a last row, both included; dataIndex turns each row into the
        // record's position in the universe. Clearing the spy at the end makes the next call
        // report later signals only.
        std::set<int> positions;
        for (const QList<QVariant>& signal : changed) {
            const int first = signal[0].toModelIndex().row();
            const int last = signal[1].toModelIndex().row();
            for (int row = first; row <= last; ++row)
                positions.insert(model.dataIndex(row));
        }
        changed.clear();
        return positions;
    };

    Rutter rutter;
    rutter.id = QUuid::createUuid();
    // A rutter is tied to its end hexes by coordinates, which are different for all records here.
    rutter.start = universe.data()[3].coordinates;
    rutter.end = universe.data()[4].coordinates;
    universe.append(rutter);
    EXPECT_TRUE(model.hasRutters(model.row(universe.data()[3].id)));
    EXPECT_EQ(changedHexes(), (std::set<int>{3, 4}));
    // The old end and the new one.
    rutter.end = universe.data()[9].coordinates;
    universe.upsert(rutter);
    EXPECT_FALSE(model.hasRutters(model.row(universe.data()[4].id)));
    // Record 4 is the end given up and must lose its mark, so the change covers three rows.
    EXPECT_EQ(changedHexes(), (std::set<int>{3, 4, 9}));
    universe.remove<Rutter>(rutter.id);
    EXPECT_EQ(changedHexes(), (std::set<int>{3, 9}));
    // A rutter shows in its owner's colour.
    Faction carrier;
    carrier.id = QUuid::createUuid();
    rutter.factionID = carrier.id;
    universe.append(rutter);
    // Adding the rutter itself touched records 3 and 9; dropping those signals leaves the
    // faction's own effect to check.
    changed.clear();
    carrier.color = FactionColor::red;
    universe.append(carrier);
    EXPECT_EQ(changedHexes(), (std::set<int>{3, 9}));
    universe.remove<Rutter>(rutter.id);
    changed.clear();

    // A faction that no main world names changes no row.
    universe.append(Faction{});
    EXPECT_EQ(changedHexes(), std::set<int>{});
    universe.append(owner);
    EXPECT_EQ(changedHexes(), std::set<int>{6});
    owner.shortName = QStringLiteral("OWN");
    universe.upsert(owner);
    EXPECT_EQ(changedHexes(), std::set<int>{6});
    universe.remove<Faction>(owner.id);
    EXPECT_EQ(changedHexes(), std::set<int>{6});

    EXPECT_EQ(resets.size(), 0);
    // The hex records themselves did not change.
    EXPECT_EQ(records.size(), 0);
    // A new universe's worth of records resets once.
    universe.setData(mixedHexes());
    EXPECT_EQ(resets.size(), 1);
}
