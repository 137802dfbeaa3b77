/*
 * Checks what sidebarContent makes of a list of factions, the flag for the Traveller notation and
 * the set of open groups: a section of tools, then a section of factions, whose groups and members
 * stand in one flat list of rows. The tests build their factions with faction(), take the second
 * section with factionsSection() and compare its order through titles(). The last two go below
 * that, to the title factionRowTitle gives one faction and to when two destinations are equal. All
 * of it works on plain values, with no window.
 */
#include "app/sidebar_content.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

// Each call draws a new id, so two factions of the same name are still different ones. The color
// stays at the default of Faction.
Faction faction(const QString& name, FactionCategory category, const QString& shortName = {})
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.shortName = shortName;
    value.category = category;
    return value;
}

// Gives the rows from top to bottom, headers, members and closing entries alike, so that one
// comparison covers both the wording and the order.
QStringList titles(const SidebarSection& section)
{
    QStringList result;
    for (const SidebarRow& row : section.rows)
        result << row.title;
    return result;
}

// Returns a reference into `content`, so the content has to outlive it; the tests keep it in a
// local variable for that reason.
const SidebarSection& factionsSection(const SidebarContent& content)
{
    return content.sections.at(1);
}

} // namespace

TEST(SidebarContent, ToolsInTheirOrderWithSymbolsAndDestinations)
{
    const SidebarContent content = sidebarContent({}, false, {});
    ASSERT_EQ(content.sections.size(), 2u);
    const SidebarSection& tools = content.sections[0];
    EXPECT_EQ(tools.title, "Tools");

    struct Expected {
        const char* title;
        const char* symbol;
        Kind kind;
    };
    // The order matters: entry i is compared with row i.
    const std::vector<Expected> expected{
        {"System Generator", "sparkles", Kind::generator},
        {"Systems", "list.star", Kind::systems},
        {"Star Map", "hexagon", Kind::starmap},
        {"Rutters", "point.topleft.down.to.point.bottomright.curvepath", Kind::rutters},
        {"Nebulae", "circles.hexagongrid.fill", Kind::nebulae},
        {"Regions", "skew", Kind::regions},
        {"Labels", "textformat", Kind::labels},
        {"Traveller Map import", "square.and.arrow.down", Kind::importTravellerMap},
    };
    // Has to stop the test on a mismatch, because the loop below reads a row for each expected
    // entry.
    ASSERT_EQ(tools.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        const SidebarRow& row = tools.rows[i];
        EXPECT_EQ(row.kind, SidebarRow::Kind::entry);
        EXPECT_EQ(row.title, expected[i].title);
        EXPECT_EQ(row.symbol, expected[i].symbol);
        EXPECT_EQ(row.destination, ControlDestination::of(expected[i].kind));
        EXPECT_FALSE(row.bold);
        EXPECT_EQ(row.indent, 0);
    }
}

TEST(SidebarContent, RutterEntryFollowsTheTechLevelNotation)
{
    for (const bool traveller : {false, true}) {
        // Row 3 is the fourth tool, after the generator, the systems and the star map; a tool put
        // in before it would move this index. The flag changes the title, while the destination
        // stays the same.
        const SidebarRow row = sidebarContent({}, traveller, {}).sections[0].rows[3];
        EXPECT_EQ(row.title, traveller ? "Routes" : "Rutters");
        EXPECT_EQ(row.destination, ControlDestination::of(Kind::rutters));
    }
}

TEST(SidebarContent, FactionsSectionListsSixClosedGroupsThenListsAndNewFaction)
{
    // The one faction belongs to Megacorps, yet its name must be missing from the titles below,
    // since no group is open.
    const std::vector<Faction> factions{faction("Ling Standard Products", FactionCategory::megacorporation)};
    const SidebarContent content = sidebarContent(factions, false, {});
    const SidebarSection& section = factionsSection(content);
    EXPECT_EQ(section.title, "FACTIONS");
    EXPECT_EQ(titles(section), QStringList({"Megacorps", "Races", "Groups", "Polities", "Religions", "Others",
                                            "Factions Lists", "New Faction"}));

    // In the order of the rows, which the loop relies on: the groups are rows 0 to 5, leaving 6
    // and 7 for the two closing entries.
    const std::vector<std::pair<FactionCategory, const char*>> groups{
        {FactionCategory::megacorporation, "building.2.fill"},
        {FactionCategory::race, "figure.stand.and.figure.teen"},
        {FactionCategory::group, "person.text.rectangle.fill"},
        {FactionCategory::political, "cube.transparent.fill"},
        {FactionCategory::religious, "scroll.fill"},
        {FactionCategory::other, "inset.filled.square.dashed.micro"},
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        const SidebarRow& header = section.rows[i];
        EXPECT_EQ(header.kind, SidebarRow::Kind::groupHeader);
        EXPECT_EQ(header.category, groups[i].first);
        EXPECT_EQ(header.symbol, groups[i].second);
        EXPECT_FALSE(header.expanded);
        // A header opens and closes its group and leads to no screen, so it has no destination.
        EXPECT_FALSE(header.destination.has_value());
    }
    EXPECT_EQ(section.rows[6].symbol, "flag.2.crossed");
    EXPECT_EQ(section.rows[6].destination, ControlDestination::of(Kind::factionLists));
    EXPECT_EQ(section.rows[7].symbol, "plus");
    EXPECT_EQ(section.rows[7].destination, ControlDestination::of(Kind::newFaction));
}

