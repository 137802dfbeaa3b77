// Border paths traced into regions, and the cells of regions recovered and traced again.
#include "import/border_tracing.h"
#include "import/hex_label.h"

#include "support/hostile_borders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

// The label of a hex of sector (0, 0), such as "0304".
QString label(const HexCube& cube)
{
    // Turns the slanted z axis into a straight row by adding half the column. Subtracting x & 1
    // first makes the number even, so the division is exact for negative columns too: x = 3, z = 3
    // gives 3 + (3 - 1) / 2 = row 4, and x = -3 adds -2.
    const auto hex = GalacticCoordinates::fromGlobal(cube.x, cube.z + (cube.x - (cube.x & 1)) / 2);
    return QStringLiteral("%1%2").arg(hex.column, 2, 10, QLatin1Char('0')).arg(hex.row, 2, 10, QLatin1Char('0'));
}

// The result is dereferenced unchecked, so the coordinates must be ones that HexLayout::cube can
// place. Columns and rows just outside the sector, such as 0 or 33, are passed too.
HexCube cubeOf(qint64 column, qint64 row, qint64 sectorX = 0, qint64 sectorY = 0)
{
    return *HexLayout::cube(GalacticCoordinates{sectorX, sectorY, column, row});
}

// The centre itself is left out, which is what makes the ring enclose a hole.
CellSet ring(const HexCube& centre)
{
    CellSet cells;
    for (const HexCube& step : HexLayout::directions)
        cells.insert(HexCube{centre.x + step.x, centre.z + step.z});
    return cells;
}

QString path(const CellSet& cells)
{
    QStringList labels;
    for (const HexCube& cell : cells)
        labels.append(label(cell));
    // Sorting frees the text from the iteration order of the set. It also means that the hexes of
    // a ring do not follow one another around it, so a test that passes such a path relies on the
    // set of hexes and not on their sequence.
    labels.sort();
    return labels.join(u' ');
}

MetaBorder border(const QString& path, const char* allegiance = "ImDd", const char* labelText = "",
                  const char* labelPosition = "")
{
    return MetaBorder{path, QString::fromUtf8(allegiance), QString::fromUtf8(labelText),
                      QString::fromUtf8(labelPosition), QStringLiteral("Blue")};
}

// The anchors name corners each one hex side from the next, around a closed loop.
void expectClosedOutline(const std::vector<RegionAnchor>& anchors)
{
    // A failed ASSERT leaves only this helper; the calling test goes on. Fewer than three anchors
    // could not enclose anything.
    ASSERT_GE(anchors.size(), 3u);
    for (size_t i = 0; i < anchors.size(); ++i) {
        const auto here = anchors[i].latticeCorner();
        // The modulo pairs the last anchor with the first, so a gap where the loop closes fails as
        // well.
        const auto next = anchors[(i + 1) % anchors.size()].latticeCorner();
        ASSERT_TRUE(here && next);
        const auto adjacent = here->adjacentCorners();
        EXPECT_NE(std::find(adjacent.begin(), adjacent.end(), *next), adjacent.end()) << "anchor " << i;
        EXPECT_GE(anchors[i].corner, 0);
        EXPECT_LE(anchors[i].corner, 5);
    }
}

// The region is closed by default; a test that wants an open outline clears the flag afterwards.
Region regionOf(const std::vector<RegionAnchor>& anchors)
{
    Region region;
    region.id = QUuid::createUuid();
    region.anchors = anchors;
    region.closed = true;
    return region;
}

