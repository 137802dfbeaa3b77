// The in-game date of a faction note.
#pragma once

#include "model/json/json_document.h"

#include <QHashFunctions>

namespace kelvara {

namespace json {
class TextWriter;
}

// Any four integers; nothing checks their ranges, and dates have no order, only equality.
struct Stardate {
    qint64 year = 0;
    qint64 day = 0;
    qint64 hour = 0;
    qint64 minute = 0;

    friend bool operator==(const Stardate&, const Stardate&) = default;

    // Every key is required; throws JsonError otherwise.
    static Stardate fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const Stardate& date, size_t seed = 0) noexcept;

} // namespace kelvara