TEST(SidebarContent, GroupTitleIsBoldExactlyWhenTheGroupHasMembersOpenOrClosed)
{
    const std::vector<Faction> factions{faction("Aslan", FactionCategory::race)};
    for (const bool open : {false, true}) {
        std::set<FactionCategory> expanded;
        // Opens one group with a member and one without. Religions is then open but not bold,
        // which shows that bold follows the members and not the open state.
        if (open)
            expanded = {FactionCategory::race, FactionCategory::religious};
        const SidebarContent content = sidebarContent(factions, false, expanded);
        const SidebarSection& section = factionsSection(content);
        // Looks the header up by title because its index shifts: opening Races puts Aslan at row 2
        // and moves Religions from row 4 to row 5.
        const auto header = [&](const QString& title) {
            return *std::find_if(section.rows.begin(), section.rows.end(),
                                 [&](const SidebarRow& row) { return row.title == title; });
        };
        EXPECT_TRUE(header("Races").bold);
        EXPECT_FALSE(header("Religions").bold);
        EXPECT_FALSE(header("Megacorps").bold);
        EXPECT_EQ(header("Religions").expanded, open);
    }
}

TEST(SidebarContent, OpenGroupListsItsMembersByNameAndClosedGroupsNone)
{
    // The polities are given out of order, and Vargr belongs to a group that stays closed. The
    // last one shows its short name but is sorted by its name: by the title "A2" it would come
    // before "Alpha", not after it.
    const std::vector<Faction> factions{
        faction("beta", FactionCategory::political),
        faction("Vargr", FactionCategory::race),
        faction("Alpha", FactionCategory::political),
        faction("alpha", FactionCategory::political, "A2"),
    };
    const SidebarContent content = sidebarContent(factions, false, {FactionCategory::political});
    const SidebarSection& section = factionsSection(content);
    EXPECT_EQ(titles(section), QStringList({"Megacorps", "Races", "Groups", "Polities", "Alpha", "A2", "beta",
                                            "Religions", "Others", "Factions Lists", "New Faction"}));

    // Rows 0 to 3 are the headers down to Polities, so row 4 is its first member, factions[2], and
    // row 5 is factions[3].
    const SidebarRow& row = section.rows[4];
    EXPECT_EQ(row.kind, SidebarRow::Kind::entry);
    EXPECT_EQ(row.symbol, "flag.fill");
    EXPECT_EQ(row.symbolColor, factions[2].color);
    EXPECT_EQ(row.indent, 8);
    EXPECT_EQ(row.destination, ControlDestination::faction(factions[2]));
    EXPECT_EQ(section.rows[5].destination, ControlDestination::faction(factions[3]));
}

TEST(SidebarContent, FactionRowTitle)
{
    struct Case {
        QString name;
        QString shortName;
        QString title;
    };
    // The short name counts only if there is a name: "" with "TE" is still unnamed. A single space
    // is not empty and is shown as it is. "\r\n" gives one space, not two, and a name of nothing
    // but "\a" is empty once that is dropped.
    const std::vector<Case> cases{
        {"Third Empire", "TE", "TE"},
        {"Third Empire", "", "Third Empire"},
        {"", "TE", "Unnamed Faction"},
        {"", "", "Unnamed Faction"},
        {"  ", "", "  "},
        {"Third Empire", " ", " "},
        // On one line: breaks and tabs become spaces, other control characters go.
        {"Third\nEmpire", "", "Third Empire"},
        {"Third\r\nEmpire", "", "Third Empire"},
        {"Third Empire", "T\tE", "T E"},
        {"\aThird Empire\a", "", "Third Empire"},
        {"\a", "", "Unnamed Faction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + "/" + c.shortName.toStdString());
        EXPECT_EQ(factionRowTitle(faction(c.name, FactionCategory::other, c.shortName)), c.title);
    }
}

TEST(ControlDestination, FactionDestinationsCompareTheWholeFactionValue)
{
    Faction first = faction("Zhodani", FactionCategory::political);
    Faction edited = first;
    // The id and name stay the same, so the inequality below comes from the color alone: a
    // destination made before an edit no longer equals one made after it.
    edited.color = FactionColor::blue;
    EXPECT_EQ(ControlDestination::faction(first), ControlDestination::faction(first));
    EXPECT_NE(ControlDestination::faction(first), ControlDestination::faction(edited));
    EXPECT_NE(ControlDestination::of(Kind::newFaction), ControlDestination::of(Kind::factionLists));
}
