/*
 * Reads and writes a star system as JSON and answers questions about its worlds. Both searches,
 * for the main world and for an identifier, go through one helper that walks the stars in order
 * and the worlds within each, and yields a pair of indices. The main-world pointer is built from
 * those indices. The belt and gas-giant counts are stored fields, handed on to a world's profile
 * line and not counted from the worlds.
 */
#include "model/star_system.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kStars = QStringLiteral("stars");
const QString kGasGiant = QStringLiteral("gasGiant");
const QString kPlanetoidBelts = QStringLiteral("planetoidBelts");
const QString kTotalNumberOfWorlds = QStringLiteral("totalNumberOfWorlds");
const QString kZozuvuzezs = QStringLiteral("zozuvuzezs");
const QString kSathar = QStringLiteral("sathar");
const QString kOther = QStringLiteral("other");
const QString kSurveyed = QStringLiteral("surveyed");

// Stops at the first match, so of two matching worlds the one under the earlier star wins. A star
// without worlds is passed over.
template <typename Matches>
std::optional<WorldIndices> findWorld(const std::vector<Star>& stars, Matches matches)
{
    for (size_t s = 0; s < stars.size(); ++s) {
        const std::vector<WorldData>& worlds = stars[s].worlds;
        for (size_t w = 0; w < worlds.size(); ++w)
            if (matches(worlds[w]))
                return WorldIndices{s, w};
    }
    return std::nullopt;
}

} // namespace

StarSystem StarSystem::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "StarSystem");
    // Keys in the order of a saved file, for the quickest lookups.
    StarSystem system;
    system.gasGiant = reader.integer(kGasGiant);
    system.id = reader.uuid(kId);
    system.name = reader.string(kName);
    system.other = reader.boolean(kOther);
    system.planetoidBelts = reader.integer(kPlanetoidBelts);
    system.sathar = reader.boolean(kSathar);
    system.stars = reader.records<Star>(kStars);
    // writeJson puts this key in every time, so a record read without it gains it at the next
    // save.
    system.surveyed = reader.optionalBoolean(kSurveyed).value_or(false);
    system.totalNumberOfWorlds = reader.integer(kTotalNumberOfWorlds);
    system.zozuvuzezs = reader.boolean(kZozuvuzezs);
    return system;
}

void StarSystem::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kGasGiant, gasGiant);
    writer.member(kId, id);
    writer.member(kName, name);
    writer.member(kOther, other);
    writer.member(kPlanetoidBelts, planetoidBelts);
    writer.member(kSathar, sathar);
    writer.member(kStars, stars);
    writer.member(kSurveyed, surveyed);
    writer.member(kTotalNumberOfWorlds, totalNumberOfWorlds);
    writer.member(kZozuvuzezs, zozuvuzezs);
    writer.endObject();
}

const WorldData* StarSystem::mainWorld() const
{
    const auto indices = mainWorldIndices();
    if (!indices)
        return nullptr;
    return &stars[indices->star].worlds[indices->world];
}

std::vector<WorldData> StarSystem::allWorlds() const
{
    // Filled with copies, so the result stays usable after the system changes, and a change to it
    // does not reach the system.
    std::vector<WorldData> worlds;
    for (const Star& star : stars)
        worlds.insert(worlds.end(), star.worlds.begin(), star.worlds.end());
    return worlds;
}

std::optional<WorldIndices> StarSystem::mainWorldIndices() const
{
    return findWorld(stars, [](const WorldData& world) { return world.mainWorld; });
}

std::optional<WorldIndices> StarSystem::worldIndices(const QUuid& worldId) const
{
    return findWorld(stars, [&](const WorldData& world) { return world.id == worldId; });
}

std::optional<Orbits> StarSystem::habitableZoneOrbit() const
{
    // front() on an empty vector is undefined, so this check has to come first.
    if (stars.empty())
        return std::nullopt;
    return stars.front().habitableZoneOrbit();
}

QString StarSystem::profileLine(const WorldData& world) const
{
    // Belts go before gas giants; both counts have the same type, so the compiler would not notice
    // a swap.
    return world.profileLine(planetoidBelts, gasGiant);
}

} // namespace kelvara
