// The texts of one row of the system list, worked out from a hex record and its universe.
#pragma once

#include "model/faction.h"
#include "model/hex_data.h"
#include "systems/rutter_destination.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// A world other than the main world that the referee has named, with its line and notes.
struct NamedWorldLine {
    QString name;
    QString profileLine;
    QString notes;

    friend bool operator==(const NamedWorldLine&, const NamedWorldLine&) = default;
};

struct SystemListRowContent {
    // "00-0102 [A] ·"
    QString addressText;
    // The system's name, "Unnamed System" when it has none.
    QString title;
    QString notes;
    // "—" without a main world or for one without a name.
    QString mainWorldName;
    // The main world's one-line profile; none without a main world.
    std::optional<QString> mainWorldProfile;
    QString mainWorldNotes;
    std::vector<NamedWorldLine> namedWorlds;
    // The main world's tags, capitalised word by word, in stored order.
    QStringList tagNames;
    std::vector<Faction> factions;
    std::vector<RutterDestination> rutterDestinations;
    // "Routes" or "Rutters".
    QString rutterHeading;

    friend bool operator==(const SystemListRowContent&, const SystemListRowContent&) = default;

    // Without rutters the destinations stay empty, which spares a walk over all rutters.
    static SystemListRowContent of(const ZozuvuzezUniverse& universe, const HexData& hex, bool withRutters = true);
    // The same, with the rutters found through the index of their ends, made from the universe's
    // rutters as they are now.
    static SystemListRowContent of(const ZozuvuzezUniverse& universe, const HexData& hex, const RutterIndex& rutters);
};

// The worlds worth a line of their own: the top-level worlds of all stars that are not the main
// world and carry a name other than their default label (compared exactly, case included), sorted
// by orbit and then by satellite orbit, keeping the stars' order among equals.
// The pointers live as long as the system is unchanged.
std::vector<const WorldData*> namedWorlds(const StarSystem& system);

} // namespace kelvara
