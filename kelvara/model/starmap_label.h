// Free text placed at a hex of the star map.
#pragma once

#include "model/json/json_document.h"
#include "model/faction_color.h"
#include "model/galactic_coordinates.h"

#include <QString>
#include <QUuid>

namespace kelvara {

namespace json {
class TextWriter;
}

struct StarmapLabel {
    QUuid id;
    QString text;
    // Font size in points.
    double size = 0;
    FactionColor color = FactionColor::white;
    // Rotation of the text in radians, written as a plain JSON number.
    double angle = 0;
    GalacticCoordinates position;
    // A free grouping word by which the map hides labels; "" is no category.
    QString category;

    friend bool operator==(const StarmapLabel&, const StarmapLabel&) = default;

    // "category" may be absent or null and reads as ""; "angle" reads from a number or from an
    // object with a "radians" number, the form other programs of this format write. Every other
    // key is required; throws JsonError otherwise.
    static StarmapLabel fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const StarmapLabel& label, size_t seed = 0) noexcept;

} // namespace kelvara
