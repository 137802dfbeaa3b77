/*
 * Holds the streaming JSON writer to the text that Qt gives for the same value, byte for byte.
 * Fixed, random and large objects, hand-written records and single doubles go through the writer,
 * while QJsonDocument or QByteArray::number supplies the expected bytes. Other tests cover writing
 * that ends without a full text: numbers that are not finite, a size limit and a device that takes
 * no data. The last test captures values as they are written and puts them back through a second
 * writer. Random inputs come from fixed seeds, so a failing build fails the same way on its next
 * run.
 */
#include "model/json/json_writer.h"
#include "model/nebula_type.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace kelvara;

namespace {

// Four spaces a level give Qt's own text; tabs give the same lines with one tab a level.
void expectSameAsQt(const QJsonObject& object)
{
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const auto written = test::indentedText(object, json::Indentation::fourSpaces);
    ASSERT_TRUE(written);
    // An ASSERT leaves this helper only, not the test that called it, so a caller that loops has
    // to look at HasFailure itself.
    ASSERT_EQ(written->toStdString(), expected.toStdString());
    const auto tabbed = test::indentedText(object, json::Indentation::tab);
    ASSERT_TRUE(tabbed);
    ASSERT_EQ(tabbed->toStdString(), test::withTabs(expected).toStdString());
}

// Gives 0 to 7 UTF-16 units, each drawn on its own. 0xD83D followed by 0xDE00 makes a valid pair,
// while most other draws of surrogates leave them lone. 0x7F, 0x80, 0x7FF and 0x800 sit on the
// borders where UTF-8 goes from one byte to two and from two to three.
QString randomText(QRandomGenerator& random)
{
    static const char16_t pieces[] = {u'a', u'Z', u' ', u'"', u'\\', u'/', u'\b', u'\f', u'\n',
                                      u'\r', u'\t', 0x00, 0x01, 0x1F, 0x7F, 0x80, 0xE9, 0x7FF,
                                      0x800, 0x2014, 0xFFFD, 0xFFFF, 0xD83D, 0xDE00, 0xDBFF,
                                      0xDC00};
    QString text;
    for (int i = int(random.bounded(8)); i > 0; --i)
        text.append(QChar(pieces[random.bounded(int(std::size(pieces)))]));
    return text;
}

// Recursion ends by narrowing the draw: past depth 4 it is bounded(6), which gives 0 to 5 and so
// only scalars. Containers therefore start at depths 0 to 4, and a value at depth 5 is always a
// leaf.
QJsonValue randomValue(QRandomGenerator& random, int depth)
{
    static const double doubles[] = {0.5, -0.0, 1e-7, 1.25e300, -3.75, 0.1, 1e21, 123456789.125,
                                     4.9e-324, 2.0, 1e15, 1e16};
    switch (random.bounded(depth > 4 ? 6 : 8)) {
    case 0: return QJsonValue();
    case 1: return random.bounded(2) == 0;
    // All 64 bits are random, so about half of these are negative and most are too large for a
    // double to hold exactly.
    case 2: return qint64(random.generate64());
    case 3: return doubles[random.bounded(int(std::size(doubles)))];
    case 4: return randomText(random);
    case 5: return qint64(random.bounded(100)) - 50;
    case 6: {
        QJsonArray array;
        for (int i = int(random.bounded(4)); i > 0; --i)
            array.append(randomValue(random, depth + 1));
        return array;
    }
    default: {
        QJsonObject object;
        // Short random keys can repeat, and insert then replaces the earlier value, so an object
        // may end up with fewer members than were drawn. Both arguments draw from the same
        // generator and C++ leaves their order open, so the seed fixes the objects for one build,
        // not across compilers.
        for (int i = int(random.bounded(5)); i > 0; --i)
            object.insert(randomText(random), randomValue(random, depth + 1));
        return object;
    }
    }
}

} // namespace

