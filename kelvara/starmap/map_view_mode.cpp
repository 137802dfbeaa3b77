/*
 * Names a map mode for display, with Referee as the fallback.
 */
#include "starmap/map_view_mode.h"

namespace kelvara {

QString displayName(MapViewMode mode)
{
    return mode == MapViewMode::player ? QStringLiteral("Player") : QStringLiteral("Referee");
}

} // namespace kelvara
