// One world of a star system (planet, satellite, belt or gas giant) with its profile and satellites.
#pragma once

#include "model/faction.h"
#include "model/orbits.h"
#include "model/planet_orbits.h"
#include "model/race.h"
#include "model/trade_class.h"
#include "model/uwp.h"
#include "model/world_tag.h"
#include "model/world_type.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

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
    static WorldData fromJson(const QJsonValue& value);
    // The 18 stored keys; never "factions".
    QJsonObject toJson() const;

    // The climate input, 0 to 6, of the trade-class rules.
    int climateCode() const;
    // In Earth masses; 0 for a world that is no gas giant and whose size is not 1 to 16.
    double mass() const;
};

} // namespace kelvara
