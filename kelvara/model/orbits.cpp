/*
 * Converts between orbits, their numbers and their distances. Numbers start at -1, so a table
 * index is the orbit number plus one. Both readers go through orbitsFromRawValue, which holds the
 * range check.
 */
#include "model/orbits.h"

#include "model/json/json_error.h"
#include "model/json/json_fields.h"

namespace kelvara {

namespace {

constexpr int firstOrbit = -1;
constexpr int lastOrbit = 20;

// Indexed from orbit -1: orbit 0 is at 0.2 and orbit 3 at 1.0.
constexpr std::array<double, 22> distances{
    0.0, 0.2, 0.4, 0.7, 1.0, 1.6, 2.8, 5.2, 10.0, 19.6, 38.8, 77.2, 154.0, 307.6, 614.8, 1229.2, 2458.0, 4915.6, 9830.8, 19661.2, 39322.0, 78643.6,
};

} // namespace

std::array<Orbits, 22> allOrbits()
{
    std::array<Orbits, 22> orbits{};
    for (int i = 0; i < int(orbits.size()); ++i)
        orbits[size_t(i)] = Orbits(firstOrbit + i);
    return orbits;
}

int rawValue(Orbits orbit)
{
    return int(orbit);
}

std::optional<Orbits> orbitsFromRawValue(qint64 number)
{
    // Checked as 64 bits before narrowing, since 4294967296 cut to an int could pass as orbit 0.
    if (number < firstOrbit || number > lastOrbit)
        return std::nullopt;
    return Orbits(int(number));
}

Orbits readOrbits(const json::Value& value)
{
    const qint64 number = json::toInteger(value, "Orbits");
    if (auto orbit = orbitsFromRawValue(number))
        return *orbit;
    throw JsonError(QStringLiteral("Orbits: unknown orbit number %1").arg(number));
}

Orbits readOrbits(const json::ObjectReader& reader, const QString& key)
{
    // Looked up outside the try block, so an error from the lookup itself passes on unchanged.
    const json::Value value = reader.value(key);
    try {
        return readOrbits(value);
    } catch (const JsonError& error) {
        reader.fail(key, error.message());
    }
}

double distanceAU(Orbits orbit)
{
    // There is no bounds check: the orbit must be one of the enumerators.
    return distances[size_t(rawValue(orbit) - firstOrbit)];
}

} // namespace kelvara
