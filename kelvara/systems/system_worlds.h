// The texts of a system's world list: the header counts, one section per star and one aligned row
// per world.
#pragma once

#include "model/star_system.h"
#include "model/world_data.h"

#include <QString>

#include <vector>

namespace kelvara {

// One row of the list. The list holds the worlds of the stars' own lists only; satellites kept
// inside another world are neither shown nor counted.
struct SystemWorldRow {
    WorldData world;
    // Not in the star's own orbit but around another body of that orbit.
    bool satellite = false;
    // "↳B" for a satellite, else the orbit number ("-1" for orbit P).
    QString orbitText;
    // The main world's name or "MW"; another world's display name.
    QString nameText;
    bool nameBold = false;
    // The compact population, empty for an uninhabited world.
    QString populationText;
    // The profile code alone in the compact form, else the whole profile line padded with blanks
    // to the system's longest line.
    QString profileText;

    friend bool operator==(const SystemWorldRow&, const SystemWorldRow&) = default;
};

struct SystemWorldSection {
    // "Primary — G2-V", "Companion — M4-V.o17"; empty in a single-star system.
    QString title;
    std::vector<SystemWorldRow> rows;

    friend bool operator==(const SystemWorldSection&, const SystemWorldSection&) = default;
};

struct SystemWorlds {
    // "3 bodies:"
    QString bodiesText;
    // "2 inhabited, total population: 1.1B", compact "2 w/pop, T: 1.1B".
    QString populationSummary;
    std::vector<SystemWorldSection> sections;

    friend bool operator==(const SystemWorlds&, const SystemWorlds&) = default;

    static SystemWorlds of(const StarSystem& system, bool compact);
};

// A star's worlds by orbit (P first), then by satellite orbit ("0" before "A" … "Z"), keeping the
// stored order among equals.
std::vector<WorldData> worldsInSatelliteOrder(const Star& star);
// The number of worlds with people, and their population added up (saturating at the largest
// qint64).
qint64 inhabitedWorldCount(const StarSystem& system);
qint64 totalPopulation(const StarSystem& system);
QString populationSummaryText(const StarSystem& system, bool compact);
// The character count of the system's longest profile line; 0 without worlds.
qint64 profileWidth(const StarSystem& system);
// The height the expanded list asks for, at most maxHeight: 18 points per world and per star
// title, plus 2.
qint64 worldListHeight(const StarSystem& system, qint64 maxHeight);

} // namespace kelvara
