/*
 * Reads and writes a star as a JSON object and computes from its kind the short code, the
 * description, the habitable-zone orbit, a mass range and orbital periods. Reading and writing
 * share the same key constants, and a star's worlds are read and written as part of it. The
 * derived values are computed afresh at each call and not stored, so they follow a changed field
 * at once. The mass range takes both classes as arguments and needs no star.
 */
#include "model/star.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

#include <array>
#include <cmath>
#include <limits>

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kSpectralType = QStringLiteral("spectralType");
const QString kTemperature = QStringLiteral("temperature");
const QString kLuminosity = QStringLiteral("luminosity");
const QString kMass = QStringLiteral("mass");
const QString kOrbit = QStringLiteral("orbit");
const QString kWorlds = QStringLiteral("worlds");

// Orbit numbers of the habitable zone; rows by spectral type O to M, columns by luminosity
// class Ia to D.
constexpr std::array<std::array<int, 8>, 7> habitableZones{{
    {15, 15, 14, 13, 12, 11, 0, 1},
    {13, 13, 12, 11, 10, 9, 0, 0},
    {12, 11, 9, 7, 7, 7, 0, 0},
    {11, 10, 9, 6, 6, 5, 3, 0},
    {12, 10, 9, 7, 5, 3, 2, 0},
    {12, 10, 9, 8, 5, 2, 1, 0},
    {12, 11, 10, 9, 0, 0, 0, 0},
}};

// 365.25 days of 24 hours.
constexpr double hoursPerYear = 8766.0;

} // namespace

Star Star::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "Star");
    // Keys in the order of a saved file, for the quickest lookups.
    Star star;
    star.id = reader.uuid(kId);
    star.luminosity = reader.code<LuminosityClass>(kLuminosity);
    star.mass = reader.number(kMass);
    star.name = reader.string(kName);
    star.orbit = readOrbits(reader, kOrbit);
    star.spectralType = reader.code<SpectralType>(kSpectralType);
    star.temperature = reader.integer(kTemperature);
    star.worlds = reader.records<WorldData>(kWorlds);
    return star;
}

void Star::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kId, id);
    writer.member(kLuminosity, luminosity);
    writer.member(kMass, mass);
    writer.member(kName, name);
    writer.member(kOrbit, rawValue(orbit));
    writer.member(kSpectralType, spectralType);
    writer.member(kTemperature, temperature);
    writer.member(kWorlds, worlds);
    writer.endObject();
}

QString Star::code() const
{
    QString text = rawValue(spectralType) + QString::number(temperature) + QLatin1Char('-')
        + rawValue(luminosity);
    // The primary carries no suffix, so a code without ".o" stands for starOrbitP.
    if (orbit != Orbits::starOrbitP)
        text += QStringLiteral(".o") + QString::number(rawValue(orbit));
    return text;
}

QString Star::description() const
{
    return colorName(spectralType) + QLatin1Char(' ') + kelvara::description(luminosity);
}

Orbits Star::habitableZoneOrbit() const
{
    // The enumerator values serve as indices, G being row 4, so the order of both enums has to
    // match the rows and columns of the table; a reordered enum would still compile and read
    // another cell.
    return Orbits(habitableZones[size_t(spectralType)][size_t(luminosity)]);
}

MassRange Star::massRange(SpectralType spectralType, LuminosityClass luminosity)
{
    // The factor scales the range of the spectral type, which holds for class V as it stands: M
    // with class III gives 1.5 * 0.08 = 0.12 to 1.5 * 0.45 = 0.675. Class D returns at once, since
    // its range is the same for every spectral type.
    double factor = 1.0;
    switch (luminosity) {
    case LuminosityClass::D: return {0.6, 1.1};
    case LuminosityClass::Ia: factor = 3.0; break;
    case LuminosityClass::Ib: factor = 2.5; break;
    case LuminosityClass::II: factor = 2.0; break;
    case LuminosityClass::III: factor = 1.5; break;
    case LuminosityClass::IV: factor = 1.2; break;
    case LuminosityClass::V: factor = 1.0; break;
    case LuminosityClass::VI: factor = 0.8; break;
    }
    MassRange base;
    switch (spectralType) {
    case SpectralType::O: base = {16.0, 60.0}; break;
    case SpectralType::B: base = {2.1, 16.0}; break;
    case SpectralType::A: base = {1.4, 2.1}; break;
    case SpectralType::F: base = {1.04, 1.4}; break;
    case SpectralType::G: base = {0.8, 1.04}; break;
    case SpectralType::K: base = {0.45, 0.8}; break;
    case SpectralType::M: base = {0.08, 0.45}; break;
    }
    return {factor * base.lower, factor * base.upper};
}

qint64 Star::orbitalPeriodHours(Orbits bodyOrbit) const
{
    const double a = distanceAU(bodyOrbit);
    // Written so that a mass that is not a number gives 0 as well.
    if (!(a > 0.0) || !(mass > 0.0))
        return 0;
    // Kepler's third law in solar units: the period in years is the square root of a cubed over
    // the mass. At 4 AU around 1 solar mass that is sqrt(64) = 8 years, or 70128 hours.
    const double hours = std::round(std::sqrt(a * a * a / mass) * hoursPerYear);
    // 2^63 is exact as a double; a tiny mass can push the period past it or to infinity.
    if (!(hours < 9223372036854775808.0))
        return std::numeric_limits<qint64>::max();
    return qint64(hours);
}

} // namespace kelvara
