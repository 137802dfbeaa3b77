// A power of the universe: its identity, home hex, colour, ratings, tags, assets and notes.
#pragma once

#include "model/json/json_document.h"
#include "model/faction_asset.h"
#include "model/faction_category.h"
#include "model/faction_color.h"
#include "model/faction_note.h"
#include "model/faction_tag.h"
#include "model/galactic_coordinates.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

// Worlds, rutters and faction lists refer to a faction by its id. The record checks no range and
// lets a tag appear more than once.
struct Faction {
    QUuid id;
    QString name;
    // The short name, stored under the key "short".
    QString shortName;
    // Column and row 0 by default, which lies outside the grid of any sector.
    GalacticCoordinates homeworld;
    FactionCategory category = FactionCategory::other;
    FactionColor color = FactionColor::black;
    QString description;
    qint64 hp = 0;
    qint64 force = 1;
    qint64 cunning = 1;
    qint64 wealth = 1;
    qint64 credits = 0;
    qint64 xp = 0;
    std::vector<FactionTag> tags;
    std::vector<FactionAsset> assets;
    std::vector<FactionNote> notes;

    friend bool operator==(const Faction&, const Faction&) = default;

    // The order of faction lists: by name lower-cased in the user's locale, then compared by code
    // points of the canonically composed texts, without collation. Names that differ only in
    // letter case are neither less nor greater, whatever the other fields hold.
    friend bool operator<(const Faction& a, const Faction& b);

    // Only "id" is required; every other key that is absent or null takes the default above.
    // Throws JsonError for a wrong type or an unknown category, colour or tag.
    static Faction fromJson(const json::Value& value);
    // The record as JSON text, keys in order. Writes all sixteen keys.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const Faction& faction, size_t seed = 0) noexcept;

// Sorts by the order above, keeping factions of equal names in their current order.
void sortByName(std::vector<Faction>& factions);

} // namespace kelvara
