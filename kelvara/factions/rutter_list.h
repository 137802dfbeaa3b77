// What the rutter list shows: the rutters that pass its faction filter and search, the factions
// its filter menu offers, and the texts of its rows.
#pragma once

#include "model/faction.h"
#include "model/list_texts.h"
#include "model/rutter.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// "Routes" when the universe writes tech levels in the "TL" notation, else "Rutters"; always plural.
QString rutterTerm(const ZozuvuzezUniverse& universe);

// The rutters owned by the filter's faction (all of them when it is unset) whose start or end
// address or start or end system name (with "Unknown" and "Unnamed System") contains the search
// text trimmed of white space, ignoring letter case as the current locale lower-cases it and
// treating precomposed and decomposed characters alike (accents still count). An empty trimmed
// search keeps every rutter. The universe's order is kept.
std::vector<Rutter> filteredRutters(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID,
                                    const QString& searchText);

// The owners of the universe's rutters, each once, sorted by name; factions with equal names stand
// in the order their first rutters do. Rutters whose owner is gone add nothing.
std::vector<Faction> rutterFactions(const ZozuvuzezUniverse& universe);

// "All Factions" while no filter is set or the filter names no faction; otherwise the faction's
// name, or "Unnamed Faction" when it is empty.
QString filterMenuTitle(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID);

// A faction's name as menus and rows show it: "Unnamed Faction" when it has no characters.
QString factionMenuName(const Faction& faction);

// The rutter list's texts: the section header is `rutterTerm`; the line shown instead of rows is
// "No rutters" when the universe has none, "No matching rutters" when the filter and the search
// leave none (with "routes" in the other vocabulary); the creation row is "New Rutters" or "New
// Routes". The empty state is the same in both vocabularies.
ListTexts rutterListTexts(const ZozuvuzezUniverse& universe);

// The texts and the swatch of one rutter's row.
struct RutterRow {
    // The owner's name, "Unnamed Faction", or "Unknown Faction" when no faction has the rutter's
    // faction identifier.
    QString owner;
    // "00-0102 → 00-0305".
    QString addresses;
    // The names of the systems at both ends, "Unknown" for an empty hex.
    QString systems;
    // The age text, then " · Main Trade Route" for a main trade route.
    QString age;
    // The owner's colour; grey without an owner.
    FactionColor swatch = FactionColor::grey;

    friend bool operator==(const RutterRow&, const RutterRow&) = default;
};

RutterRow rutterRow(const ZozuvuzezUniverse& universe, const Rutter& rutter);

// Removes every rutter with this identifier, keeping the others in order, and saves the universe.
void deleteRutter(ZozuvuzezUniverse& universe, const QUuid& id);

} // namespace kelvara
