// How the detail column makes the screen of each destination.
#pragma once

#include "model/faction.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara {

class ZozuvuzezUniverse;

// One factory per screen, each given the current universe and the arguments its screen takes.
// Every call makes a fresh screen at its initial state; the caller owns the widget.
struct DetailScreens {
    using Plain = std::function<QWidget*(ZozuvuzezUniverse&)>;

    Plain systemGenerator;
    Plain systemList;
    Plain importTravellerMap;
    // The hex radius in points and the padding around the occupied hexes in whole hexes.
    std::function<QWidget*(ZozuvuzezUniverse&, qreal hexRadius, int gridPadding)> starMap;
    Plain rutters;
    Plain nebulae;
    Plain regions;
    Plain starmapLabels;
    Plain factionLists;
    // None edits a new faction; a faction edits that faction.
    std::function<QWidget*(ZozuvuzezUniverse&, const std::optional<Faction>& editingFaction)> factionEditor;
};

} // namespace kelvara
