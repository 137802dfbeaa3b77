// A named set of hexes drawn on the star map as a cloud of one nebula type.
#pragma once

#include "model/json/json_document.h"
#include "model/galactic_coordinates.h"
#include "model/nebula_type.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

struct Nebula {
    QUuid id;
    // May be empty.
    QString name;
    NebulaType type = NebulaType::emission;
    // In stored order; may be empty.
    std::vector<GalacticCoordinates> hexes;

    friend bool operator==(const Nebula&, const Nebula&) = default;

    // Every key is required; throws JsonError otherwise.
    static Nebula fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const Nebula& nebula, size_t seed = 0) noexcept;

} // namespace kelvara
