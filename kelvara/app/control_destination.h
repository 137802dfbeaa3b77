// Where a sidebar entry leads: the tool or the faction whose screen the detail column shows.
#pragma once

#include "model/faction.h"

#include <QString>

#include <optional>

namespace kelvara {

// A faction entry carries a copy of the faction as it stood when the sidebar was built, so an
// edited faction is another destination than the one it was chosen as.
struct ControlDestination {
    // Declaration order of the destinations; the sidebar lists the tools in an order of its own.
    enum class Kind {
        generator,
        systems,
        importTravellerMap,
        starmap,
        rutters,
        nebulae,
        regions,
        labels,
        factionLists,
        newFaction,
        faction,
    };

    Kind kind = Kind::starmap;
    // Set exactly when kind is faction.
    std::optional<Faction> factionValue;

    static ControlDestination of(Kind kind) { return ControlDestination{kind, std::nullopt}; }
    static ControlDestination faction(Faction value) { return ControlDestination{Kind::faction, std::move(value)}; }

    friend bool operator==(const ControlDestination&, const ControlDestination&) = default;
};

// Whether two destinations name the same sidebar entry: the same tool, or factions with the same
// identifier whatever their other fields hold.
inline bool leadsToSameEntry(const ControlDestination& a, const ControlDestination& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind != ControlDestination::Kind::faction)
        return true;
    return a.factionValue && b.factionValue && a.factionValue->id == b.factionValue->id;
}

} // namespace kelvara
