// A named list of factions, held by their identifiers.
#pragma once

#include "model/json/json_document.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

// Keeps its order and does not check that each identifier names a faction of the universe.
struct FactionList {
    QUuid id;
    QString name;
    std::vector<QUuid> factionIDs;

    friend bool operator==(const FactionList&, const FactionList&) = default;

    // Every key is required; throws JsonError otherwise.
    static FactionList fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;
};

size_t qHash(const FactionList& list, size_t seed = 0) noexcept;

} // namespace kelvara
