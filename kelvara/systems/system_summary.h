// The texts of a system's three-line summary: its stars, its main world's orbit and climate, and
// the main world's type and people.
#pragma once

#include "model/star_system.h"
#include "model/world_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara {

// Every text is worked out from the system alone each time; nothing is stored.
struct SystemSummary {
    // "Star:" for one star, "B:" for two or more, empty for a system without stars.
    QString starsLabel;
    // The code of the only star, or of the first two; later stars are left out.
    QStringList starCodes;
    // The primary's description, after "P: " when there are companions.
    QString starDescription;
    // The main world's orbit number, or "—" without stars.
    QString orbitText;
    // "(HZ+1)", "(HZ-2)"; empty for a summary world in the habitable zone itself.
    QString habitableZoneText;
    // "Twilight Zone", "Hot" …; "—" without stars.
    QString climate;
    QString typeText;
    QString raceText;

    friend bool operator==(const SystemSummary&, const SystemSummary&) = default;

    static SystemSummary of(const StarSystem& system);
};

// The world the summary describes: the main world, else the first world of all stars, else a
// size-0 planet of no one that exists only for the display.
WorldData summaryWorld(const StarSystem& system);
// The stand-in for a system without worlds; a new identifier each time.
WorldData defaultSummaryWorld();

// The primary's habitable-zone orbit moved by the main world's offset (none without a main
// world), limited to 0 to 20; none for a system without stars.
std::optional<qint64> mainWorldOrbitNumber(const StarSystem& system);
// "(HZ+1)" for an offset of 1, "(HZ-2)" for -2, empty for 0.
QString habitableZoneText(qint64 hzOffset);
// The climate band of a world of the system by its offset from the habitable zone; a planet at
// orbit 0 or 1 is in the twilight zone whatever its profile. None for a system without stars.
std::optional<QString> climateBand(const StarSystem& system, const WorldData& world);

// The band of a world in the habitable zone itself.
inline constexpr const char* temperateBand = "Temperate";

} // namespace kelvara
