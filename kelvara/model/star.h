// A star of a system with the worlds that orbit it, and the values derived from its kind.
#pragma once

#include "model/json/json_document.h"
#include "model/luminosity_class.h"
#include "model/orbits.h"
#include "model/spectral_type.h"
#include "model/world_data.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

// In solar masses.
struct MassRange {
    double lower = 0.0;
    double upper = 0.0;

    friend bool operator==(const MassRange&, const MassRange&) = default;
};

struct Star {
    QUuid id;
    QString name;
    SpectralType spectralType = SpectralType::G;
    // The spectral subclass 0 to 9 written after the type letter.
    qint64 temperature = 0;
    LuminosityClass luminosity = LuminosityClass::V;
    // In solar masses.
    double mass = 1.0;
    // starOrbitP for the primary, an orbit number for a companion.
    Orbits orbit = Orbits::starOrbitP;
    // The bodies orbiting the star itself; satellites hang below their planet.
    std::vector<WorldData> worlds;

    friend bool operator==(const Star&, const Star&) = default;

    // Every key is required; throws JsonError otherwise.
    static Star fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;

    // "G2-V" for a primary, "M4-V.o5" for a companion in orbit 5.
    QString code() const;
    // "Yellow Main Sequence" …
    QString description() const;
    Orbits habitableZoneOrbit() const;
    static MassRange massRange(SpectralType spectralType, LuminosityClass luminosity);
    // Whole hours for one revolution at the orbit. 0 for starOrbitP and for a mass that is not
    // positive (or not a number); the largest qint64 when the period does not fit.
    qint64 orbitalPeriodHours(Orbits bodyOrbit) const;
};

} // namespace kelvara
