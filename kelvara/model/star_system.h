// The star system of one hex: its stars with their worlds, body counts and awareness flags.
#pragma once

#include "model/json/json_document.h"
#include "model/star.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

// Where a top-level world sits: its star in `stars`, its place in that star's `worlds`.
struct WorldIndices {
    size_t star = 0;
    size_t world = 0;

    friend bool operator==(const WorldIndices&, const WorldIndices&) = default;
};

struct StarSystem {
    QUuid id;
    // May be empty.
    QString name;
    // The primary first, then the companions.
    std::vector<Star> stars;
    qint64 gasGiant = 0;
    qint64 planetoidBelts = 0;
    // As recorded by the generator.
    qint64 totalNumberOfWorlds = 0;
    // Awareness of the three powers.
    bool zozuvuzezs = false;
    bool sathar = false;
    bool other = false;
    bool surveyed = false;

    friend bool operator==(const StarSystem&, const StarSystem&) = default;

    // "surveyed" is optional (false); every other key is required.
    static StarSystem fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;

    // The first top-level world marked as main world, stars in order; null when there is none.
    // The pointer lives as long as this system is unchanged.
    const WorldData* mainWorld() const;
    // The top-level worlds of all stars in star order; satellites are not included.
    std::vector<WorldData> allWorlds() const;
    std::optional<WorldIndices> mainWorldIndices() const;
    // Searches top-level worlds only.
    std::optional<WorldIndices> worldIndices(const QUuid& worldId) const;
    // The habitable-zone orbit of the primary; none for a system without stars.
    std::optional<Orbits> habitableZoneOrbit() const;
    // The line the system list shows for one of the system's worlds, with this system's belt
    // and gas-giant counts.
    QString profileLine(const WorldData& world) const;
};

} // namespace kelvara
