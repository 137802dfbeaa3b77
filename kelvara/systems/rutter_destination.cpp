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

std::vector<RutterDestination> rutterDestinations(const ZozuvuzezUniverse& universe,
                                                  const GalacticCoordinates& hex)
{
    std::vector<RutterDestination> destinations;
    for (const Rutter& rutter : universe.rutters()) {
        const GalacticCoordinates* other = nullptr;
        if (rutter.start == hex)
            other = &rutter.end;
        else if (rutter.end == hex)
            other = &rutter.start;
        else
            continue;
        const Faction* owner = universe.faction(rutter);
        destinations.push_back(RutterDestination{rutter.id, destinationName(universe, *other),
                                                 HexLayout::distance(rutter.start, rutter.end),
                                                 owner ? owner->color : FactionColor::grey});
    }
    return destinations;
}

QString rutterHeading(bool usesTravellerTechLevels)
{
    return usesTravellerTechLevels ? QStringLiteral("Routes") : QStringLiteral("Rutters");
}

} // namespace kelvara
