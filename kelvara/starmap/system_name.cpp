/*
 * Derives a system's caption and capital flag from its main world; without one, the caption keeps
 * the stored name and the flag is false.
 */
#include "starmap/system_name.h"

#include <algorithm>

namespace kelvara {

QString mapSystemName(const StarSystem& system)
{
    if (system.name.isEmpty())
        return QStringLiteral("Unnamed");
    // Null when there is no main world, hence the test before the digit.
    const WorldData* main = system.mainWorld();
    return main && main->uwp.population >= 9 ? system.name.toUpper() : system.name;
}

bool isCapitalSystem(const StarSystem& system)
{
    const WorldData* main = system.mainWorld();
    if (!main)
        return false;
    return std::any_of(main->tradeClasses.begin(), main->tradeClasses.end(), [](TradeClass c) {
        return c == TradeClass::subsectorCapital || c == TradeClass::sectorCapital || c == TradeClass::capital;
    });
}

} // namespace kelvara