TEST(ColumnAndRow, FourCharactersTwoIntegers)
{
    EXPECT_EQ(columnAndRow(u"0304"), (std::pair<qint64, qint64>{3, 4}));
    EXPECT_EQ(columnAndRow(u"0099"), (std::pair<qint64, qint64>{0, 99}));
    // Each half is an integer of its own and may carry a sign, so the four characters split into
    // -1 and +2. Whether such a place is allowed is decided later, by the frame of the sector.
    EXPECT_EQ(columnAndRow(u"-1+2"), (std::pair<qint64, qint64>{-1, 2}));
    // Refused for their length, for letters, for a space in either half, for a doubled sign and
    // for being empty.
    for (const char16_t* bad : {u"304", u"03045", u"AB04", u" 304", u"03 4", u"--01", u""})
        EXPECT_EQ(columnAndRow(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

TEST(Regions, PathsTooSmallGiveNone)
{
    // What counts is distinct, readable hexes, and three are needed. The third path names one hex
    // three times; the last has five pieces, of which only 0101 and 0102 can be read, so it holds
    // two.
    const std::vector<MetaBorder> borders{border(QStringLiteral("0930")), border(QStringLiteral("0101 0102")),
                                          border(QStringLiteral("0101 0101 0101")),
                                          border(QStringLiteral("0101 010 01021 AB03 0102"))};
    EXPECT_TRUE(regions(borders, 0, 0, {}).empty());
}

TEST(Regions, ThreeHexesInALine)
{
    // The doubled and the trailing space yield empty pieces, which must do no harm.
    const auto traced = regions({border(QStringLiteral("0101  0102 0103 "))}, 0, 0, {});
    ASSERT_EQ(traced.size(), 1u);
    // Three cells have 18 sides; each of the two shared sides takes away two, which leaves 14,
    // with one anchor for each side.
    EXPECT_EQ(traced[0].anchors.size(), 14u);
    expectClosedOutline(traced[0].anchors);
    EXPECT_EQ(traced[0].cells, (CellSet{cubeOf(1, 1), cubeOf(1, 2), cubeOf(1, 3)}));
}

TEST(Regions, ARingIsFilledIn)
{
    const HexCube centre = cubeOf(5, 5);
    // The pieces 12 and x0505x are no labels, so the centre has to come from the filling and not
    // from the path.
    const auto traced = regions({border(path(ring(centre)) + QStringLiteral(" 12 x0505x"))}, 0, 0, {});
    ASSERT_EQ(traced.size(), 1u);
    // Only the outer outline is traced: the seven filled cells have 42 sides, and their 12 shared
    // sides take away 24.
    EXPECT_EQ(traced[0].anchors.size(), 18u);
    expectClosedOutline(traced[0].anchors);
    CellSet all = ring(centre);
    all.insert(centre);
    EXPECT_EQ(traced[0].cells, all);
    // Traced anchors give their cells back.
    EXPECT_EQ(cells(regionOf(traced[0].anchors)), all);
}

TEST(Regions, TwoGroupsTraceTheLongerOutlineAndKeepBothInTheCells)
{
    // Outlines of a straight line of n hexes have 4 × n + 2 anchors: 14 for the small group and 22
    // for the large one, so the large one is traced. The cells keep all 3 + 5.
    const QString small = QStringLiteral("0101 0102 0103");
    const QString large = QStringLiteral("1001 1002 1003 1004 1005");
    const auto traced = regions({border(small + u' ' + large)}, 0, 0, {});
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].cells.size(), 8u);
    EXPECT_EQ(traced[0].anchors.size(), 22u);
    // The bound of 9 leaves room for a corner named by a hex beside column 10, while an anchor on
    // a hex of the small group, in column 1, fails.
    for (const RegionAnchor& anchor : traced[0].anchors)
        EXPECT_GE(anchor.hex.column, 9);
    // In the merge each group becomes a region of its own.
    EXPECT_EQ(mergedOutlines(traced[0].cells, {}).size(), 2u);
}

TEST(Regions, NamesAndLabelPositions)
{
    const QString line = QStringLiteral("0101 0102 0103");
    const AllegianceNames fetched{{QStringLiteral("ImDd"), QStringLiteral("Third Imperium, Domain of Deneb")}};
    // The name is chosen in steps: the border's own label, kept with its spaces, then the fetched
    // name of the allegiance, then the bare code, and Unknown Allegiance when there is no code
    // either. A label position that is not four characters long gives no coordinates, but the
    // region is still made.
    const struct {
        MetaBorder border;
        const char* name;
        std::optional<GalacticCoordinates> labelCoordinates;
    } cases[] = {
        {border(line, "", "", ""), "Unknown Allegiance", std::nullopt},
        {border(line, "ImDd", "", "0102"), "Third Imperium, Domain of Deneb", GalacticCoordinates{-3, 1, 1, 2}},
        {border(line, "ImDd", " Label ", "0010"), " Label ", GalacticCoordinates{-3, 1, 0, 10}},
        {border(line, "Xx", "", "010"), "Xx", std::nullopt},
        {border(line, "Xx", "", "01020"), "Xx", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto traced = regions({c.border}, -3, 1, fetched);
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0].name, QString::fromUtf8(c.name));
        EXPECT_EQ(traced[0].labelCoordinates, c.labelCoordinates) << c.name;
        EXPECT_EQ(traced[0].allegiance, c.border.allegiance);
        EXPECT_EQ(traced[0].colorHint, QStringLiteral("Blue"));
    }
}

