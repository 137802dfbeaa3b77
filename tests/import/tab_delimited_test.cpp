// Reading the service's world table: line breaks, comments, headers and short or long lines.
#include "import/tab_delimited.h"

#include <gtest/gtest.h>

using namespace kelvara::travellermap;

namespace {

// Builds an expected row from column name and value pairs given as UTF-8. A column that a short
// line never reached is left out of the pairs, because the comparison tells a missing column from
// one that is present and empty.
SectorRow row(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    SectorRow result;
    for (const auto& [key, value] : cells)
        result.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    return result;
}

TEST(ParseTabDelimited, Tables)
{
    // The second row has no Name entry at all: its line ends after 0102, so the parser must leave
    // the column out instead of filling in an empty text.
    const std::vector<SectorRow> alphaAndShort{row({{"Hex", "0101"}, {"Name", "Alpha"}}), row({{"Hex", "0102"}})};
    const struct {
        const char* what;
        QString text;
        std::vector<SectorRow> rows;
    } cases[] = {
        {"comment, header, row, blank line, short row",
         QStringLiteral("# comment\nHex\tName\n0101\tAlpha\n\n0102"), alphaAndShort},
        {"CR LF line ends", QStringLiteral("# comment\r\nHex\tName\r\n0101\tAlpha\r\n\r\n0102\r\n"), alphaAndShort},
        {"every other line break",
         QStringLiteral("Hex\tName\r0101\tAlpha\v\f\u0085\u2028\u20290102"), alphaAndShort},
        {"comments only", QStringLiteral("# a\n#b\n"), {}},
        {"header only", QStringLiteral("Hex\tName\r\n"), {}},
        {"empty", QString(), {}},
        {"an indented # is no comment", QStringLiteral("Hex\n #x\n"), {row({{"Hex", " #x"}})}},
        {"fields past the header are dropped, empty fields kept",
         QStringLiteral("A\tB\n1\t\t3\n\t\n"), {row({{"A", "1"}, {"B", ""}}), row({{"A", ""}, {"B", ""}})}},
        {"the later of two columns with one name wins", QStringLiteral("A\tA\n1\t2\n"), {row({{"A", "2"}})}},
        {"nothing trimmed", QStringLiteral(" A \t\"B\"\n 1 \t\"2\"\n"), {row({{" A ", " 1 "}, {"\"B\"", "\"2\""}})}},
    };
    // The parser returns an optional, and an optional without a value is unequal to an empty
    // vector. The cases without rows therefore demand a readable table with nothing in it, not a
    // refusal.
    for (const auto& c : cases)
        EXPECT_EQ(parseTabDelimited(c.text), c.rows) << c.what;
}

TEST(ParseTabDelimited, BoundsOfASector)
{
    const QString header = QStringLiteral("# comment\nHex\tName\n");
    // Repeats the given text after the header. One repetition may span several lines, as with
    // "#\n\n0101\tA\n", which adds three lines but a single row to the count.
    const auto rows = [&](qsizetype count, const QString& line) {
        QString text = header;
        for (qsizetype i = 0; i < count; ++i)
            text += line;
        return text;
    };
    // These two lengths sit on either side of the limit: a field of exactly maxFieldLength
    // characters is read, one more makes its row unreadable.
    const QString longest(maxFieldLength, u'x');
    const QString tooLong(maxFieldLength + 1, u'x');

    // As many rows as a sector has hexes read; one more is no table of one sector.
    const auto full = parseTabDelimited(rows(maxTableRows, QStringLiteral("0101\tA\n")));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->size(), size_t(maxTableRows));
    EXPECT_FALSE(parseTabDelimited(rows(maxTableRows + 1, QStringLiteral("0101\tA\n"))).has_value());
    EXPECT_FALSE(parseTabDelimited(rows(1'000'000, QStringLiteral("1\n"))).has_value());
    // Comments and blank lines are no rows.
    EXPECT_TRUE(parseTabDelimited(rows(maxTableRows, QStringLiteral("#\n\n0101\tA\n"))).has_value());

    // A row with an overlong field is unreadable and passed over, also when the table has
    // unreadable rows beyond the count of hexes; the rows around it stay.
    const auto mixed = parseTabDelimited(header + QStringLiteral("0101\t") + longest + QStringLiteral("\n0102\t")
                                         + tooLong + QStringLiteral("\n") + tooLong + QStringLiteral("\tB\n0103\tC"));
    ASSERT_TRUE(mixed.has_value());
    // Four lines go in and two rows come out: 0102 falls to its second field and the line after it
    // to its first. The last line has no line break and still counts. qPrintable gives local 8-bit
    // text while row() reads UTF-8, which agree here because the field is plain ASCII.
    EXPECT_EQ(*mixed, (std::vector<SectorRow>{row({{"Hex", "0101"}, {"Name", qPrintable(longest)}}),
                                              row({{"Hex", "0103"}, {"Name", "C"}})}));
    // Three million characters in one field cost that row, not the table, so the result holds a
    // value and is empty.
    const auto huge = parseTabDelimited(header + QStringLiteral("0101\t") + QString(3'000'000, u'n'));
    ASSERT_TRUE(huge.has_value());
    EXPECT_TRUE(huge->empty());
    // A header with an overlong column name is no table.
    EXPECT_FALSE(parseTabDelimited(tooLong + QStringLiteral("\tName\n0101\tA\n")).has_value());
}

TEST(UnwrapJSONString, DecodesOnlyAWholeJSONString)
{
    // Text that isn't one whole JSON string must come back unchanged, outer spaces included. The
    // case "a"],["b" begins and ends with a quote, so looking at the two ends isn't enough to
    // recognise a string.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("  \"Hex\\tName\\r\\n0101\\tA\\u00e9\"\n"), QStringLiteral("Hex\tName\r\n0101\tA\u00e9")},
        {QStringLiteral("\"unterminated"), QStringLiteral("\"unterminated")},
        {QStringLiteral(" \"a\" \"b\" "), QStringLiteral(" \"a\" \"b\" ")},
        {QStringLiteral("\"a\"],[\"b\""), QStringLiteral("\"a\"],[\"b\"")},
        {QStringLiteral(" Hex\tName "), QStringLiteral(" Hex\tName ")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unwrapJSONString(c.text), c.expected) << c.text.toStdString();
}

TEST(DecodeUtf8, RefusesEverythingThatIsNotUtf8)
{
    EXPECT_EQ(decodeUtf8(QByteArray("Hex\t\xC3\xA9")), QStringLiteral("Hex\t\u00e9"));
    // Empty input is valid and decodes to an empty text, which differs from the missing value that
    // marks a failure.
    EXPECT_EQ(decodeUtf8(QByteArray()), QString());
    // One malformed sequence refuses the whole input. In the second case the leading "a" is valid,
    // yet it isn't returned, nor is a replacement character put in for the rest.
    for (const QByteArray& bad : {QByteArray("\xFF"), QByteArray("a\xC3"), QByteArray("\xC0\xAF"),
                                  QByteArray("\xED\xA0\x80"), QByteArray("\xF4\x90\x80\x80")})
        EXPECT_FALSE(decodeUtf8(bad).has_value()) << bad.toHex().constData();
}

} // namespace
