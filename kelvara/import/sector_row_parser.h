// One row of the sector-data service's world table turned into a hex record with its system and
// main world, and the display names of allegiance codes.
#pragma once

#include "import/reply_readers.h"
#include "import/tab_delimited.h"

#include "model/galactic_coordinates.h"
#include "model/hex_data.h"
#include "model/race.h"
#include "model/random_source.h"
#include "model/star.h"
#include "model/trade_class.h"
#include "model/uwp.h"
#include "model/world_tag.h"

#include <QString>

#include <optional>
#include <vector>

namespace kelvara::travellermap {

struct ImportedWorld {
    GalacticCoordinates coordinates;
    // One system whose primary holds the main world as its only world.
    HexData hexData;
    // The allegiance cell as read; empty when the cell is empty or holds a placeholder.
    QString allegiance;

    friend bool operator==(const ImportedWorld&, const ImportedWorld&) = default;
};

// A worlds count beyond this, either way, is treated as unreadable.
inline constexpr qint64 maxWorldsCount = 1'000'000;

// The world of a row at its hex in the sector (sectorX, sectorY), the universe's sector numbers;
// none when the hex is not four characters with two integer halves, lies outside 0101 to 3240, or
// the profile has fewer than seven characters. Star masses and companion orbits are drawn from `random`; every record gets
// a fresh identifier.
std::optional<ImportedWorld> importedWorld(const SectorRow& row, qint64 sectorX, qint64 sectorY,
                                           const AllegianceNames& allegiances, RandomSource& random);

// The fetched name when non-empty, else the built-in name of the code, else that of its first two
// characters (codes of three characters or more), else the code; "Unknown Allegiance" for an empty
// code that nothing names.
QString allegianceName(const QString& code, const AllegianceNames& allegiances);

// "--" and "??" stand in the service's data where a world has no allegiance.
bool isPlaceholderAllegiance(const QString& code);
// The code, or the empty text for a placeholder.
QString allegianceCode(const QString& cell);

// The steps of a row, each a function of the cells it reads.

// None for a profile of fewer than seven characters. Unreadable characters give 0, an unknown
// starport typeX; the tech level is the first character after the last "-".
std::optional<UWP> parseUWP(const QString& profile, const QString& bases, const QString& pbg);
// The extended-hex digit at `position` of the PBG cell; 0 when absent or not a digit or capital.
qint64 pbgDigit(const QString& pbg, qsizetype position);
// The stars of the stellar cell, the primary first in orbit P, companions in distinct far orbits.
// A companion for which all six far orbits are taken is left out.
std::vector<Star> parseStars(const QString& stellar, RandomSource& random);
Star defaultPrimaryStar(RandomSource& random);
// The classes named by remark tokens, in order; a token longer than two characters starting with
// "Rs" is a research station.
std::vector<TradeClass> tradeClasses(const QString& remarks);
// The sophont of the largest population among the remarks; the earlier one on a tie. A four-letter
// code with the population letter "W" (the whole population) ranks above every digit.
std::optional<Race> sophontRace(const QString& remarks);
// The race of the remarks when its sophonts make up half the population or more ("W" or a digit of
// 5 or more), else the race of the allegiance, else the sophont race however few, else human.
Race prevalentRace(const QString& remarks, const QString& allegiance);
std::optional<Race> raceForAllegiance(const QString& code);
std::optional<Race> raceForAllegiancePrefix(const QString& prefix);
// Amber for "A" and "U" (unabsorbed), red for "R" and "F" (forbidden), in any letter case; no tag
// for any other zone.
std::vector<WorldTag> zoneTags(const QString& zone);

} // namespace kelvara::travellermap
