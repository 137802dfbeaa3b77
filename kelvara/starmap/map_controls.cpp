/*
 * Supplies the titles, rows and menu items of the map's controls and applies the choices made in
 * them. Everything is worked out afresh from the universe and the map state on each call, so
 * callers ask again after a change. Label categories are changed in the universe and saved at
 * once, while the faction selection is changed only in the state passed in.
 */
#include "starmap/map_controls.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/map_menu_titles.h"

namespace kelvara {

MapControls::MapControls(ZozuvuzezUniverse& universe) : m_universe(universe) {}

QString MapControls::rutterSwitchTitle() const
{
    return m_universe.usesTravellerTechLevels() ? QStringLiteral("Routes") : QStringLiteral("Rutters");
}

QString MapControls::firstPowerTitle() const
{
    return m_universe.usesTravellerTechLevels() ? QStringLiteral("Imperium") : QStringLiteral("Zozuvuzezs");
}

QString MapControls::secondPowerTitle() const
{
    return m_universe.usesTravellerTechLevels() ? QStringLiteral("Zhodani") : QStringLiteral("Sathar");
}

MapControlRows MapControls::rows(const MapState& state, const QStringList& labelCategories) const
{
    MapControlRows rows;
    // A single category offers no choice, but the menu stays while anything is hidden, so that it
    // can be shown again.
    rows.categoryMenu =
        state.showLabels && (labelCategories.size() >= 2 || !m_universe.hiddenLabelCategories().isEmpty());
    rows.awareness = state.viewMode == MapViewMode::referee;
    // Builds on the line above: outside the referee view there is no faction filter, however many
    // factions exist.
    rows.factionFilter = rows.awareness && !m_universe.factions().empty();
    return rows;
}

QString MapControls::categoryMenuTitle(const QStringList& labelCategories) const
{
    // The qualified name is needed: inside this class the plain one would find the member function
    // instead.
    return kelvara::categoryMenuTitle(labelCategories, m_universe.hiddenLabelCategories());
}

QString MapControls::factionMenuTitle(const MapState& state) const
{
    return kelvara::factionMenuTitle(state.selectedFactionIDs, m_universe.factionLists(),
                                     state.selectedFactions(m_universe));
}

std::vector<CategoryMenuItem> MapControls::categoryMenuItems(const QStringList& labelCategories) const
{
    std::vector<CategoryMenuItem> items;
    items.reserve(labelCategories.size());
    // Each item carries the category as stored beside its display title, since setCategoryShown
    // needs the stored text.
    for (const QString& category : labelCategories)
        items.push_back({category, categoryItemTitle(category), isCategoryShown(category)});
    return items;
}

bool MapControls::isCategoryShown(const QString& category) const
{
    // Only hidden categories are recorded, so one that has just appeared is shown.
    return !m_universe.hiddenLabelCategories().contains(category);
}

void MapControls::setCategoryShown(const QString& category, bool shown)
{
    // Edits a copy and hands back the whole set; categories without a label at present keep their
    // setting.
    QSet<QString> hidden = m_universe.hiddenLabelCategories();
    if (shown)
        hidden.remove(category);
    else
        hidden.insert(category);
    m_universe.setHiddenLabelCategories(std::move(hidden));
    m_universe.save();
}

void MapControls::showAllCategories()
{
    // Empties the whole set, including hidden categories that the menu does not list at present.
    m_universe.setHiddenLabelCategories({});
    m_universe.save();
}

std::vector<FactionListMenuItem> MapControls::factionListMenuItems() const
{
    std::vector<FactionListMenuItem> items;
    items.reserve(m_universe.factionLists().size());
    for (const FactionList& list : m_universe.factionLists())
        items.push_back({factionListItemTitle(list), list.factionIDs});
    return items;
}

std::vector<FactionMenuItem> MapControls::factionMenuItems(const MapState& state) const
{
    // A copy, so that sorting for the menu leaves the universe's own order alone.
    std::vector<Faction> factions = m_universe.factions();
    sortByName(factions);
    std::vector<FactionMenuItem> items;
    items.reserve(factions.size());
    for (const Faction& faction : factions)
        items.push_back({faction.id, factionItemTitle(faction), state.selectedFactionIDs.contains(faction.id)});
    return items;
}

void MapControls::selectFactionList(MapState& state, const std::vector<QUuid>& factionIDs)
{
    // Replaces the selection rather than adding to it. Repeated ids merge in the set, and an empty
    // list clears the selection.
    state.selectedFactionIDs = QSet<QUuid>(factionIDs.begin(), factionIDs.end());
}

void MapControls::setFactionSelected(MapState& state, const QUuid& id, bool selected)
{
    if (selected)
        state.selectedFactionIDs.insert(id);
    else
        state.selectedFactionIDs.remove(id);
}

QString MapControls::categoryItemTitle(const QString& category)
{
    return oneLineText(category, QStringLiteral("Uncategorized"));
}

QString MapControls::factionListItemTitle(const FactionList& list)
{
    return oneLineText(list.name, QStringLiteral("Unnamed List"));
}

QString MapControls::factionItemTitle(const Faction& faction)
{
    // Tested after the conversion to one line, so a name that comes out empty gets the substitute
    // without a short name in brackets.
    const QString name = oneLineText(faction.name);
    if (name.isEmpty())
        return QStringLiteral("Unnamed Faction");
    // Both texts are put in by one call, so a "%2" inside a faction's name stays as written.
    return QStringLiteral("%1 (%2)").arg(name, oneLineText(faction.shortName));
}

} // namespace kelvara