TEST(Regions, PlaceholderAllegiancesAreNoAllegiance)
{
    const QString line = QStringLiteral("0101 0102 0103");
    for (const char* placeholder : {"--", "??"}) {
        // Two borders for each placeholder, one without and one with a label: dropping the
        // allegiance must make the first fall back to the unknown name and leave the label of the
        // second alone.
        const auto traced = regions({border(line, placeholder), border(line, placeholder, "Outlands")}, -3, 1, {});
        ASSERT_EQ(traced.size(), 2u) << placeholder;
        // A null and an empty QString compare equal, so either passes here.
        EXPECT_EQ(traced[0].allegiance, QString()) << placeholder;
        EXPECT_EQ(traced[0].name, QStringLiteral("Unknown Allegiance")) << placeholder;
        EXPECT_EQ(traced[1].allegiance, QString()) << placeholder;
        EXPECT_EQ(traced[1].name, QStringLiteral("Outlands")) << placeholder;
    }
    // Only the exact placeholders: a code that merely contains one is kept.
    EXPECT_EQ(regions({border(line, "-")}, -3, 1, {}).front().allegiance, QStringLiteral("-"));
    EXPECT_EQ(regions({border(line, "--X")}, -3, 1, {}).front().allegiance, QStringLiteral("--X"));
}

TEST(Regions, HexesOutsideTheGridLieInTheNeighbouringSectors)
{
    // Columns 32/33, rows 00/01: a border on the corner of four sectors.
    const auto traced = regions({border(QStringLiteral("3200 3300 3301 3201 3200 3200"))}, -3, 1, {});
    ASSERT_EQ(traced.size(), 1u);
    expectClosedOutline(traced[0].anchors);
    std::set<std::pair<qint64, qint64>> sectors;
    for (const RegionAnchor& anchor : traced[0].anchors) {
        // The path names column 33 and row 00, yet its anchors must lie on hexes within 1 to 32
        // and 1 to 40 of whichever sector holds them.
        sectors.insert({anchor.hex.sectorX, anchor.hex.sectorY});
        EXPECT_GE(anchor.hex.column, 1);
        EXPECT_LE(anchor.hex.column, 32);
        EXPECT_GE(anchor.hex.row, 1);
        EXPECT_LE(anchor.hex.row, 40);
    }
    // Column 33 of sector (-3, 1) is the first column of sector -2, and row 00 belongs to sector
    // row 2, since sector rows count against the hex rows. A corner is shared by three hexes and
    // any of them may name it, so either of two sectors will do.
    EXPECT_TRUE(sectors.contains({-2, 1}) || sectors.contains({-2, 2}));
    EXPECT_TRUE(sectors.contains({-3, 2}) || sectors.contains({-2, 2}));
}

