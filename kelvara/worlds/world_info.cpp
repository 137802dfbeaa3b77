/*
 * Copies one hex's main world out of the universe and supplies the titles of the window that shows
 * it.
 */
#include "worlds/world_info.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

std::optional<WorldInfo> WorldInfo::find(const ZozuvuzezUniverse& universe,
                                         const std::optional<GalacticCoordinates>& coordinates)
{
    if (!coordinates)
        return std::nullopt;
    const HexData* hex = universe.hexData(*coordinates);
    if (!hex)
        return std::nullopt;
    const WorldData* mainWorld = hex->starSystem.mainWorld();
    if (!mainWorld)
        return std::nullopt;
    // The fields are filled by position, and the last two have the same type, so swapping belts
    // and gas giants would still compile.
    return WorldInfo{hex->starSystem.name, *mainWorld, hex->starSystem.planetoidBelts,
                     hex->starSystem.gasGiant};
}

QString WorldInfo::windowTitle() const
{
    // The second argument is the text used when the system has no name.
    return oneLineText(systemName, defaultWindowTitle());
}

QString WorldInfo::defaultWindowTitle()
{
    return QStringLiteral("World Info");
}

QString WorldInfo::noWorldTitle()
{
    return QStringLiteral("No World");
}

} // namespace kelvara
