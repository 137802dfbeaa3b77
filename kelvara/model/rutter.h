// A known travel route between two hexes, owned by one faction.
#pragma once

#include "model/json/json_document.h"
#include "model/faction.h"
#include "model/galactic_coordinates.h"
#include "model/rutter_age.h"

#include <QUuid>

#include <optional>

namespace kelvara {

namespace json {
class TextWriter;
}

struct Rutter {
    QUuid id;
    // The owner, looked up with ZozuvuzezUniverse::faction(const Rutter&); it may name no faction.
    QUuid factionID;
    GalacticCoordinates start;
    GalacticCoordinates end;
    // Drawn heavier on the map.
    bool mainTradeRoute = false;
    RutterAge age = RutterAge::uncharted;
    // The whole faction that older files embedded under "faction" instead of "factionID". Reading
    // a universe re-points the rutter to the universe's faction of that name and drops this; it
    // is never written and takes no part in equality.
    std::optional<Faction> legacyFaction;

    friend bool operator==(const Rutter& a, const Rutter& b)
    {
        return a.id == b.id && a.factionID == b.factionID && a.start == b.start && a.end == b.end
            && a.mainTradeRoute == b.mainTradeRoute && a.age == b.age;
    }

    // "factionID" wins when present; otherwise "faction" is required and gives both the owner's
    // id and legacyFaction. Throws JsonError for anything else that does not read.
    static Rutter fromJson(const json::Value& value);
    // The record as JSON text, keys in order. Never writes "faction".
    void writeJson(json::TextWriter& writer) const;
};

// The identifier alone.
size_t qHash(const Rutter& rutter, size_t seed = 0) noexcept;

} // namespace kelvara