TEST(Regions, PathHexesBeyondTheSectorsFrameAreSkipped)
{
    // The frame: the sector's hexes and the ring just beyond its edges, columns 00 to 33 and rows
    // 00 to 41, where borders shared with the neighbours run.
    const QString inside = QStringLiteral("0101 0102");
    // The paths that start with the two hexes inside need one more to become a region, so an extra
    // label that was wrongly accepted would show as a region. Empty cells in a case mean that no
    // region is expected.
    const struct {
        const char* what;
        QString path;
        CellSet cells;
    } cases[] = {
        {"the frame's corners", QStringLiteral("0000 0100 0001 3341 3340 3241"),
         CellSet{cubeOf(0, 0), cubeOf(1, 0), cubeOf(0, 1), cubeOf(33, 41), cubeOf(33, 40), cubeOf(32, 41)}},
        {"column 34", inside + QStringLiteral(" 3401"), {}},
        {"row 42", inside + QStringLiteral(" 0142"), {}},
        {"column -1", inside + QStringLiteral(" -101"), {}},
        {"row -1", inside + QStringLiteral(" 01-1"), {}},
        {"far beyond", inside + QStringLiteral(" 9999 -9-9 +999"), {}},
        {"a ring of 432 hexes around the sector and its neighbours", test::blockEdge(-9, -9, 99, 99), {}},
        // Only the ring's corner inside the frame is left, an open line that encloses nothing.
        {"a ring around the sector's first corner", test::blockEdge(-2, -2, 2, 2),
         CellSet{cubeOf(2, 0), cubeOf(2, 1), cubeOf(2, 2), cubeOf(1, 2), cubeOf(0, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at -1, so the 0 checked below proves that the count was written. It stays 0
        // because a hex beyond the frame is dropped from its path without counting its border as
        // skipped.
        qint64 skipped = -1;
        const auto traced = regions({border(c.path)}, 0, 0, {}, &skipped);
        EXPECT_EQ(skipped, 0);
        if (c.cells.isEmpty()) {
            EXPECT_TRUE(traced.empty());
            continue;
        }
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0].cells, c.cells);
    }
}

TEST(Regions, WhatOneSectorBringsIsBounded)
{
    // A path of `count` hex labels around the same three hexes, with pieces that are no labels.
    const auto path = [](qsizetype count, const QString& more = {}) {
        const QString hexes[] = {QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0103")};
        QStringList pieces{QStringLiteral("x"), QStringLiteral("01020")};
        // The labels go round the same three hexes, so a path of any length from three up gives
        // the same small region and only its length is tested. The two pieces in front are not
        // labels and must not count: a path of 2,000 has 2,002 pieces and is still accepted.
        for (qsizetype i = 0; i < count; ++i)
            pieces << hexes[i % 3];
        return pieces.join(u' ') + more;
    };
    // The hexes of column `column` from row 01 to row `rows`: an outline of 4 × rows + 2 anchors.
    const auto column = [](qint64 number, qint64 rows) {
        QStringList hexes;
        for (qint64 row = 1; row <= rows; ++row)
            hexes << test::hexLabel(number, row);
        return border(hexes.join(u' '));
    };
    // Columns 01 to `count` whole, 162 anchors each, then the first `rows` hexes of the next one.
    const auto columns = [&](qint64 count, qint64 rows) {
        std::vector<MetaBorder> borders;
        for (qint64 c = 1; c <= count; ++c)
            borders.push_back(column(c, 40));
        // The last, partial column sets the total exactly: 25 whole columns bring 25 × 162 = 4,050
        // anchors, 11 more hexes add 46 for 4,096, and 12 add 50 for 4,100. Each column is a
        // border of its own, so touching columns do not share an outline.
        borders.push_back(column(count + 1, rows));
        return borders;
    };
    const auto with = [](std::vector<MetaBorder> borders, const std::vector<MetaBorder>& more) {
        borders.insert(borders.end(), more.begin(), more.end());
        return borders;
    };
    // Every other column of the sector in one path: 16 pieces of 162 anchors, one traced.
    QStringList everyOther;
    // The even columns left out keep the 16 pieces apart, and 16 × 40 = 640 labels stay well below
    // the limit for a path.
    for (qint64 c = 1; c <= 31; c += 2)
        for (qint64 row = 1; row <= 40; ++row)
            everyOther << test::hexLabel(c, row);
    const MetaBorder pieces = border(everyOther.join(u' '));
    // The cases below are built around these numbers, so a changed limit fails here first.
    EXPECT_EQ(maxSectorBorders, 256);
    EXPECT_EQ(maxBorderPathHexes, 2000);
    EXPECT_EQ(maxSectorAnchors, 4096);
    qsizetype exactly = 0;
    // Every column is a single piece, so summing the traced outlines is enough here; the loop
    // further down has to count all pieces.
    for (const ImportedRegion& region : regions(columns(25, 11), -4, 1, {}))
        exactly += qsizetype(region.anchors.size());
    EXPECT_EQ(exactly, 4096);
    // The limits act differently. A path that is too long costs only its own border and the
    // following ones are still read, while the first border that would pass the anchor limit ends
    // the reading: after 4,050 anchors a column of 12 hexes is refused, and the 14 anchors of the
    // small border behind it are refused too, though 4,064 would fit.
    const struct {
        const char* what;
        std::vector<MetaBorder> borders;
        size_t regions;
        qint64 skipped;
    } cases[] = {
        {"256 borders", std::vector<MetaBorder>(256, border(path(3))), 256, 0},
        {"1,500 borders", std::vector<MetaBorder>(1500, border(path(3))), 256, 1244},
        {"paths of 2,000 and 2,001 hexes", {border(path(2000)), border(path(2001)), border(path(3))}, 2, 1},
        // Hexes beyond the frame are skipped, but they count.
        {"a path of 2,001 hexes, two beyond the frame", {border(path(1999, QStringLiteral(" 9999 -9-9")))}, 0, 1},
        // A border skipped for its path takes its place among the first 256.
        {"an over-long border among 257", [&] {
             // Two borders are lost for different reasons, the 257th to the limit on their number
             // and the sixth to its path, which leaves 255.
             std::vector<MetaBorder> borders(257, border(path(3)));
             borders[5] = border(path(2001));
             return borders;
         }(), 255, 2},
        // 25 × 162 + 46 anchors.
        {"4,096 anchors", columns(25, 11), 26, 0},
        {"4,100 anchors", columns(25, 12), 25, 1},
        {"4,096 anchors and one border more", with(columns(25, 11), {column(30, 3)}), 26, 1},
        // Past the bound the remaining borders are skipped, even one that would still fit.
        {"a border past the bound and a small one after it", with(columns(25, 12), {column(30, 3)}), 25, 2},
        // A border that gives no region brings nothing.
        {"4,096 anchors and borders too small among them",
         with({border(QStringLiteral("0101 0102")), border(QStringLiteral("0101 0102 9999 0102"))}, columns(25, 11)),
         26, 0},
        // The merge makes a region of every piece, so every piece counts, not only the traced one.
        {"two borders of 16 pieces, 2,592 anchors each", {pieces, pieces}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 skipped = -1;
        const auto traced = regions(c.borders, -4, 1, {}, &skipped);
        EXPECT_EQ(traced.size(), c.regions);
        EXPECT_EQ(skipped, c.skipped);
        qsizetype anchors = 0;
        // Counted through the merge, because the traced anchors of a region cover only one of its
        // pieces. For the border of 16 pieces this gives 2,592, where its anchors alone would give
        // 162; a second such border would reach 5,184.
        for (const ImportedRegion& region : traced)
            for (const auto& outline : mergedOutlines(region.cells, {}))
                anchors += qsizetype(outline.size());
        EXPECT_LE(anchors, maxSectorAnchors);
    }
}

TEST(Regions, LabelPositionsAreReadAsPathHexesAre)
{
    // Four characters, two integers, within the sector's frame (columns 00 to 33, rows 00 to 41).
    const struct {
        const char* labelPosition;
        std::optional<std::pair<qint64, qint64>> place;
    } cases[] = {
        {"0102", std::pair<qint64, qint64>{1, 2}},
        {"0000", std::pair<qint64, qint64>{0, 0}},
        {"3341", std::pair<qint64, qint64>{33, 41}},
        {"+1+1", std::pair<qint64, qint64>{1, 1}},
        {"+1-1", std::nullopt},
        {"-101", std::nullopt},
        {"3401", std::nullopt},
        {"0042", std::nullopt},
        {"9999", std::nullopt},
        {"", std::nullopt},
        {"010", std::nullopt},
        {"01020", std::nullopt},
        {"01 2", std::nullopt},
        {"AB01", std::nullopt},
    };
    // The line lies away from each place in the cases, so a label that is accepted into the path
    // adds exactly one cell.
    const QString line = QStringLiteral("2020 2021 2022");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labelPosition);
        const auto traced = regions({border(line, "ImDd", "", c.labelPosition)}, -4, 1, {});
        ASSERT_EQ(traced.size(), 1u);
        std::optional<GalacticCoordinates> expected;
        // Built from the column and row as written, 33 and 41 included, in the sector of the
        // border.
        if (c.place)
            expected = GalacticCoordinates{-4, 1, c.place->first, c.place->second};
        EXPECT_EQ(traced[0].labelCoordinates, expected);
        // The same text as a hex of the path.
        const auto pathed = regions({border(line + u' ' + QString::fromUtf8(c.labelPosition))}, -4, 1, {});
        ASSERT_EQ(pathed.size(), 1u);
        // Four cells when the text names a place, otherwise the three of the line. The text 01 2
        // falls apart at its space into two pieces, neither of them a label.
        EXPECT_EQ(pathed[0].cells.size(), c.place ? 4 : 3);
        if (c.place) {
            // Cells are counted across sectors, so the sector of the border has to be given here.
            EXPECT_TRUE(pathed[0].cells.contains(cubeOf(c.place->first, c.place->second, -4, 1)));
        }
    }
}

TEST(FilledCells, OnlyWhatTheWallsCutOff)
{
    const HexCube centre{10, 3};
    CellSet walls = ring(centre);
    // One of the six walls is taken away, so the centre is open to the outside and must not be
    // filled.
    walls.remove(HexCube{centre.x + 1, centre.z});
    // An open ring encloses nothing.
    EXPECT_EQ(filledCells(walls), walls);
}

TEST(OutlineLoops, PiecesAndHoles)
{
    EXPECT_EQ(outlineLoops(CellSet{HexCube{0, 0}}).size(), 1u);
    EXPECT_EQ(outlineLoops(CellSet{HexCube{0, 0}}).front().size(), 6u);
    // A ring: its outer outline and the one around its hole.
    const auto loops = outlineLoops(ring(HexCube{0, 0}));
    ASSERT_EQ(loops.size(), 2u);
    // The order of the loops is not promised, so their sizes are sorted first. The ring has 18
    // corners outside and 6 around its hole.
    std::vector<size_t> sizes{loops[0].size(), loops[1].size()};
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{6, 18}));
    for (const auto& loop : loops)
        expectClosedOutline(loop);
    EXPECT_EQ(outlineLoops(CellSet{HexCube{0, 0}, HexCube{5, 5}}).size(), 2u);
    EXPECT_TRUE(outlineLoops(CellSet{}).empty());
    // Cells far apart, their box mostly empty: a ring and a lone cell a hundred sectors away.
    CellSet apart = ring(HexCube{0, 0});
    // A hundred sectors of 32 columns make 3,200; z = -1600 cancels the half column in the row, so
    // the lone cell stays in the row of the ring's centre.
    apart.insert(HexCube{3200, -1600});
    const auto far = outlineLoops(apart);
    std::vector<size_t> farSizes;
    for (const auto& loop : far) {
        farSizes.push_back(loop.size());
        expectClosedOutline(loop);
    }
    std::sort(farSizes.begin(), farSizes.end());
    // The hole of the ring, the lone cell and the outside of the ring.
    EXPECT_EQ(farSizes, (std::vector<size_t>{6, 6, 18}));
}

