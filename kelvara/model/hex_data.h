// One occupied hex: its address, the star system there and the referee's notes.
#pragma once

#include "model/json/json_document.h"
#include "model/galactic_coordinates.h"
#include "model/star_system.h"

#include <QString>
#include <QUuid>

namespace kelvara {

namespace json {
class TextWriter;
}

struct HexData {
    QUuid id;
    // Fixed: moving a system to another hex means a new record.
    GalacticCoordinates coordinates;
    StarSystem starSystem;
    QString notes;

    friend bool operator==(const HexData&, const HexData&) = default;

    // Every key is required; throws JsonError otherwise.
    static HexData fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

} // namespace kelvara
