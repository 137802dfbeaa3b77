/*
 * Pins down how a hex's sector, column and row are read from and written to JSON, and how they
 * turn into the short texts users see. The JSON tests go through one parsing helper; the others
 * compare tables of inputs with exact labels, including values off the map, which must still give
 * a text. The last test checks the digit alphabet in both directions.
 */
#include "model/galactic_coordinates.h"
#include "model/json/json_error.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace kelvara;

namespace {

// Malformed text becomes an empty object, which reads as all zeros, so a typo in a literal shows
// up as wrong coordinates and not as a parse error.
GalacticCoordinates parse(const char* json)
{
    return test::fromQJson<GalacticCoordinates>(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(GalacticCoordinates, ReadsEveryKeyAsOptional)
{
    EXPECT_EQ(parse("{}"), (GalacticCoordinates{0, 0, 0, 0}));
    EXPECT_EQ(parse(R"({"sectorX": 1, "row": 5})"), (GalacticCoordinates{1, 0, 0, 5}));
    EXPECT_EQ(parse(R"({"sectorX": null, "sectorY": -3, "column": 7, "row": 9})"),
              (GalacticCoordinates{0, -3, 7, 9}));
    EXPECT_THROW(parse(R"({"row": "5"})"), JsonError);
    EXPECT_THROW(parse(R"({"row": 5.5})"), JsonError);
}

TEST(GalacticCoordinates, WritesAllFourKeys)
{
    // No component is zero: a missing key reads as 0, so a key lost on the way would otherwise go
    // unnoticed.
    const GalacticCoordinates c{-2, 3, 12, 40};
    const QJsonObject json = test::toJsonObject(c);
    EXPECT_EQ(json.size(), 4);
    EXPECT_EQ(test::fromQJson<GalacticCoordinates>(json), c);
}

TEST(GalacticCoordinates, Description)
{
    struct Case { GalacticCoordinates c; const char* text; };
    // Sector parts are neither padded nor separated, so 1 and 12 give "112". Column and row get a
    // "0" in front whenever they are below 10, negatives included: -3 becomes "0-3".
    const Case cases[] = {
        {{0, 0, 1, 2}, "00-0102"},
        {{-1, 2, 32, 40}, "A2-3240"},
        {{3, -2, 5, 17}, "3B-0517"},
        {{0, 0, 0, 0}, "00-0000"},
        {{-26, -27, 123, -3}, "Z[-1230-3"},
        {{1, 12, 7, 7}, "112-0707"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.c.description(), QString::fromUtf8(c.text)) << c.text;
}

TEST(GalacticCoordinates, SectorLabelFallsBackToDecimalWithoutACharacter)
{
    EXPECT_EQ(GalacticCoordinates::sectorComponentLabel(0), "0");
    EXPECT_EQ(GalacticCoordinates::sectorComponentLabel(-1), "A");
    EXPECT_EQ(GalacticCoordinates::sectorComponentLabel(-(0xD800 - 64)), "-55232");
    EXPECT_EQ(GalacticCoordinates::sectorComponentLabel(-(0x110000 - 64)), "-1114048");
    EXPECT_EQ(GalacticCoordinates::sectorComponentLabel(std::numeric_limits<qint64>::min()),
              "-9223372036854775808");
}

TEST(GalacticCoordinates, SubsectorLetter)
{
    struct Case { qint64 column, row; const char* letter; };
    // Subsectors are 8 columns by 10 rows, four across: column 9, row 11 gives 1 + 4 * 1 = 5, "F".
    // Only the resulting index is bounded, so column 33 runs on to "E", while row 41 gives 16 and
    // "?".
    const Case cases[] = {
        {1, 1, "A"}, {32, 1, "D"}, {9, 11, "F"}, {1, 40, "M"}, {32, 40, "P"},
        {33, 1, "E"}, {1, 41, "?"}, {0, 1, "A"}, {0, 0, "A"}, {64, 40, "?"},
        {std::numeric_limits<qint64>::max(), 1, "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((GalacticCoordinates{0, 0, c.column, c.row}.subsectorLetter()), c.letter)
            << c.column << "," << c.row;
}

TEST(ExtendedHex, DigitsSkipIAndO)
{
    EXPECT_EQ(eHexDigit(17), "H");
    EXPECT_EQ(eHexDigit(18), "J");
    EXPECT_EQ(eHexDigit(22), "N");
    EXPECT_EQ(eHexDigit(23), "P");
    EXPECT_EQ(eHexDigit(33), "Z");
    EXPECT_EQ(eHexDigit(34), "[");
    EXPECT_EQ(eHexDigit(-1), "/");
    EXPECT_EQ(eHexDigit(-100), "?");
    EXPECT_EQ(eHexDigit(std::numeric_limits<int>::max()), "?");
    EXPECT_EQ(eHexDigit(std::numeric_limits<int>::min()), "?");
    EXPECT_EQ(eHexDigit(69), "~");
    EXPECT_EQ(eHexDigit(70), "?");
    // 64-bit values are not narrowed first: none wraps round to a digit.
    EXPECT_EQ(eHexDigit((qint64(1) << 32) + 5), "?");
    EXPECT_EQ(eHexDigit(std::numeric_limits<qint64>::max()), "?");
    EXPECT_EQ(eHexDigit(std::numeric_limits<qint64>::min()), "?");
    EXPECT_EQ(eHexValue(QChar('G')), 16);
    EXPECT_EQ(eHexValue(QChar('P')), 23);
    EXPECT_EQ(eHexValue(QChar('I')), 17);
    EXPECT_EQ(eHexValue(QChar('O')), 22);
    EXPECT_EQ(eHexValue(QChar('a')), 40);
    for (int v = 0; v <= 33; ++v)
        EXPECT_EQ(eHexValue(eHexDigit(v).at(0)), v) << v;
}
