// The orbit of a companion star or of a world around its star, stored as its orbit number.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kelvara {

namespace json {
class ObjectReader;
class Value;
}

// The value of each case is its orbit number, which is also its JSON form. starOrbitP is the
// primary's own place.
enum class Orbits {
    starOrbitP = -1,
    starOrbit0 = 0,
    starOrbit1,
    starOrbit2,
    starOrbit3,
    starOrbit4,
    starOrbit5,
    starOrbit6,
    starOrbit7,
    starOrbit8,
    starOrbit9,
    starOrbit10,
    starOrbit11,
    starOrbit12,
    starOrbit13,
    starOrbit14,
    starOrbit15,
    starOrbit16,
    starOrbit17,
    starOrbit18,
    starOrbit19,
    starOrbit20,
};

// Every orbit from starOrbitP to starOrbit20.
std::array<Orbits, 22> allOrbits();

int rawValue(Orbits orbit);
// The orbit with number -1 to 20, or none.
std::optional<Orbits> orbitsFromRawValue(qint64 number);
// Throws JsonError for anything but an integer from -1 to 20.
Orbits readOrbits(const json::Value& value);
// The orbit under a key of an object, its error naming the record and key.
Orbits readOrbits(const json::ObjectReader& reader, const QString& key);

// The distance from the star in astronomical units (0 for starOrbitP).
double distanceAU(Orbits orbit);

} // namespace kelvara