TEST(JsonWriter, WritesWhatQJsonDocumentWrites)
{
    expectSameAsQt(QJsonObject());
    // The two qint64 limits would lose digits if they passed through a double. The lone surrogates
    // stand at the start and end of a value and alone as a key, since keys and values both have to
    // be escaped as Qt does it.
    expectSameAsQt(QJsonObject{{"data", QJsonArray()}, {"empty", QJsonObject()},
                               {"n", std::numeric_limits<qint64>::min()},
                               {"m", std::numeric_limits<qint64>::max()},
                               {"lone", QString(QChar(0xD800)) + "x" + QChar(0xDC00)},
                               {QString(QChar(0xDBFF)), "key with a lone surrogate"}});

    QRandomGenerator random(20261212);
    for (int round = 0; round < 3000; ++round) {
        QJsonObject object;
        for (int i = int(random.bounded(6)); i > 0; --i)
            object.insert(randomText(random), randomValue(random, 0));
        expectSameAsQt(object);
        // Stops at the first object that differs; without this the remaining rounds would go on
        // and could bury the first report.
        if (HasFailure())
            return;
    }
}

TEST(JsonWriter, RefusesNumbersThatAreNotFinite)
{
    // JSON has no notation for these three, and here the writer parts from QJsonDocument, which
    // writes null for them.
    for (double bad : {std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(test::indentedText(QJsonObject{{"x", bad}}, json::Indentation::tab));
        // The bad number sits four containers deep, in an array in an object in an array in the
        // outer object, so the refusal has to reach the whole text from there.
        EXPECT_FALSE(test::indentedText(
            QJsonObject{{"a", QJsonArray{1, QJsonObject{{"deep", QJsonArray{bad}}}}}},
            json::Indentation::tab));
    }
}

// Texts of several blocks, and a string longer than a block, go through the device whole.
TEST(JsonWriter, StreamsLargeTextsToADevice)
{
    QJsonArray lines;
    for (int i = 0; i < 40000; ++i)
        lines.append(QStringLiteral("line %1 \u2014 \"quoted\" and \\ slashed").arg(i));
    // Each of the 400000 characters takes three bytes in UTF-8, so this one string is 1200000
    // bytes long.
    const QJsonObject object{{"lines", lines}, {"long", QString(400000, QChar(0x20AC))}};
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    ASSERT_GT(expected.size(), 3 << 20);

    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    // The limit is exactly the size of the text, which shows that a text may fill it to the last
    // byte.
    EXPECT_EQ(test::writeIndentedText(object, device, expected.size(), json::Indentation::fourSpaces), json::TextWriting::written);
    // Compared as a bool, so that a mismatch does not print two texts of more than 3 MiB.
    EXPECT_TRUE(device.data() == expected);

    QBuffer small;
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    // One byte less than the text needs is already too little.
    EXPECT_EQ(test::writeIndentedText(object, small, expected.size() - 1,
                                      json::Indentation::fourSpaces), json::TextWriting::tooLarge);

    QBuffer refusing;
    ASSERT_TRUE(refusing.open(QIODevice::ReadOnly));
    // A QBuffer opened for reading only fails each write. The limit is large enough here, so the
    // result can only come from the device.
    EXPECT_EQ(test::writeIndentedText(object, refusing, expected.size(),
                                      json::Indentation::fourSpaces), json::TextWriting::writeFailed);
}

namespace {

// Finite doubles of every kind the formatter has to tell apart.
std::vector<double> doubleTable()
{
    std::vector<double> table{0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 1.0 / 3.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::epsilon()};
    for (int exponent = -30; exponent <= 30; ++exponent) {
        // Parsing text such as "1e-30" avoids the rounding errors that repeated multiplication
        // would pile up.
        const double power = std::stod("1e" + std::to_string(exponent));
        table.insert(table.end(), {power, -power, 1.5 * power, 12.0 * power, 123456.0 * power});
    }
    QRandomGenerator random(1212);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns, the finite ones.
        const double bits = std::bit_cast<double>(random.generate64());
        // Patterns whose exponent bits are all ones are infinities or NaNs, about one in 2048, and
        // are left out because the tests using this table expect a number as text.
        if (std::isfinite(bits))
            table.push_back(bits);
        // Denormals.
        table.push_back(std::bit_cast<double>(random.generate64() & 0x800F'FFFF'FFFF'FFFFull));
        // "Nice" values as people type them: k / 10^n.
        const double k = double(random.bounded(2000001)) - 1000000.0;
        // k is a whole number from -1000000 to 1000000 and the power runs from 0 to 24; k = 125
        // with a power of 3 gives 0.125.
        table.push_back(k / std::pow(10.0, random.bounded(25)));
        table.push_back(k * std::pow(10.0, random.bounded(25)));
        // Integers up to 2^60, around the 2^53 where doubles stop holding every integer.
        const int magnitude = int(random.bounded(61));
        table.push_back(double(qint64(random.generate64() >> (64 - magnitude)) * (i % 2 ? 1 : -1)));
        const double around = 9007199254740992.0 + double(random.bounded(41)) - 20.0;
        table.push_back(i % 2 ? around : -around);
    }
    return table;
}

// The number in the text of a one-member object.
QByteArray numberIn(const QByteArray& text)
{
    // Works on Qt's compact form and the writer's indented one alike. From {"x":0.5} the part
    // after the colon is 0.5}, and chopping the brace leaves 0.5; in the indented form the first
    // trim drops the final line break, so that the brace is last, and the second drops the break
    // before it.
    const qsizetype colon = text.indexOf(':');
    return text.mid(colon + 1).trimmed().chopped(1).trimmed();
}

} // namespace

TEST(JsonWriter, FormatsDoublesAsQtDoes)
{
    char buffer[json::kShortestTextSize];
    for (const double number : doubleTable()) {
        const QByteArray expected = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        // formatShortest returns the end of what it wrote, so the length comes from the
        // subtraction and the buffer can be reused without clearing.
        const QByteArray written(buffer, json::formatShortest(buffer, number) - buffer);
        ASSERT_EQ(written.toStdString(), expected.toStdString())
            << "bits " << std::bit_cast<quint64>(number);
    }
}

// A record's double goes into a QJsonValue, which keeps integral values up to 2^53 as integers;
// the streamed text must match that, not the plain double form.
TEST(JsonWriter, WritesDoubleFieldsAsAQJsonValueHoldsThem)
{
    for (const double number : doubleTable()) {
        // For example 1e15 is integral and below 2^53, so it is expected with all its digits, as
        // 1000000000000000.
        const QByteArray expected
            = numberIn(QJsonDocument(QJsonObject{{"x", number}}).toJson(QJsonDocument::Compact));
        QByteArray text;
        json::TextWriter writer(
            [&text](const char* data, qsizetype size) {
                text.append(data, size);
                return true;
            },
            std::numeric_limits<qint64>::max(), json::Indentation::tab);
        writer.beginObject();
        writer.member("x", number);
        writer.endObject();
        ASSERT_EQ(writer.finish(), json::TextWriting::written);
        ASSERT_EQ(numberIn(text).toStdString(), expected.toStdString())
            << "bits " << std::bit_cast<quint64>(number);
    }
}

namespace {

// Every kind of value the records write, with nested and empty containers.
struct Sample {
    void writeJson(json::TextWriter& writer) const
    {
        // The keys come in sorted order because QJsonObject keeps its own sorted, and the two
        // texts can only match if the orders agree.
        writer.beginObject();
        writer.member("codes", std::vector<NebulaType>{NebulaType::emission, NebulaType::dark});
        writer.member("double", 2.5);
        writer.member("emptyList", std::vector<qint64>{});
        writer.key("emptyObject");
        writer.beginObject();
        writer.endObject();
        writer.member("flag", false);
        writer.member("id", QUuid(QStringLiteral("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}")));
        // The byte 0xE9 is é in Latin-1 and has to come out as its two-byte UTF-8 form, whereas
        // the plain char literal under "utf8" already holds UTF-8.
        writer.member(QLatin1StringView("latin"), QLatin1StringView("caf\xe9 \"quoted\""));
        // A std::set iterates in ascending order, hence 1, 2, 3 on the expected side.
        writer.member("list", std::set<int>{3, 1, 2});
        writer.member("nested", std::vector<std::vector<QString>>{{QStringLiteral("a\tb")}, {}});
        writer.key("nothing");
        writer.null();
        writer.member(QStringLiteral("text"), QStringLiteral("\u2014 line\nbreak"));
        writer.member("utf8", "na\xc3\xafve");
        writer.member("whole", -0.0);
        writer.endObject();
    }
};

} // namespace

TEST(JsonWriter, StreamsTheTextOfTheEquivalentObject)
{
    const QJsonObject equivalent{
        {"codes", QJsonArray{"emission", "dark"}},
        {"double", 2.5},
        {"emptyList", QJsonArray()},
        {"emptyObject", QJsonObject()},
        {"flag", false},
        {"id", "0A1B2C3D-4E5F-6789-ABCD-EF0123456789"},
        {"latin", QString::fromLatin1("caf\xe9 \"quoted\"")},
        {"list", QJsonArray{1, 2, 3}},
        {"nested", QJsonArray{QJsonArray{"a\tb"}, QJsonArray()}},
        {"nothing", QJsonValue()},
        {"text", QStringLiteral("\u2014 line\nbreak")},
        {"utf8", QString::fromUtf8("na\xc3\xafve")},
        {"whole", -0.0},
    };
    const QByteArray expected = QJsonDocument(equivalent).toJson(QJsonDocument::Indented);
    const auto written = test::indentedText(Sample(), json::Indentation::fourSpaces);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->toStdString(), expected.toStdString());
    EXPECT_EQ(test::toJsonObject(Sample()), equivalent);
}

// Through a record a number that is not finite fails the text; as a QJsonObject it is null.
TEST(JsonWriter, RecordsWithNumbersThatAreNotFinite)
{
    struct Infinite {
        void writeJson(json::TextWriter& writer) const
        {
            writer.beginObject();
            writer.member("a", std::numeric_limits<double>::infinity());
            // Written after the bad number, so the failure has to outlast further successful
            // calls, while the object form must still receive this member.
            writer.member("b", 1);
            writer.endObject();
        }
    };
    EXPECT_FALSE(test::indentedText(Infinite(), json::Indentation::tab));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(test::toJsonObject(Infinite()), (QJsonObject{{"a", QJsonValue()}, {"b", 1}}));
}

// A value captured while it is written, larger than the writer's block among small ones, and
// written again in the place of its like gives the same text.
TEST(JsonWriter, CapturedValuesAreWrittenAgainAsTheyWere)
{
    const QJsonArray elements{QJsonObject{{"a", 1}, {"b", QJsonArray{"x", "y"}}},
                              QJsonObject{{"long", QString(600000, QChar(0x2014))}},
                              QString(3, QChar('"')), QJsonArray{}, 0.25};
    for (const json::Indentation indentation : {json::Indentation::tab, json::Indentation::fourSpaces}) {
        // Sized before writing begins, because beginCapture is handed an element of this vector,
        // which must stay where it is until the capture ends.
        std::vector<QByteArray> captures(size_t(elements.size()));
        const auto written = test::textOf(
            [&](json::TextWriter& writer) {
                writer.beginObject();
                writer.key("list");
                writer.beginArray();
                for (qsizetype i = 0; i < elements.size(); ++i) {
                    writer.beginCapture(captures[size_t(i)]);
                    test::detail::writeValue(writer, QCborValue::fromJsonValue(elements.at(i)));
                    writer.endCapture();
                }
                writer.endArray();
                writer.endObject();
            },
            indentation);
        ASSERT_TRUE(written);
        // Capturing must not alter the main text: it still equals the one written without
        // captures.
        ASSERT_EQ(written->toStdString(),
                  test::indentedText(QJsonObject{{"list", elements}}, indentation)->toStdString());
        const auto again = test::textOf(
            [&](json::TextWriter& writer) {
                // Opens the same containers with the same indentation as the first pass, so each
                // capture returns to the depth it was taken from.
                writer.beginObject();
                writer.key("list");
                writer.beginArray();
                for (const QByteArray& capture : captures)
                    writer.rawValue(capture);
                writer.endArray();
                writer.endObject();
            },
            indentation);
        ASSERT_TRUE(again);
        EXPECT_TRUE(*again == *written);
    }
}