TEST(OutlineLoops, HexOutlinesKeepEveryCorner)
{
    // Two cells: ten sides, and an anchor at every corner between them, none left out where two
    // sides seem to run on.
    const auto loops = outlineLoops(CellSet{HexCube{0, 0}, HexCube{0, 1}});
    ASSERT_EQ(loops.size(), 1u);
    // Two cells have 12 sides, and the shared one takes away two.
    EXPECT_EQ(loops.front().size(), 10u);
    expectClosedOutline(loops.front());
    const auto merged = mergedOutlines(CellSet{HexCube{0, 0}, HexCube{0, 1}}, {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.front().size(), 10u);
    expectClosedOutline(merged.front());
}

// The list turned so that its least anchor comes first, so that two traces of one loop that begin
// at different corners compare equal.
std::vector<RegionAnchor> fromLeast(std::vector<RegionAnchor> loop)
{
    const auto order = [](const RegionAnchor& a, const RegionAnchor& b) {
        return std::tie(a.hex.sectorX, a.hex.sectorY, a.hex.column, a.hex.row, a.corner)
            < std::tie(b.hex.sectorX, b.hex.sectorY, b.hex.column, b.hex.row, b.corner);
    };
    // Rotation keeps the sequence, so loops that run in opposite directions still compare unequal.
    // A corner has to be named by the same hex in both loops as well.
    std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end(), order), loop.end());
    return loop;
}

