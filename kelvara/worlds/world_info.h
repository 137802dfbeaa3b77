// The main world of one hex, as the world information window shows it, and that window's title.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/world_data.h"

#include <QString>

#include <optional>

namespace kelvara {

class ZozuvuzezUniverse;

// A copy of what the window needs, taken from the universe at one moment; it stays valid when
// the universe changes afterwards.
struct WorldInfo {
    QString systemName;
    WorldData world;
    // Of the world's star system.
    qint64 belts = 0;
    qint64 gasGiants = 0;

    friend bool operator==(const WorldInfo&, const WorldInfo&) = default;

    // The main world of the hex at the coordinates; none without coordinates, without a hex there
    // or when its system has no main world.
    static std::optional<WorldInfo> find(const ZozuvuzezUniverse& universe,
                                         const std::optional<GalacticCoordinates>& coordinates);

    // The system's name, or "World Info" when it has none.
    QString windowTitle() const;

    static QString defaultWindowTitle();
    // The title of the empty state, when the hex has no main world to show.
    static QString noWorldTitle();
};

} // namespace kelvara
