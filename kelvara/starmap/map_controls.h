// What the star map's controls panel shows and does: its titles, which of its rows exist, the
// items of its category and faction menus, and the filter changes they make.
#pragma once

#include "model/faction.h"
#include "model/faction_list.h"
#include "starmap/map_state.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// The rows of the panel that come and go; the others are always there.
struct MapControlRows {
    bool categoryMenu = false;
    // The divider, the "Awareness" heading and the three power switches.
    bool awareness = false;
    // The divider, the reset button and the faction menu.
    bool factionFilter = false;

    friend bool operator==(const MapControlRows&, const MapControlRows&) = default;
};

struct CategoryMenuItem {
    QString category;
    QString title;
    bool shown = false;

    friend bool operator==(const CategoryMenuItem&, const CategoryMenuItem&) = default;
};

struct FactionListMenuItem {
    QString title;
    std::vector<QUuid> factionIDs;

    friend bool operator==(const FactionListMenuItem&, const FactionListMenuItem&) = default;
};

struct FactionMenuItem {
    QUuid id;
    QString title;
    bool selected = false;

    friend bool operator==(const FactionMenuItem&, const FactionMenuItem&) = default;
};

// Reads the universe for its titles and menus. Of the universe it changes only the hidden label
// categories, and saves after each such change; the faction filter and the switches are map state
// and never saved.
class MapControls {
public:
    explicit MapControls(ZozuvuzezUniverse& universe);

    // The titles that follow the universe's tech-level notation, read anew each time.
    QString rutterSwitchTitle() const;
    QString firstPowerTitle() const;
    QString secondPowerTitle() const;
    static QString otherPowersTitle() { return QStringLiteral("Other"); }

    // `labelCategories` as MapState::labelCategories gives them. The category menu also stays
    // while some category is hidden, so that hidden labels can always be shown again.
    MapControlRows rows(const MapState& state, const QStringList& labelCategories) const;

    QString categoryMenuTitle(const QStringList& labelCategories) const;
    QString factionMenuTitle(const MapState& state) const;

    // One item per category, in the given order.
    std::vector<CategoryMenuItem> categoryMenuItems(const QStringList& labelCategories) const;
    bool isCategoryShown(const QString& category) const;
    // Shows or hides the category's labels, then saves the universe.
    void setCategoryShown(const QString& category, bool shown);
    // Hides no category any more (forgotten categories included), then saves the universe.
    void showAllCategories();

    // The faction lists in the universe's order.
    std::vector<FactionListMenuItem> factionListMenuItems() const;
    // The factions by name, each checked while selected.
    std::vector<FactionMenuItem> factionMenuItems(const MapState& state) const;

    static void clearFactionFilter(MapState& state) { state.selectedFactionIDs.clear(); }
    // The list's members replace the selection, identifiers of deleted factions included.
    static void selectFactionList(MapState& state, const std::vector<QUuid>& factionIDs);
    static void setFactionSelected(MapState& state, const QUuid& id, bool selected);
    static bool canResetFactionFilter(const MapState& state) { return !state.selectedFactionIDs.isEmpty(); }

    // "Uncategorized" for the labels without a category.
    static QString categoryItemTitle(const QString& category);
    // "Unnamed List" for a list without a name.
    static QString factionListItemTitle(const FactionList& list);
    // "Name (SHORT)", or "Unnamed Faction" without a name.
    static QString factionItemTitle(const Faction& faction);

private:
    ZozuvuzezUniverse& m_universe;
};

} // namespace kelvara
