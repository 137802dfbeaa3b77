/*
 * Checks what each write operation does to the rows of a collection, what it returns and which
 * change it announces. The first test runs a table of cases, each on a fresh universe with the
 * nebulae A1, B, A2 and C, and compares the rows left and the single signal, if any. The second
 * makes sure that appending to one collection does not set off the signal of another. The last
 * runs a chain of writes on one universe and, after each step, compares the hex lookup with a
 * plain search through the rows.
 */
#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace kelvara;

namespace {

const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

const QUuid kA = QUuid::fromString(QStringLiteral("{0000000a-0000-0000-0000-000000000000}"));
const QUuid kB = QUuid::fromString(QStringLiteral("{0000000b-0000-0000-0000-000000000000}"));
const QUuid kC = QUuid::fromString(QStringLiteral("{0000000c-0000-0000-0000-000000000000}"));

Nebula nebula(const QUuid& id, const QString& name)
{
    Nebula made;
    made.id = id;
    made.name = name;
    return made;
}

// Rows are compared by name because identifiers cannot tell A1 from A2.
QStringList names(const std::vector<Nebula>& nebulae)
{
    QStringList found;
    for (const Nebula& each : nebulae)
        found << each.name;
    return found;
}

// The first two coordinates stay zero, so a hex is placed by column and row alone. The fresh
// identifier lets two hexes share a place and still be separate records for upsert() and remove().
HexData hexAt(const QString& name, qint64 column, qint64 row)
{
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = GalacticCoordinates{0, 0, column, row};
    hex.starSystem.name = name;
    return hex;
}

using Kind = CollectionChange::Kind;

} // namespace

