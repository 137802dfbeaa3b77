// A titled, dated text about a faction.
#pragma once

#include "model/json/json_document.h"
#include "model/stardate.h"

#include <QString>

namespace kelvara {

namespace json {
class TextWriter;
}

// Identified by an integer within its faction; nothing checks that the numbers are distinct.
struct FactionNote {
    qint64 id = 0;
    QString title;
    Stardate date;
    QString content;

    friend bool operator==(const FactionNote&, const FactionNote&) = default;

    // Every key is required; throws JsonError otherwise.
    static FactionNote fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const FactionNote& note, size_t seed = 0) noexcept;

} // namespace kelvara
