// One world of a star system (planet, satellite, belt or gas giant) with its profile and satellites.
#pragma once

#include "model/json/json_document.h"
#include "model/faction.h"
#include "model/orbits.h"
#include "model/planet_orbits.h"
#include "model/race.h"
#include "model/trade_class.h"
#include "model/uwp.h"
#include "model/world_tag.h"
#include "model/world_type.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

struct HexData;

struct WorldData {
    QUuid id;
    QString name;
    // The system's main world is the first world so marked.
    bool mainWorld = false;
    WorldType type = WorldType::planet;
    Orbits sunOrbit = Orbits::starOrbit0;
    // planetOrbit0 for a world that orbits the star itself.
    PlanetOrbits satelliteOrbit = PlanetOrbits::planetOrbit0;
    std::vector<WorldData> satellites;
    // Orbits from the habitable zone: negative nearer the star, positive farther out.
    qint64 hzOffset = 0;
    UWP uwp;
    // In hours.
    qint64 dayLength = 0;
    // In hours.
    qint64 yearLength = 0;
    bool tideLocked = false;
    Race prevalentRace = Race::human;
    std::vector<QUuid> factionIDs;
    std::vector<WorldTag> worldTags;
    std::vector<TradeClass> tradeClasses;
    QString notes;
    QString image;
    // Whole factions that older files embedded under "factions"; read, never written. The
    // universe re-points factionIDs by name after reading and then drops the list.
    std::optional<std::vector<Faction>> legacyFactions;

    friend bool operator==(const WorldData&, const WorldData&) = default;

    // Throws JsonError for a missing required key, a mistyped value or an unknown code. Without
    // "tradeClasses" the classes are derived from the profile, climate and tide lock.
    static WorldData fromJson(const json::Value& value);
    // The record as JSON text, keys in order. The 18 stored keys; never "factions".
    void writeJson(json::TextWriter& writer) const;

    // The climate input, 0 to 6, of the trade-class rules.
    int climateCode() const;
    // In Earth masses; 0 for a world that is no gas giant and whose size is not 1 to 16.
    double mass() const;

    // "Planet", "Close Satellite Orbiting A Gg", "Large Gas Giant (Jupiter)"; "Asteroid Belt" for
    // any world of size 0.
    QString typeDisplayName() const;
    // The name on one line (oneLineText), or the type name when the name is empty or equals it.
    QString displayName() const;
    // Such as "D:24h\Y:365d", "D:Tz\Y:1.0y" or "D:2d(L)\Y:1.0y"; belts show the year alone.
    QString compactDayYearText() const;
    // The two-letter codes of the trade classes, in order, joined by blanks.
    QString tradeClassCodes() const;
    // The profile code, the digits of population multiplier, belts and gas giants, the day and
    // year, and the trade-class codes in brackets: "A867A69-F — 312 D:24h\Y:365d [Hi In]".
    QString profileLine(qint64 belts, qint64 gasGiants) const;
    // The Markdown text of a main world that the map copies to the clipboard, ending with a rule.
    QString markdownSummary(qint64 belts, qint64 gasGiants, const std::vector<Faction>& factions,
                            const HexData& hex) const;

    // The long day text: "Tide-locked (no day/night)" when tide-locked with a day as long as the
    // year, the day length followed by " (tide-locked)" when otherwise tide-locked, else the length.
    QString dayLengthText() const;

    // In standard hours, days or years: "47 Std. hr", "2 Std. days", "1.0 Std. years"; "—" for
    // a length that is not positive. Fractions and grouping follow the default locale.
    static QString lengthText(qint64 hours);
    // The same thresholds, short: "47h", "2d", "1.0y", "100y", "—".
    static QString shortLengthText(qint64 hours);
};

// A density in the default locale's number format, rounded to six decimals first so that a drawn
// density such as 0.8899999999999999 reads 0.89.
QString densityNumberText(double density);

} // namespace kelvara
