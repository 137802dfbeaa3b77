/*
 * Rolls stars by looking up dice results in two tables. A new star is built as a chain: the
 * spectral type and subclass steer the luminosity class, and type and class together set the range
 * for the mass. Changing the order of these steps would make a later one read a value not yet set.
 */
#include "generator/star_rules.h"

#include "generator/dice.h"

#include <QUuid>

#include <array>

namespace kelvara {

namespace {

using LuminosityRow = std::array<LuminosityClass, 11>;

// Rows in the order of SpectralType, columns for the rolls 2 to 12.
constexpr std::array<LuminosityRow, 7> luminosityTable = [] {
    using enum LuminosityClass;
    // The lookup uses the enum's numeric value as the row index, so a change to the order of
    // SpectralType must be repeated here.
    return std::array<LuminosityRow, 7>{{
        {Ib, II, III, III, III, V, V, V, IV, D, D},
        {Ib, II, III, III, III, III, V, V, IV, D, D},
        {Ib, II, III, IV, V, V, V, V, V, D, D},
        {III, IV, V, V, V, V, V, V, VI, D, D},
        {III, IV, V, V, V, V, V, V, VI, D, D},
        {III, IV, V, V, V, V, V, V, VI, D, D},
        {II, II, III, V, V, V, V, V, VI, D, D},
    }};
}();

// The type for flux −5 to +5.
constexpr std::array<SpectralType, 11> spectralTypeTable = [] {
    using enum SpectralType;
    // Flux favours the middle: of 36 outcomes A gets 3, F 7, G 5, K 11 and M 10.
    return std::array<SpectralType, 11>{A, A, F, F, G, K, K, M, M, M, M};
}();

} // namespace

SpectralType randomSpectralType(RandomSource& random)
{
    return spectralTypeTable[size_t(dice::flux(random) + 5)];
}

LuminosityClass luminosityClassForRoll(SpectralType spectralType, int roll)
{
    // The roll must lie in 2 to 12, because the array access does not check its bounds.
    return luminosityTable[size_t(spectralType)][size_t(roll - 2)];
}

LuminosityClass randomLuminosityClass(RandomSource& random, SpectralType spectralType, qint64 subtype)
{
    const LuminosityClass luminosity = luminosityClassForRoll(spectralType, dice::flux(random) + 7);
    if (spectralType == SpectralType::K && subtype >= 5 && subtype <= 9
        && luminosity == LuminosityClass::IV)
        return LuminosityClass::V;
    if (spectralType == SpectralType::F && subtype >= 0 && subtype <= 4
        && luminosity == LuminosityClass::VI)
        return LuminosityClass::V;
    return luminosity;
}

Star randomStar(RandomSource& random, Orbits orbit)
{
    Star star;
    star.id = QUuid::createUuid();
    star.spectralType = randomSpectralType(random);
    // The field temperature holds the subclass digit, which the luminosity corrections test as
    // subtype.
    star.temperature = qint64(random.randomBelow(10));
    star.luminosity = randomLuminosityClass(random, star.spectralType, star.temperature);
    const MassRange range = Star::massRange(star.spectralType, star.luminosity);
    star.mass = random.uniform(range.lower, range.upper);
    star.orbit = orbit;
    return star;
}

Orbits randomFarCompanionOrbit(RandomSource& random)
{
    // The dereference relies on 15 to 20 all being valid orbits.
    return *orbitsFromRawValue(dice::d6(random) + 14);
}

} // namespace kelvara
