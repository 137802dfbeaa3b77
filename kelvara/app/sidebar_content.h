// What the main window's sidebar lists for a universe, worked out without any widget.
#pragma once

#include "app/control_destination.h"
#include "model/faction_color.h"

#include <set>
#include <QString>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

struct SidebarRow {
    enum class Kind {
        // A selectable entry that leads to a destination.
        entry,
        // The header of a faction group: not selectable, a click opens or closes the group.
        groupHeader,
    };

    Kind kind = Kind::entry;
    QString title;
    QString symbol;
    // The colour of the symbol; none draws it in the text colour.
    std::optional<FactionColor> symbolColor;
    bool bold = false;
    // Leading indent in points.
    int indent = 0;
    // Entries only.
    std::optional<ControlDestination> destination;
    // Group headers only.
    std::optional<FactionCategory> category;
    bool expanded = false;

    friend bool operator==(const SidebarRow&, const SidebarRow&) = default;
};

struct SidebarSection {
    QString title;
    std::vector<SidebarRow> rows;

    friend bool operator==(const SidebarSection&, const SidebarSection&) = default;
};

struct SidebarContent {
    std::vector<SidebarSection> sections;

    friend bool operator==(const SidebarContent&, const SidebarContent&) = default;
};

// The "Tools" section and the "FACTIONS" section for the universe's factions and notation, with
// the groups of `expanded` open.
SidebarContent sidebarContent(const std::vector<Faction>& factions, bool usesTravellerTechLevels,
                              const std::set<FactionCategory>& expanded);
SidebarContent sidebarContent(const ZozuvuzezUniverse& universe, const std::set<FactionCategory>& expanded);

// "Routes" in a universe that writes tech levels as "TL…", "Rutters" otherwise.
QString ruttersTitle(bool usesTravellerTechLevels);
// A faction's row text on one line: "Unnamed Faction" without a name, else its short name, else its
// name.
QString factionRowTitle(const Faction& faction);

} // namespace kelvara
