/*
 * Pins the lookups from star codes to their text, and from a gas giant's size number to its
 * diameter, gravity and label. Code matching is exact, letter case included, and gives nullopt for
 * unknown text, whereas the size lookup answers even at both ends of the qint64 range.
 */
#include "model/gas_giant_profile.h"
#include "model/luminosity_class.h"
#include "model/spectral_type.h"

#include <gtest/gtest.h>

using namespace kelvara;

TEST(StellarCodeTables, RawValuesMatchExactly)
{
    EXPECT_EQ(allCases<SpectralType>().size(), 7u);
    EXPECT_EQ(rawValue(SpectralType::K), "K");
    EXPECT_EQ(fromRawValue<SpectralType>("G"), SpectralType::G);
    EXPECT_EQ(fromRawValue<SpectralType>("g"), std::nullopt);

    EXPECT_EQ(allCases<LuminosityClass>().size(), 8u);
    EXPECT_EQ(rawValue(LuminosityClass::III), "III");
    EXPECT_EQ(fromRawValue<LuminosityClass>("Ia"), LuminosityClass::Ia);
    EXPECT_EQ(fromRawValue<LuminosityClass>("v"), std::nullopt);
    EXPECT_EQ(fromRawValue<LuminosityClass>("VII"), std::nullopt);
}

TEST(StellarCodeTables, DisplayTexts)
{
    EXPECT_EQ(description(LuminosityClass::Ia), "HL Supergiant");
    EXPECT_EQ(description(LuminosityClass::V), "Main Sequence");
    EXPECT_EQ(description(LuminosityClass::D), "White Dwarf");
    EXPECT_EQ(colorName(SpectralType::A), "White (blue-white)");
    EXPECT_EQ(colorName(SpectralType::M), "Orange-Red");
    // Walks each case, so one added without a text fails here even if no line above names it.
    for (SpectralType type : allCases<SpectralType>())
        EXPECT_FALSE(colorName(type).isEmpty());
    for (LuminosityClass luminosity : allCases<LuminosityClass>())
        EXPECT_FALSE(description(luminosity).isEmpty());
}

TEST(GasGiantProfile, BySize)
{
    struct Case { qint64 size; qint64 diameter; double gravity; const char* label; };
    // Sizes up to 20 share one result and those from 32 up another: -3 still gives 20000 and the
    // largest qint64 gives 350000. An empty label, as for 22, is a valid result.
    const Case cases[] = {
        {std::numeric_limits<qint64>::min(), 20000, 1.1, ""},
        {-3, 20000, 1.1, ""},
        {20, 20000, 1.1, ""},
        {21, 30000, 1.2, "Neptune"},
        {22, 40000, 1.2, ""},
        {25, 70000, 1.2, "Saturn"},
        {27, 90000, 2.5, "Jupiter"},
        {28, 125000, 2.6, "2 Mj"},
        {31, 250000, 2.6, "8 Mj"},
        {32, 350000, 2.4, ">10 Mj"},
        {std::numeric_limits<qint64>::max(), 350000, 2.4, ">10 Mj"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gasGiantProfile(c.size), (GasGiantProfile{c.diameter, c.gravity, c.label}))
            << c.size;
}
