#include "generator/star_rules.h"

#include "generator/dice.h"

#include <QUuid>

#include <array>

namespace kelvara {

namespace {

using Lum = LuminosityClass;
using LuminosityRow = std::array<LuminosityClass, 11>;

// Rows in the order of SpectralType, columns for the rolls 2 to 12.
constexpr std::array<LuminosityRow, 7> luminosityTable{{
    {Lum::Ib, Lum::II, Lum::III, Lum::III, Lum::III, Lum::V, Lum::V, Lum::V, Lum::IV, Lum::D, Lum::D},
    {Lum::Ib, Lum::II, Lum::III, Lum::III, Lum::III, Lum::III, Lum::V, Lum::V, Lum::IV, Lum::D, Lum::D},
    {Lum::Ib, Lum::II, Lum::III, Lum::IV, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::D, Lum::D},
    {Lum::III, Lum::IV, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::VI, Lum::D, Lum::D},
    {Lum::III, Lum::IV, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::VI, Lum::D, Lum::D},
    {Lum::III, Lum::IV, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::VI, Lum::D, Lum::D},
    {Lum::II, Lum::II, Lum::III, Lum::V, Lum::V, Lum::V, Lum::V, Lum::V, Lum::VI, Lum::D, Lum::D},
}};

using Spec = SpectralType;
constexpr std::array<SpectralType, 11> spectralTypeTable{
    Spec::A, Spec::A, Spec::F, Spec::F, Spec::G, Spec::K, Spec::K, Spec::M, Spec::M, Spec::M, Spec::M};

} // namespace

SpectralType randomSpectralType(RandomSource& random)
{
    return spectralTypeTable[size_t(dice::flux(random) + 5)];
}

LuminosityClass luminosityClassForRoll(SpectralType spectralType, int roll)
{
    return luminosityTable[size_t(spectralType)][size_t(roll - 2)];
}

LuminosityClass randomLuminosityClass(RandomSource& random, SpectralType spectralType, qint64 subtype)
{
    const LuminosityClass luminosity = luminosityClassForRoll(spectralType, dice::flux(random) + 7);
    if (spectralType == SpectralType::K && subtype >= 5 && subtype <= 9 && luminosity == Lum::IV)
        return Lum::V;
    if (spectralType == SpectralType::F && subtype >= 0 && subtype <= 4 && luminosity == Lum::VI)
        return Lum::V;
    return luminosity;
}

Star randomStar(RandomSource& random, Orbits orbit)
{
    Star star;
    star.id = QUuid::createUuid();
    star.spectralType = randomSpectralType(random);
    star.temperature = qint64(random.randomBelow(10));
    star.luminosity = randomLuminosityClass(random, star.spectralType, star.temperature);
    const MassRange range = Star::massRange(star.spectralType, star.luminosity);
    star.mass = random.uniform(range.lower, range.upper);
    star.orbit = orbit;
    return star;
}

Orbits randomFarCompanionOrbit(RandomSource& random)
{
    return *orbitsFromRawValue(dice::d6(random) + 14);
}

} // namespace kelvara