TEST(MergedOutlines, TheSameAnchorsAsTheBordersTrace)
{
    // Whichever way a set of cells comes, from a border's path or from the merge, the same anchors
    // in the same direction come out of it.
    QStringList comb;
    // The comb has 16 whole columns as teeth, joined below by the 15 cells of row 40 between them:
    // 655 labels in one piece. Even with all six sides of each cell counted it stays at 3,930
    // anchors, under the limit for a sector.
    for (qint64 column = 1; column <= 31; column += 2)
        for (qint64 row = 1; row <= 40; ++row)
            comb << test::hexLabel(column, row);
    for (qint64 column = 2; column <= 30; column += 2)
        comb << test::hexLabel(column, 40);
    // A ring, a line, the comb, the edge of the sector's whole frame and a border over the corner
    // of four sectors.
    const QStringList paths{path(ring(cubeOf(5, 5))), QStringLiteral("0101 0102 0103"), comb.join(u' '),
                            test::blockEdge(0, 0, 33, 41), QStringLiteral("3200 3300 3301 3201")};
    for (const QString& borderPath : paths) {
        const auto traced = regions({border(borderPath)}, -4, 1, {});
        ASSERT_EQ(traced.size(), 1u);
        const auto merged = mergedOutlines(traced[0].cells, {});
        // The cells are already filled and joined, so one outline must come out, without another
        // around a hole.
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(fromLeast(merged.front()), fromLeast(traced[0].anchors));
    }
}

