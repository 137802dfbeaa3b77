/*
 * Lists the rutters that touch a hex, each described by its far end, length and owner's colour.
 * One path walks all the universe's rutters; the other reads positions from a RutterIndex and
 * falls back to the walk when the index proves not to match the list. Both build their entries
 * through destination(), so an entry looks the same either way.
 */
#include "systems/rutter_destination.h"

#include "model/hex_layout.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

QString RutterDestination::chipText() const
{
    return name + QStringLiteral(" [") + (distance ? QString::number(*distance) : QStringLiteral("?"))
        + QLatin1Char(']');
}

QString destinationName(const ZozuvuzezUniverse& universe, const GalacticCoordinates& at)
{
    const HexData* hex = universe.hexData(at);
    return hex ? oneLineText(hex->starSystem.name, at.description()) : at.description();
}

namespace {

// The rutter's entry for the hex when it starts or ends there.
std::optional<RutterDestination> destination(const ZozuvuzezUniverse& universe, const Rutter& rutter,
                                             const GalacticCoordinates& hex)
{
    // For a rutter from the hex to itself the first branch wins and the far end is the hex again,
    // so one entry results, not two.
    const GalacticCoordinates* other = nullptr;
    if (rutter.start == hex)
        other = &rutter.end;
    else if (rutter.end == hex)
        other = &rutter.start;
    else
        return std::nullopt;
    const Faction* owner = universe.faction(rutter);
    return RutterDestination{rutter.id, destinationName(universe, *other), HexLayout::distance(rutter.start, rutter.end),
                             owner ? owner->color : FactionColor::grey};
}

} // namespace

std::vector<RutterDestination> rutterDestinations(const ZozuvuzezUniverse& universe,
                                                  const GalacticCoordinates& hex)
{
    std::vector<RutterDestination> destinations;
    for (const Rutter& rutter : universe.rutters())
        if (auto found = destination(universe, rutter, hex))
            destinations.push_back(std::move(*found));
    return destinations;
}

RutterIndex::RutterIndex(const std::vector<Rutter>& rutters) : m_rutterCount(qsizetype(rutters.size()))
{
    // Two ends per rutter, so 5 rutters touch at most 10 hexes.
    m_byHex.reserve(qsizetype(rutters.size()) * 2);
    for (int position = 0; position < int(rutters.size()); ++position) {
        const Rutter& rutter = rutters[size_t(position)];
        // Walking the list in order keeps each hex's positions ascending, so the indexed lookup
        // returns its entries in the universe's order.
        m_byHex[rutter.start].append(position);
        if (rutter.end != rutter.start)
            m_byHex[rutter.end].append(position);
    }
}

std::vector<RutterDestination> rutterDestinations(const ZozuvuzezUniverse& universe,
                                                  const GalacticCoordinates& hex, const RutterIndex& ends)
{
    const std::vector<Rutter>& rutters = universe.rutters();
    // Ends made from other rutters than these would name the wrong ones: walk them all instead.
    if (ends.rutterCount() != qsizetype(rutters.size()))
        return rutterDestinations(universe, hex);
    std::vector<RutterDestination> destinations;
    for (int position : ends.at(hex)) {
        auto found = destination(universe, rutters[size_t(position)], hex);
        // Equal counts do not prove equal lists: one rutter may have replaced another. A position
        // whose rutter does not touch the hex shows this, and the part built so far is dropped for
        // a full walk.
        if (!found)
            return rutterDestinations(universe, hex);
        destinations.push_back(std::move(*found));
    }
    return destinations;
}

QString rutterHeading(bool usesTravellerTechLevels)
{
    return usesTravellerTechLevels ? QStringLiteral("Routes") : QStringLiteral("Rutters");
}

} // namespace kelvara