TEST(UniverseWrites, EachOperationChangesTheRowsItNamesAndSaysSo)
{
    struct Case {
        const char* what;
        std::function<bool(ZozuvuzezUniverse&)> write; // the operation's result, true when it has none
        QStringList after;
        // A change names rows of one kind. A write that both replaces or removes and also adds
        // cannot be told that way, so the table expects a reset for it.
        std::optional<CollectionChange> change; // none: no signal
        // False does not mean that nothing happened: upsert() returns true when it replaced a
        // record and false when it appended one, while replaceAt() returns false when the row does
        // not exist.
        bool result = true;
    };
    // The first and the third nebula share an identifier.
    const std::vector<Case> cases{
        {"upsert of a new identifier appends",
         [](auto& u) { return u.upsert(nebula(QUuid::createUuid(), "New")); },
         {"A1", "B", "A2", "C", "New"}, CollectionChange::inserted(4, 1), false},
        {"upsert replaces the record with the identifier in place",
         [](auto& u) { return u.upsert(nebula(kB, "B'")); },
         {"A1", "B'", "A2", "C"}, CollectionChange::replaced(1)},
        {"upsert replaces only the first of two with the identifier",
         [](auto& u) { return u.upsert(nebula(kA, "A'")); },
         {"A'", "B", "A2", "C"}, CollectionChange::replaced(0)},
        {"replaceAt replaces whatever the identifier",
         [](auto& u) { return u.replaceAt(3, nebula(QUuid::createUuid(), "D")); },
         {"A1", "B", "A2", "D"}, CollectionChange::replaced(3)},
        {"replaceAt past the end changes nothing",
         [](auto& u) { return u.replaceAt(4, nebula(kC, "D")); },
         {"A1", "B", "A2", "C"}, std::nullopt, false},
        {"append adds even a known identifier",
         [](auto& u) { u.append(nebula(kC, "C2")); return true; },
         {"A1", "B", "A2", "C", "C2"}, CollectionChange::inserted(4, 1)},
        {"appendAll adds in order",
         [](auto& u) { u.appendAll(std::vector{nebula(kA, "X"), nebula(kB, "Y")}); return true; },
         {"A1", "B", "A2", "C", "X", "Y"}, CollectionChange{Kind::inserted, {4, 5}}},
        {"appendAll of nothing says nothing",
         [](auto& u) { u.appendAll(std::vector<Nebula>{}); return true; },
         {"A1", "B", "A2", "C"}, std::nullopt},
        {"remove takes every record with the identifier",
         [](auto& u) { u.template remove<Nebula>(kA); return true; },
         {"B", "C"}, CollectionChange::removed({0, 2})},
        {"remove of an unknown identifier says nothing",
         [](auto& u) { u.template remove<Nebula>(QUuid::createUuid()); return true; },
         {"A1", "B", "A2", "C"}, std::nullopt},
        {"removeAt sorts, drops repeats and positions outside",
         [](auto& u) { u.template removeAt<Nebula>({3, 1, 1, 7, -1}); return true; },
         {"A1", "A2"}, CollectionChange::removed({1, 3})},
        {"removeAt of no valid position says nothing",
         [](auto& u) { u.template removeAt<Nebula>({4, -2}); return true; },
         {"A1", "B", "A2", "C"}, std::nullopt},
        {"replaceAndAppend of replacements only names their rows, the last for a position written",
         [](auto& u) {
             // Row 0 is given twice and the later value, A1', stays. Row 9 is outside the four
             // rows and is dropped along with its record, not appended. The change lists {0, 2} in
             // ascending order although row 2 was given first.
             u.replaceAndAppend(std::vector<std::pair<size_t, Nebula>>{
                                    {2, nebula(kA, "A2'")}, {0, nebula(kA, "no")}, {0, nebula(kA, "A1'")}, {9, nebula(kC, "Z")}},
                                {});
             return true;
         },
         {"A1'", "B", "A2'", "C"}, CollectionChange{Kind::replaced, {0, 2}}},
        {"replaceAndAppend of additions only names the rows inserted",
         [](auto& u) { u.replaceAndAppend({}, std::vector{nebula(kA, "X"), nebula(kB, "Y")}); return true; },
         {"A1", "B", "A2", "C", "X", "Y"}, CollectionChange{Kind::inserted, {4, 5}}},
        {"replaceAndAppend of both resets",
         [](auto& u) { u.replaceAndAppend(std::vector<std::pair<size_t, Nebula>>{{1, nebula(kB, "B'")}}, std::vector{nebula(kC, "X")}); return true; },
         {"A1", "B'", "A2", "C", "X"}, CollectionChange::reset()},
        {"replaceAndAppend of positions outside only says nothing",
         [](auto& u) { u.replaceAndAppend(std::vector<std::pair<size_t, Nebula>>{{4, nebula(kB, "B'")}}, {}); return true; },
         {"A1", "B", "A2", "C"}, std::nullopt},
        {"removeAndAppend of removals only is removeAt",
         [](auto& u) { u.template removeAndAppend<Nebula>({3, 1, 7}, {}); return true; },
         {"A1", "A2"}, CollectionChange::removed({1, 3})},
        {"removeAndAppend of additions only names the rows inserted",
         [](auto& u) { u.template removeAndAppend<Nebula>({-1}, std::vector{nebula(kA, "X")}); return true; },
         {"A1", "B", "A2", "C", "X"}, CollectionChange::inserted(4, 1)},
        {"removeAndAppend of both removes first, then appends, and resets",
         [](auto& u) { u.template removeAndAppend<Nebula>({0, 2}, std::vector{nebula(kA, "X")}); return true; },
         {"B", "C", "X"}, CollectionChange::reset()},
        {"the whole-collection setter resets",
         [](auto& u) { u.setNebulae({nebula(kC, "Only")}); return true; },
         {"Only"}, CollectionChange::reset()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new universe for each case, so the row numbers in the table always refer to the same
        // four nebulae.
        ZozuvuzezUniverse universe(kNowhere);
        universe.setNebulae({nebula(kA, "A1"), nebula(kB, "B"), nebula(kA, "A2"), nebula(kC, "C")});
        // The spies are attached after the rows are set, since setNebulae() sends a reset of its
        // own that would be counted with the signal under test.
        QSignalSpy changes(&universe, &ZozuvuzezUniverse::nebulaeChanged);
        // Stands in for the other collections: a write to the nebulae must leave it silent.
        QSignalSpy others(&universe, &ZozuvuzezUniverse::regionsChanged);
        EXPECT_EQ(c.write(universe), c.result);
        EXPECT_EQ(names(universe.nebulae()), c.after);
        // Has to be an assertion that stops the test, because the next step takes the first
        // recorded signal and there may be none.
        ASSERT_EQ(changes.size(), c.change ? 1 : 0);
        if (c.change) {
            // The first front() is the first emission, the second its first argument. Rows in a
            // removal are numbered as they were before it: removing kA takes rows 0 and 2 and
            // reports {0, 2}, not the places they have once the other is gone.
            EXPECT_EQ(changes.front().front().value<CollectionChange>(), *c.change);
        }
        EXPECT_EQ(others.size(), 0);
    }
}

TEST(UniverseWrites, EveryCollectionHasItsOwnSignal)
{
    ZozuvuzezUniverse universe(kNowhere);
    QSignalSpy data(&universe, &ZozuvuzezUniverse::dataChanged);
    QSignalSpy factions(&universe, &ZozuvuzezUniverse::factionsChanged);
    QSignalSpy lists(&universe, &ZozuvuzezUniverse::factionListsChanged);
    QSignalSpy rutters(&universe, &ZozuvuzezUniverse::ruttersChanged);
    QSignalSpy regions(&universe, &ZozuvuzezUniverse::regionsChanged);
    QSignalSpy labels(&universe, &ZozuvuzezUniverse::starmapLabelsChanged);
    // One default record for each collection. append() must take it although its identifier was
    // not set.
    universe.append(HexData{});
    universe.append(Faction{});
    universe.append(FactionList{});
    universe.append(Rutter{});
    universe.append(Region{});
    universe.append(StarmapLabel{});
    // Checked after all six appends, so a signal that also fired for another collection would
    // count more than one, and one that was not sent would count zero.
    for (const QSignalSpy* spy : {&data, &factions, &lists, &rutters, &regions, &labels})
        EXPECT_EQ(spy->size(), 1);
    EXPECT_EQ(universe.data().size(), 1u);
    EXPECT_EQ(universe.starmapLabels().size(), 1u);
}

TEST(UniverseWrites, TheHexLookupFollowsEveryWriteByRow)
{
    // Each step against a lookup by linear scan of the records: the first hex at the coordinates.
    ZozuvuzezUniverse universe(kNowhere);
    // Rows 0 and 2 share the place 1,1, so the lookup starts out with a hidden second hex that
    // later steps uncover.
    universe.setData({hexAt("a", 1, 1), hexAt("b", 2, 2), hexAt("a2", 1, 1), hexAt("c", 3, 3)});
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"the first hex at 0101 moves away", [&] {
             // The copy keeps its identifier, so upsert() replaces row 0 instead of appending. At
             // 1,1 the lookup must now find "a2" in row 2, and at 4,4 the moved hex.
             HexData moved = universe.data()[0];
             moved.coordinates = {0, 0, 4, 4};
             universe.upsert(moved);
         }},
        {"the later one moves back before it", [&] {
             // Row 0 comes back to 1,1 and must take the place over from "a2": the lower row wins,
             // not the one that was there longer.
             HexData moved = universe.data()[0];
             moved.coordinates = {0, 0, 1, 1};
             universe.replaceAt(0, moved);
         }},
        {"a hex appended at known coordinates comes second", [&] { universe.append(hexAt("b2", 2, 2)); }},
        {"the first of two is removed", [&] { universe.removeAt<HexData>({1}); }},
        {"removing rows before others shifts them", [&] { universe.removeAt<HexData>({0, 1}); }},
        {"several appended at once", [&] { universe.appendAll(std::vector{hexAt("d", 5, 5), hexAt("d2", 5, 5)}); }},
        {"removed by identifier", [&] { universe.remove<HexData>(universe.data().back().id); }},
        {"replaced in place and appended, as an import does", [&] {
             // The rows are now "c", "b2" and "d". Row 0 moves to 2,2, where "b2" already is in
             // row 1, and wins as the lower row. In the same call "f" and "f2" become rows 3 and
             // 4.
             HexData moved = universe.data()[0];
             moved.coordinates = {0, 0, 2, 2};
             universe.replaceAndAppend(std::vector<std::pair<size_t, HexData>>{{0, moved}},
                                       std::vector{hexAt("f", 6, 6), hexAt("f2", 1, 1)});
         }},
        {"removed and appended", [&] {
             // With row 0 gone, "b2" is first at 2,2 again. The appended "g" has the same
             // coordinates but a higher row, so it must not replace it.
             universe.removeAndAppend<HexData>({0}, std::vector{hexAt("g", 2, 2), hexAt("g2", 4, 4)});
         }},
        {"set anew", [&] { universe.setData({hexAt("e", 6, 6)}); }},
    };
    // The steps share one universe and each one starts from the rows the last one left, so they
    // cannot be reordered or run alone without new row numbers.
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        // All hexes of this test lie on the places 1,1 to 6,6. Checking all six after each step
        // also catches entries left behind at a place that has become empty.
        for (qint64 n = 1; n <= 6; ++n) {
            const GalacticCoordinates c{0, 0, n, n};
            const auto first = std::ranges::find(universe.data(), c, &HexData::coordinates);
            // Pointers are compared, so hexData() has to return the address of the row inside
            // data(). A copy with equal content would fail.
            const HexData* expected = first == universe.data().end() ? nullptr : &*first;
            EXPECT_EQ(universe.hexData(c), expected) << n;
        }
    }
}
