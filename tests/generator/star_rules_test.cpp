/*
 * Checks the star rules over whole roll ranges where these are small, and by chosen rows
 * elsewhere. The luminosity table is compared directly, without dice. The correction test then
 * draws a flux and shows where the subtype overrides the table's answer.
 */
#include "generator/star_rules.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

TEST(StarRules, SpectralTypeByFlux)
{
    using S = SpectralType;
    // Entry 0 belongs to flux -5 and entry 10 to flux 5, so flux 0 picks entry 5, K. No flux gives
    // O or B.
    const std::vector<SpectralType> byRoll{S::A, S::A, S::F, S::F, S::G, S::K,
                                           S::K, S::M, S::M, S::M, S::M};
    for (int flux = -5; flux <= 5; ++flux) {
        ScriptedRandomSource random;
        appendFlux(random, flux);
        EXPECT_EQ(randomSpectralType(random), byRoll[size_t(flux + 5)]) << "flux " << flux;
        EXPECT_TRUE(random.finished());
    }
}

TEST(StarRules, LuminosityTable)
{
    using L = LuminosityClass;
    // Rows O B A F G K M, columns for the rolls 2 to 12.
    const std::vector<std::vector<L>> table{
        {L::Ib, L::II, L::III, L::III, L::III, L::V, L::V, L::V, L::IV, L::D, L::D},
        {L::Ib, L::II, L::III, L::III, L::III, L::III, L::V, L::V, L::IV, L::D, L::D},
        {L::Ib, L::II, L::III, L::IV, L::V, L::V, L::V, L::V, L::V, L::D, L::D},
        {L::III, L::IV, L::V, L::V, L::V, L::V, L::V, L::V, L::VI, L::D, L::D},
        {L::III, L::IV, L::V, L::V, L::V, L::V, L::V, L::V, L::VI, L::D, L::D},
        {L::III, L::IV, L::V, L::V, L::V, L::V, L::V, L::V, L::VI, L::D, L::D},
        {L::II, L::II, L::III, L::V, L::V, L::V, L::V, L::V, L::VI, L::D, L::D},
    };
    // The enumerator's number selects the row, so the table relies on SpectralType being declared
    // in the order O to M, and a further type would need a row of its own.
    for (SpectralType type : allCases<SpectralType>()) {
        for (int roll = 2; roll <= 12; ++roll) {
            EXPECT_EQ(luminosityClassForRoll(type, roll), table[size_t(type)][size_t(roll - 2)])
                << rawValue(type).toStdString() << " roll " << roll;
        }
    }
}

TEST(StarRules, LuminosityCorrectionsBySubclass)
{
    using L = LuminosityClass;
    using S = SpectralType;
    struct Case {
        SpectralType type;
        int subtype;
        int flux;
        LuminosityClass luminosity;
    };
    // The flux is looked up as roll flux + 7. Flux -4 is roll 3, which is IV in the K row, and
    // flux 3 is roll 10, which is VI in the F row; the subtype then decides whether that stays or
    // becomes V.
    const std::vector<Case> cases{
        {S::K, 5, -4, L::V},   // K5 subgiant is main sequence
        {S::K, 9, -4, L::V},
        {S::K, 4, -4, L::IV},  // below K5 it stays
        {S::F, 0, 3, L::V},    // F0 subdwarf is main sequence
        {S::F, 4, 3, L::V},
        {S::F, 5, 3, L::VI},   // from F5 it stays
        {S::G, 0, 3, L::VI},   // only F is corrected
        {S::K, 7, 3, L::VI},   // only the K subgiant is corrected
        {S::O, 2, -5, L::Ib},
        {S::M, 9, 5, L::D},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendFlux(random, c.flux);
        EXPECT_EQ(randomLuminosityClass(random, c.type, c.subtype), c.luminosity)
            << rawValue(c.type).toStdString() << c.subtype << " flux " << c.flux;
        EXPECT_TRUE(random.finished());
    }
}

TEST(StarRules, FarCompanionOrbitIsFifteenToTwenty)
{
    // One d6 is the whole input, so the six faces cover each possible orbit, from 1 + 14 to 6 +
    // 14.
    for (int face = 1; face <= 6; ++face) {
        ScriptedRandomSource random{ScriptedRandomSource::die(face)};
        EXPECT_EQ(rawValue(randomFarCompanionOrbit(random)), face + 14);
        EXPECT_TRUE(random.finished());
    }
}