TEST(Cells, RegionsTooSmallHaveNone)
{
    Region two = regionOf({{GalacticCoordinates{0, 0, 1, 1}, 0}, {GalacticCoordinates{0, 0, 1, 1}, 1}});
    EXPECT_TRUE(cells(two).isEmpty());
    // Three anchors are enough in number, but the first two name the same corner and the third has
    // corner 6, beyond the usual 0 to 5. No cells may come of it.
    Region same = regionOf({{GalacticCoordinates{0, 0, 1, 1}, 0}, {GalacticCoordinates{0, 0, 1, 1}, 0},
                            {GalacticCoordinates{0, 0, 1, 1}, 6}});
    EXPECT_TRUE(cells(same).isEmpty());
}

TEST(Cells, RegionsSpanningThousandsOfSectorsAreNotWalked)
{
    // The box of such a region holds billions of cells; it is taken to enclose none.
    Region vast = regionOf({{GalacticCoordinates{0, 0, 1, 1}, 0},
                            {GalacticCoordinates{5000, 0, 1, 1}, 0},
                            {GalacticCoordinates{5000, -5000, 1, 1}, 0}});
    EXPECT_TRUE(cells(vast).isEmpty());
    // Here the three hexes are neighbours and the box is small; only the distance is extreme. A
    // sector number of max / 64 times 32 columns gives about 4.6 × 10^18, which still fits in 64
    // bits but is far past 2^53, up to which a double holds every integer.
    Region edge = regionOf({{GalacticCoordinates{std::numeric_limits<qint64>::max() / 64, 0, 1, 1}, 0},
                            {GalacticCoordinates{std::numeric_limits<qint64>::max() / 64, 0, 1, 2}, 0},
                            {GalacticCoordinates{std::numeric_limits<qint64>::max() / 64, 0, 2, 1}, 0}});
    EXPECT_TRUE(cells(edge).isEmpty());
}

TEST(Cells, TracedFilledSetsComeBackExactly)
{
    // The pieces have no holes, which the single outline asserted below depends on. In the last
    // set the cell at -40 is far from the other six, so it is split off and checked as a piece of
    // its own.
    const std::vector<CellSet> sets{
        {HexCube{0, 0}},
        {HexCube{0, 0}, HexCube{1, 0}, HexCube{1, -1}},
        {HexCube{3, 3}, HexCube{3, 4}, HexCube{3, 5}, HexCube{4, 4}, HexCube{5, 3}, HexCube{5, 4}, HexCube{-40, 7}},
    };
    for (const CellSet& set : sets)
        for (const CellSet& piece : connectedComponents(set)) {
            const auto outline = mergedOutlines(piece, {});
            ASSERT_EQ(outline.size(), 1u);
            EXPECT_EQ(cells(regionOf(outline.front())), piece);
        }
}

// The even-odd rule walked cell by cell against every outline point.
CellSet cellsOneByOne(const Region& region)
{
    // At scale 1 the side of a hex is 1 long, which the centres computed below must match.
    const std::vector<QPointF> points = region.outlinePoints(1.0);
    qint64 minX = std::numeric_limits<qint64>::max(), maxX = std::numeric_limits<qint64>::min();
    qint64 minZ = minX, maxZ = maxX;
    for (const RegionAnchor& anchor : region.anchors) {
        const auto cube = HexLayout::cube(anchor.hex);
        minX = std::min(minX, cube->x);
        maxX = std::max(maxX, cube->x);
        minZ = std::min(minZ, cube->z);
        maxZ = std::max(maxZ, cube->z);
    }
    CellSet inside;
    // The box is one cell wider on every side, because a corner named by a hex also belongs to its
    // neighbours, and those may lie inside the outline.
    for (qint64 x = minX - 1; x <= maxX + 1; ++x)
        for (qint64 z = minZ - 1; z <= maxZ + 1; ++z) {
            // The centre of the cell: columns are 1.5 apart, rows the square root of 3, and each
            // column is shifted by half a row. Cell (1, 0) has its centre at (1.5, 0.866).
            const double px = 1.5 * double(x);
            const double py = (double(z) + 0.5 * double(x)) * 1.7320508075688772;
            bool in = false;
            // Starting j at the last point includes the edge from the last anchor back to the
            // first, even for a region that is not closed.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const QPointF& a = points[i];
                const QPointF& b = points[j];
                // An edge counts if exactly one end lies above the centre, so a level edge is
                // passed over before the division by its zero height, and a corner met at the
                // centre's height is not counted twice where the outline runs on through it. For
                // the centre (1.5, 0.866), an edge from (2, -1) to (2, 1) is crossed at 2, to the
                // right, and flips the result.
                if ((a.y() > py) != (b.y() > py) && (b.x() - a.x()) * ((py - a.y()) / (b.y() - a.y())) + a.x() > px)
                    in = !in;
            }
            if (in)
                inside.insert(HexCube{x, z});
        }
    return inside;
}

