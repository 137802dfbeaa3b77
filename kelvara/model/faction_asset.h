// Something a faction owns: a ship, a unit, a facility …
#pragma once

#include "model/json/json_document.h"
#include "model/asset_category.h"
#include "model/asset_type.h"
#include "model/galactic_coordinates.h"
#include "model/technology_level.h"

#include <QString>

namespace kelvara {

namespace json {
class TextWriter;
}

struct FactionAsset {
    QString name;
    AssetCategory category = AssetCategory::cunning;
    qint64 hp = 0;
    qint64 cost = 0;
    TechnologyLevel tl = TechnologyLevel::tl0;
    AssetType type = AssetType::starship;
    GalacticCoordinates location;
    // Free texts with no structure of their own.
    QString attack;
    QString counter;
    QString note;

    friend bool operator==(const FactionAsset&, const FactionAsset&) = default;

    // Every key is required; throws JsonError otherwise.
    static FactionAsset fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const FactionAsset& asset, size_t seed = 0) noexcept;

} // namespace kelvara
