/*
 * Turns the universe's factions and the set of expanded categories into plain rows for the
 * sidebar, without touching any widget. The result is computed whole on each call and holds
 * copies, so it does not follow later changes: after an edit, a toggled category or a changed tech
 * level setting it has to be built again. Tools come first, then the factions grouped by category.
 */
#include "app/sidebar_content.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/faction_category_symbol.h"

#include <algorithm>

namespace kelvara {

namespace {

using Kind = ControlDestination::Kind;

SidebarRow entry(const QString& title, const char* symbol, ControlDestination destination)
{
    SidebarRow row;
    row.title = title;
    row.symbol = QString::fromLatin1(symbol);
    row.destination = std::move(destination);
    return row;
}

SidebarSection toolsSection(bool usesTravellerTechLevels)
{
    return SidebarSection{
        QStringLiteral("Tools"),
        {
            entry(QStringLiteral("System Generator"), "sparkles", ControlDestination::of(Kind::generator)),
            entry(QStringLiteral("Systems"), "list.star", ControlDestination::of(Kind::systems)),
            entry(QStringLiteral("Star Map"), "hexagon", ControlDestination::of(Kind::starmap)),
            entry(ruttersTitle(usesTravellerTechLevels), "point.topleft.down.to.point.bottomright.curvepath",
                  ControlDestination::of(Kind::rutters)),
            entry(QStringLiteral("Nebulae"), "circles.hexagongrid.fill", ControlDestination::of(Kind::nebulae)),
            entry(QStringLiteral("Regions"), "skew", ControlDestination::of(Kind::regions)),
            entry(QStringLiteral("Labels"), "textformat", ControlDestination::of(Kind::labels)),
            entry(QStringLiteral("Traveller Map import"), "square.and.arrow.down",
                  ControlDestination::of(Kind::importTravellerMap)),
        },
    };
}

// The destination is made from the whole faction, so choosing the row gives the editor the values
// the faction had when the rows were built.
SidebarRow factionRow(const Faction& faction)
{
    SidebarRow row = entry(factionRowTitle(faction), "flag.fill", ControlDestination::faction(faction));
    row.symbolColor = faction.color;
    row.indent = 8;
    return row;
}

} // namespace

// The same screen goes by two names, depending on the universe's tech level setting.
QString ruttersTitle(bool usesTravellerTechLevels)
{
    return usesTravellerTechLevels ? QStringLiteral("Routes") : QStringLiteral("Rutters");
}

// The short name wins when there is one: “Northern League” with the short name “NL” shows as “NL”.
// An empty full name gives “Unnamed Faction” even if a short name is set.
QString factionRowTitle(const Faction& faction)
{
    if (faction.name.isEmpty())
        return QStringLiteral("Unnamed Faction");
    return oneLineText(faction.shortName.isEmpty() ? faction.name : faction.shortName,
                       QStringLiteral("Unnamed Faction"));
}

SidebarContent sidebarContent(const std::vector<Faction>& factions, bool usesTravellerTechLevels,
                              const std::set<FactionCategory>& expanded)
{
    SidebarSection factionsSection{QStringLiteral("FACTIONS"), {}};
    // The categories follow the order of allCases, and each gets a header even when no faction
    // belongs to it.
    for (const FactionCategory category : allCases<FactionCategory>()) {
        std::vector<Faction> members;
        // The members are copied because they are sorted below, while the caller's list must keep
        // its order.
        std::copy_if(factions.begin(), factions.end(), std::back_inserter(members),
                     [category](const Faction& faction) { return faction.category == category; });

        SidebarRow header;
        header.kind = SidebarRow::Kind::groupHeader;
        header.title = description(category);
        header.symbol = factionCategorySymbol(category);
        // Bold tells a category with factions from an empty one even while it is collapsed.
        header.bold = !members.empty();
        header.category = category;
        header.expanded = expanded.count(category) > 0;
        factionsSection.rows.push_back(header);

        // The header is already in place, so a collapsed category with two factions adds one row,
        // and an expanded one adds three.
        if (!header.expanded)
            continue;
        sortByName(members);
        for (const Faction& faction : members)
            factionsSection.rows.push_back(factionRow(faction));
    }
    // These two rows come after the loop, so they close the section whatever is expanded.
    factionsSection.rows.push_back(
        entry(QStringLiteral("Factions Lists"), "flag.2.crossed", ControlDestination::of(Kind::factionLists)));
    factionsSection.rows.push_back(
        entry(QStringLiteral("New Faction"), "plus", ControlDestination::of(Kind::newFaction)));

    return SidebarContent{{toolsSection(usesTravellerTechLevels), std::move(factionsSection)}};
}

// Reads the factions and the tech level setting from the universe; the other overload does the
// work and needs no universe.
SidebarContent sidebarContent(const ZozuvuzezUniverse& universe, const std::set<FactionCategory>& expanded)
{
    return sidebarContent(universe.factions(), universe.usesTravellerTechLevels(), expanded);
}

} // namespace kelvara
