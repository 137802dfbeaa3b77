// The rutters that start or end at a hex, as the system detail and the list rows show them.
#pragma once

#include "model/faction_color.h"
#include "model/galactic_coordinates.h"
#include "model/rutter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

struct RutterDestination {
    // The rutter's identifier.
    QUuid id;
    // The other end: its system's name, or its address when no named system stands there.
    QString name;
    // Hex steps between the rutter's two ends; none for ends too far apart to count.
    std::optional<qint64> distance;
    // The owner's colour; grey when the owner no longer exists.
    FactionColor color = FactionColor::grey;

    friend bool operator==(const RutterDestination&, const RutterDestination&) = default;

    // "Regina [3]".
    QString chipText() const;
};

// The name of the system at a hex, or the hex's address when no hex record stands there or its
// system has no name.
QString destinationName(const ZozuvuzezUniverse& universe, const GalacticCoordinates& at);

// One entry per rutter of the universe that starts or ends at the hex, in the universe's order; a
// rutter from the hex to itself names the hex's own system.
std::vector<RutterDestination> rutterDestinations(const ZozuvuzezUniverse& universe,
                                                  const GalacticCoordinates& hex);

// The rutters of a universe by the hexes they start or end at, so that a hex's rutters are found
// without a walk over all of them. Made from the universe's rutters and made again whenever they
// change; it holds positions in that list.
class RutterIndex {
public:
    RutterIndex() = default;
    explicit RutterIndex(const std::vector<Rutter>& rutters);

    // The positions of the rutters that start or end at the hex, ascending; a rutter from the hex
    // to itself once.
    QList<int> at(const GalacticCoordinates& hex) const { return m_byHex.value(hex); }
    bool contains(const GalacticCoordinates& hex) const { return m_byHex.contains(hex); }
    // The number of rutters it was made from.
    qsizetype rutterCount() const { return m_rutterCount; }

private:
    QHash<GalacticCoordinates, QList<int>> m_byHex;
    qsizetype m_rutterCount = 0;
};

// The same as rutterDestinations(universe, hex), with the rutters found through `ends`, which was
// made from the universe's rutters as they are now.
std::vector<RutterDestination> rutterDestinations(const ZozuvuzezUniverse& universe,
                                                  const GalacticCoordinates& hex, const RutterIndex& ends);

// The heading of the rutter section: "Routes" in a universe that writes tech levels as "TL…",
// otherwise "Rutters".
QString rutterHeading(bool usesTravellerTechLevels);

} // namespace kelvara