TEST(Cells, TheSameCellsAsTheRayFromEachCentre)
{
    // Traced outlines, open and crossing anchor lists, anchors on every corner, far sectors.
    std::vector<Region> regions;
    // Two pieces: the last two cells touch none of the other nine, so the loop below adds two
    // regions.
    const CellSet blob{HexCube{3, 3}, HexCube{3, 4}, HexCube{3, 5}, HexCube{4, 4}, HexCube{5, 3}, HexCube{5, 4}, HexCube{6, 2}, HexCube{7, 2},
                       HexCube{8, 1}, HexCube{4, 6}, HexCube{4, 7}};
    for (const auto& outline : mergedOutlines(blob, {}))
        regions.push_back(regionOf(outline));
    std::vector<RegionAnchor> zigzag;
    // The steps scatter the anchors over two sectors while columns stay in 1 to 32 and rows in 1
    // to 40, and the edges cross one another. For i = 5 the anchor is corner 5 of column 4, row
    // 26, in sector (-2, 7).
    for (int i = 0; i < 24; ++i)
        zigzag.push_back({GalacticCoordinates{-3 + i % 2, 7, 1 + (i * 7) % 32, 1 + (i * 13) % 40}, i % 6});
    regions.push_back(regionOf(zigzag));
    Region open = regionOf({{GalacticCoordinates{0, 0, 1, 1}, 0}, {GalacticCoordinates{0, 0, 9, 4}, 2},
                            {GalacticCoordinates{0, 0, 4, 12}, 4}, {GalacticCoordinates{0, 0, 2, 6}, 5}});
    // The flag must not matter: the reference walk closes the outline anyway, and cells has to
    // agree with it.
    open.closed = false;
    regions.push_back(open);
    for (const Region& region : regions) {
        const CellSet expected = cellsOneByOne(region);
        // Without it, two empty sets would compare equal and the case would prove nothing.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(cells(region), expected);
    }
}

TEST(ConnectedComponents, HexSidesJoin)
{
    // Column 2 is empty, so the pairs at columns 0 and 1 and at column 3 stay apart; with the lone
    // cell that makes pieces of 2, 2 and 1.
    const CellSet set{HexCube{0, 0}, HexCube{1, 0}, HexCube{3, 0}, HexCube{3, 1}, HexCube{10, 10}};
    auto pieces = connectedComponents(set);
    std::vector<qsizetype> sizes;
    for (const auto& piece : pieces)
        sizes.push_back(piece.size());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<qsizetype>{1, 2, 2}));
    EXPECT_TRUE(connectedComponents(CellSet{}).empty());
}

TEST(MergedOutlines, OverlapsAndSharedSidesJoin)
{
    const CellSet imported{HexCube{0, 0}, HexCube{0, 1}, HexCube{0, 2}};
    EXPECT_EQ(mergedOutlines(imported, {}).size(), 1u);
    // Sharing a side joins, so does overlapping; a gap keeps them apart.
    EXPECT_EQ(mergedOutlines(imported, {CellSet{HexCube{1, 0}}}).size(), 1u);
    // Both sets hold the cell (0, 2).
    EXPECT_EQ(mergedOutlines(imported, {CellSet{HexCube{0, 2}, HexCube{0, 3}}}).size(), 1u);
    // Regions that touch nothing come out as well, each with its own outline, beside the imported
    // one.
    EXPECT_EQ(mergedOutlines(imported, {CellSet{HexCube{5, 5}}, CellSet{HexCube{9, 9}}}).size(), 3u);
    const auto joined = mergedOutlines(imported, {CellSet{HexCube{0, 3}, HexCube{0, 4}}});
    ASSERT_EQ(joined.size(), 1u);
    // Three imported cells and two existing ones below them: the count of 5 shows that the joined
    // outline encloses both sets.
    EXPECT_EQ(cells(regionOf(joined.front())).size(), 5);
}

} // namespace
