/*
 * Checks the faction palette and the conversions around it: the order and raw names of its
 * entries, the text color paired with each, the parsing of color texts, and the step from a text
 * to the closest palette entry. Parsed colors are compared with a small tolerance, palette colors
 * exactly.
 */
#include "model/faction_color.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvara;

namespace kelvara {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of the types they print. Outside it, a failed check would fall back to another way of
// printing the value.
void PrintTo(const ColorComponents& c, std::ostream* os)
{
    *os << '(' << c.red << ", " << c.green << ", " << c.blue << ')';
}

void PrintTo(FactionColor value, std::ostream* os)
{
    *os << rawValue(value).toStdString();
}

} // namespace kelvara

namespace {

// Compares channel by channel within 1e-9, so a fraction such as 136 / 255 may be computed by
// another route and still match.
bool near(const ColorComponents& a, const ColorComponents& b)
{
    return std::abs(a.red - b.red) < 1e-9 && std::abs(a.green - b.green) < 1e-9
        && std::abs(a.blue - b.blue) < 1e-9;
}

} // namespace

TEST(FactionColor, PaletteOrderAndRawValues)
{
    const auto cases = allCases<FactionColor>();
    ASSERT_EQ(cases.size(), 24u);
    EXPECT_EQ(cases.front(), FactionColor::red);
    EXPECT_EQ(cases.back(), FactionColor::black);
    EXPECT_EQ(rawValue(FactionColor::orangeRed), "orangeRed");
    EXPECT_EQ(fromRawValue<FactionColor>("blueWhite"), FactionColor::blueWhite);
    EXPECT_EQ(fromRawValue<FactionColor>("Red"), std::nullopt);
    EXPECT_EQ(fromRawValue<FactionColor>("gray"), std::nullopt);
    EXPECT_EQ(color(FactionColor::indigo), (ColorComponents{0.52, 0.56, 0.98}));
    EXPECT_EQ(color(FactionColor::black), (ColorComponents{0.04, 0.06, 0.1}));
}

// Only the first letter ends up upper case: the inner capital of orangeRed is lost, giving
// "Orangered".
TEST(FactionColor, DisplayNames)
{
    EXPECT_EQ(displayName(FactionColor::red), "Red");
    EXPECT_EQ(displayName(FactionColor::orangeRed), "Orangered");
    EXPECT_EQ(displayName(FactionColor::yellowWhite), "Yellowwhite");
    EXPECT_EQ(displayName(FactionColor::blueWhite), "Bluewhite");
}

TEST(FactionColor, OnlyIndigoGreyAndBlackTakeLightText)
{
    const ColorComponents light{0.94, 0.96, 1.0};
    const ColorComponents dark{0, 0, 0};
    for (FactionColor value : allCases<FactionColor>()) {
        const bool isLight = value == FactionColor::indigo || value == FactionColor::grey
            || value == FactionColor::black;
        EXPECT_EQ(textColor(value), isLight ? light : dark) << rawValue(value).toStdString();
    }
    // Ties the light text color to the palette, so changing the white entry alone fails here.
    EXPECT_EQ(textColor(FactionColor::black), color(FactionColor::white));
}

TEST(FactionColor, ParsesColorTexts)
{
    struct Case {
        const char16_t* text;
        std::optional<ColorComponents> expected;
    };
    // Three digits are doubled, so f80 reads as ff8800 and its green is 0x88, or 136. With a sign,
    // "-00001" is -1, whose low 24 bits are ffffff, and "#-00100" is -256, which leaves ffff00.
    // Spaces, tabs and no-break spaces are trimmed at the ends, but a newline is not.
    const Case cases[] = {
        {u"red", ColorComponents{1, 0, 0}},
        {u" RED ", ColorComponents{1, 0, 0}},
        {u"\tGrey\u00A0", ColorComponents{0.5, 0.5, 0.5}},
        {u"#F00", ColorComponents{1, 0, 0}},
        {u"f80", ColorComponents{1, 136 / 255.0, 0}},
        {u"ff8800", ColorComponents{1, 136 / 255.0, 0}},
        {u"#FF8800", ColorComponents{1, 136 / 255.0, 0}},
        {u"  #00ff00\t", ColorComponents{0, 1, 0}},
        {u"bad", ColorComponents{0xbb / 255.0, 0xaa / 255.0, 0xdd / 255.0}},
        // A sign counts as one of the six characters; a negative value gives its low bits.
        {u"+fffff", ColorComponents{0x0f / 255.0, 1, 1}},
        {u"-00001", ColorComponents{1, 1, 1}},
        {u"#-00100", ColorComponents{1, 1, 0}},
        {u"+", std::nullopt},
        {u"-+1234", std::nullopt},
        {u"#+-123", std::nullopt},
        {u"#12345", std::nullopt},
        {u"1234567", std::nullopt},
        {u"##f00", std::nullopt},
        {u"", std::nullopt},
        {u" \t ", std::nullopt},
        {u"chartreuse", std::nullopt},
        {u"red\n", std::nullopt},
        {u"\nf00", std::nullopt},
        {u"ff 800", std::nullopt},
        {u"ggg", std::nullopt},
        {u"#\u0661\u0662\u0663", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto parsed = parseColorText(text);
        if (!c.expected) {
            EXPECT_EQ(parsed, std::nullopt) << text.toStdString();
            continue;
        }
        // Stops the test before the dereference below when a text that should parse does not.
        ASSERT_TRUE(parsed.has_value()) << text.toStdString();
        EXPECT_TRUE(near(*parsed, *c.expected)) << text.toStdString();
    }
}

TEST(FactionColor, NearestPaletteColor)
{
    struct Case {
        const char* text;
        FactionColor expected;
    };
    // A text that gives no color, such as the empty one or "#12345" with its five digits, falls
    // back to white. Pure blue is no palette color and lands on indigo, at (0.52, 0.56, 0.98).
    const Case cases[] = {
        {"red", FactionColor::red},
        // The web green (0, 0.5, 0) lies nearer the palette's black than its green.
        {"green", FactionColor::black},
        {"blue", FactionColor::indigo},
        {"gray", FactionColor::grey},
        {"grey", FactionColor::grey},
        {"#F0F5FF", FactionColor::white},
        {"0a0f1a", FactionColor::black},
        {"white", FactionColor::white},
        {"", FactionColor::white},
        {"chartreuse", FactionColor::white},
        {"#12345", FactionColor::white},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestFactionColor(QString::fromUtf8(c.text)), c.expected) << c.text;
}
