/*
 * Holds the JSON parser to Qt's behaviour. expectSameAsQt runs one text through both parsers and
 * compares the verdict and, for accepted text, the value rebuilt as a Qt document; hand-written
 * cases and random damage to a fixture file go through it. The other tests read parsed values
 * directly, for what a comparison of whole documents does not show: conversions, lookup with
 * hints, repeated keys, byte order marks, error positions and the bytes that an array element
 * occupies.
 */
#include "model/json/json_document.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <random>

using namespace kelvara;
using json::Document;
using json::Value;

namespace {

// Our parser and Qt's agree on whether the text is JSON and, when it is, on its value (compared
// through Qt's compact text, which tells integers from other numbers).
void expectSameAsQt(const QByteArray& text)
{
    QJsonParseError qtError;
    const QJsonDocument expected = QJsonDocument::fromJson(text, &qtError);
    json::ParseError error;
    const std::optional<Document> parsed = Document::parse(text, &error);
    const bool qtAccepts = qtError.error == QJsonParseError::NoError;
    // A failed ASSERT_EQ leaves only this function, so a caller that loops has to ask
    // HasFatalFailure itself. Past this point both parsers agree, and parsed alone decides the
    // branch.
    ASSERT_EQ(parsed.has_value(), qtAccepts)
        << text.toStdString() << "\nours: " << error.problem.toStdString()
        << "\nQt: " << qtError.errorString().toStdString();
    // A rejection must name a problem and an offset within the text. The offset may equal the
    // size, the position just past the last byte.
    if (!parsed) {
        EXPECT_FALSE(error.problem.isEmpty());
        EXPECT_GE(error.offset, 0);
        EXPECT_LE(error.offset, text.size());
        return;
    }
    const QJsonValue value = test::toQJsonValue(parsed->root());
    // A Qt document has an object or an array at the top, so a root that is not an object is taken
    // as an array.
    const QJsonDocument ours = value.isObject() ? QJsonDocument(value.toObject())
                                                : QJsonDocument(value.toArray());
    EXPECT_EQ(ours.toJson(QJsonDocument::Compact).toStdString(),
              expected.toJson(QJsonDocument::Compact).toStdString())
        << text.toStdString();
}

QByteArray nested(int levels, const QByteArray& open, const QByteArray& close)
{
    return open.repeated(levels) + close.repeated(levels);
}

QByteArray fixture()
{
    QFile file(QStringLiteral(KELVARA_TEST_DATA_DIR "/rich_universe.json"));
    // ASSERT_TRUE cannot be used in a function that returns a value. A file that does not open
    // therefore yields empty bytes, and the callers have to stop on those.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(JsonDocument, AcceptsExactlyWhatQtAcceptsAndReadsTheSameValues)
{
    // Texts holding a zero byte are given with their length, since a plain literal would end at
    // that byte. The nesting cases sit on both sides of the limit: an object around 1023 arrays
    // makes 1024 levels, and around 1024 arrays one too many.
    const QByteArray cases[] = {
        // Structure, space and what may follow the top level.
        "{}", "[]", " \r\n\t{ } \n", "{\"a\":[{},[],null,true,false]}", "", "1", "\"text\"", "null",
        "{} x", QByteArray("{}\0", 3), "{\"a\":1,}", "[1,]", "[,1]", "{,}", "{\"a\"}", "{\"a\" 1}",
        "{\"a\":}", "[1 2]", "{\"a\":1 \"b\":2}", "[", "{", "{\"a\":[}", "[nul]", "[tru]", "[falsy]",
        "[nullx]", "{1:2}", "\xEF\xBB\xBF{\"bom\":1}", "\xEF\xBB\xBF", "\xEF\xBB{}",
        // Keys: repeated (the last wins), escaped, out of order, not ASCII.
        "{\"a\":1,\"a\":2}", "{\"a\":1,\"b\":5,\"a\":[3]}", "{\"\\u0061\":1,\"a\":2}",
        "{\"a\":1,\"\\u0061\":2}", "{\"b\":1,\"a\":2}", "{\"\xC3\xA9\":1,\"e\":2}",
        "[\"\xEF\xBB\xBF\xEF\xBB\xBFx\",\"a\xEF\xBB\xBF\",\"\\ufeffy\"]", "{\"\\ufeffid\":1,\"id\":2}",
        // Strings: escapes, lenient escapes, control characters, surrogates, UTF-8.
        "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", "[\"\\x\\q\\'\"]", "[\"\\u00e9\\u00E9\\u0000\"]",
        "[\"\\u12\"]", "[\"\\u12g4\"]", "[\"\\\"]", "[\"\\", "[\"x\x01y\t\x7f\"]",
        QByteArray("[\"a\0b\"]", 7), "[\"\\ud800\"]", "[\"\\udc00x\"]", "[\"\\ud83d\\ude00\"]",
        "[\"\xC3\xA9\xE2\x80\x94\xF0\x9F\x98\x80\"]", "[\"\xEF\xBF\xBE\xEF\xB7\x90\xF4\x8F\xBF\xBF\"]",
        "[\"\xC0\x80\"]", "[\"\xC1\xBF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]", "[\"\x80\"]", "[\"\xC3\"]", "[\"\xE0\x80\x80\"]", "[\"\xFF\"]",
        "[\"\\\xC3\xA9\"]", "[\"ok\\n\xC3\"]", "{\"a\":\"unterminated}",
        // Numbers: integers, doubles, their edges and Qt's leniencies.
        "[0,-0,1,-1,42,9223372036854775807,-9223372036854775808]",
        "[9223372036854775808,-9223372036854775809,123456789012345678901234567890]",
        "[1.5,-0.0,-0.,0.,1.,.5,-.5,1.e5,1e+2,1E-0002,0e999,0e-999,0.0e5,1.0,1e2]",
        "[1e-310,4.9e-324,2.5e-324,1.7976931348623157e308,1.7976931348623158e308,1e308]",
        "[2.4e-324]", "[1e-324]", "[1e400]", "[-1e400]", "[1.7976931348623159e308]",
        "[01]", "[00]", "[+1]", "[1e]", "[1e+]", "[-]", "[.]", "[-.]", "[.e1]", "[-e1]", "[e1]",
        "[0.e1]", "[1.2.3]", "[1e2e3]", "[--1]", "[0x10]", "[Infinity]", "[NaN]", "[-Infinity]",
        "[9007199254740993]", "[9007199254740993.0]", "[0.1,0.2,0.30000000000000004]",
        // Nesting: Qt allows 1,024 levels, top level included.
        nested(1024, "[", "]"), nested(1025, "[", "]"),
        "{\"a\":" + nested(1023, "[", "]") + "}", "{\"a\":" + nested(1024, "[", "]") + "}",
    };
    for (const QByteArray& text : cases)
        expectSameAsQt(text);
}

TEST(JsonDocument, MutatedUniverseTextsAreJudgedAsQtJudgesThem)
{
    // Damage in every region of a real file: bytes replaced, dropped or doubled.
    const QByteArray original = fixture();
    ASSERT_FALSE(original.isEmpty());
    expectSameAsQt(original);
    // Bytes that open, close, separate or escape JSON tokens, plus pieces of UTF-8 that are
    // malformed when they land alone.
    const char interesting[] = "\"\\{}[],:0123456789.eE+-ntfu \t\n\xC3\xA9\x80\xFF";
    // A fixed seed and plain remainders repeat the same damage on every run and platform: the
    // standard sets the output of std::mt19937, but not that of its distributions.
    std::mt19937 engine(20261212);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = original;
        const int edits = 1 + int(engine() % 3);
        // Removals can use up the text, and a remainder by a size of 0 would be undefined, so the
        // loop stops once the text is empty.
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const qsizetype at = qsizetype(engine() % quint32(text.size()));
            switch (engine() % 3) {
            // The - 1 leaves out the terminating zero of the literal.
            case 0: text[at] = interesting[engine() % (sizeof interesting - 1)]; break;
            case 1: text.remove(at, 1 + qsizetype(engine() % 4)); break;
            // Puts a copy of 1 to 8 bytes in front of the originals. Near the end of the text, mid
            // and remove simply take the bytes that are left.
            default: text.insert(at, text.mid(at, 1 + qsizetype(engine() % 8))); break;
            }
        }
        expectSameAsQt(text);
        // Stops at the first disagreement; otherwise the remaining rounds would go on and bury it
        // under more failures.
        if (HasFatalFailure())
            return;
    }
}

TEST(JsonDocument, ValuesAnswerAsQtValuesDo)
{
    // The value of s spells its first letter as an escape while t has none, which decides below
    // whether utf8 can hand out the bytes of the file.
    const auto parsed = Document::parse(
        "{\"big\":9223372036854775807,\"int\":-7,\"real\":2.5,\"whole\":3e3,\"s\":\"\\u0069d\","
        "\"t\":\"plain \xC3\xA9\",\"yes\":true,\"no\":false,\"nothing\":null,\"list\":[1,\"x\"]}");
    ASSERT_TRUE(parsed);
    const Value root = parsed->root();
    ASSERT_TRUE(root.isObject());
    EXPECT_EQ(root.size(), 10);

    // Integers keep every digit; an integral double is an integer too.
    EXPECT_EQ(root.value(u"big").toInteger(), 9223372036854775807);
    // A double has 53 significant bits, so 2^63 - 1 rounds up to 2^63.
    EXPECT_EQ(root.value(u"big").toDouble(), 9223372036854775808.0);
    EXPECT_EQ(root.value(u"int").toInteger(), -7);
    // 2.5 is not integral, so the given default comes back, while 3e3 is integral and reads as
    // 3000.
    EXPECT_EQ(root.value(u"real").toInteger(99), 99);
    EXPECT_EQ(root.value(u"real").toDouble(), 2.5);
    EXPECT_EQ(root.value(u"whole").toInteger(), 3000);

    // Strings, with the bytes of the file when the text has no escape.
    EXPECT_EQ(root.value(u"s").toString(), QStringLiteral("id"));
    EXPECT_FALSE(root.value(u"s").utf8());
    EXPECT_EQ(root.value(u"t").toString(), QStringLiteral("plain é"));
    ASSERT_TRUE(root.value(u"t").utf8());
    EXPECT_EQ(*root.value(u"t").utf8(), "plain \xC3\xA9");

    EXPECT_TRUE(root.value(u"yes").toBool());
    EXPECT_TRUE(root.value(u"no").isBool());
    EXPECT_FALSE(root.value(u"no").toBool());
    EXPECT_TRUE(root.value(u"nothing").isNull());
    EXPECT_TRUE(root.value(u"absent").isUndefined());
    EXPECT_TRUE(root.value(u"list").isArray());
    EXPECT_EQ(root.value(u"list").size(), 2);
    EXPECT_EQ(root.value(u"list").at(1).toString(), QStringLiteral("x"));
    EXPECT_TRUE(root.value(u"list").at(2).isUndefined());
    EXPECT_TRUE(root.value(u"list").at(-1).isUndefined());

    // Conversions of another type give Qt's defaults.
    EXPECT_EQ(root.value(u"s").toDouble(), 0);
    EXPECT_EQ(root.value(u"int").toString(), QString());
    EXPECT_FALSE(root.value(u"int").toBool());
    EXPECT_EQ(root.value(u"yes").size(), 0);
    EXPECT_TRUE(root.value(u"int").value(u"x").isUndefined());
    EXPECT_TRUE(Value().value(u"x").isUndefined());
}

TEST(JsonDocument, FindsKeysWhateverTheOrderAndTakesTheLastOfRepeatedKeys)
{
    const auto sorted = Document::parse("{\"a\":1,\"b\":2,\"c\":3,\"d\":4}");
    ASSERT_TRUE(sorted);
    const Value object = sorted->root();
    // Any starting hint finds every key, in or out of order.
    for (qsizetype hint = -1; hint <= 5; ++hint) {
        // The hint may change where a search begins but not what it finds, even at -1 or past the
        // four members.
        EXPECT_EQ(object.indexOf(u"a", hint), 0);
        EXPECT_EQ(object.indexOf(u"d", hint), 3);
        EXPECT_EQ(object.indexOf(u"c", hint), 2);
        EXPECT_EQ(object.indexOf(u"e", hint), -1);
        EXPECT_EQ(object.indexOf(u"é", hint), -1);
    }

    const auto repeated = Document::parse("{\"b\":1,\"a\":2,\"\\u0062\":3,\"é\":4,\"a\":5}");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->root().value(u"b").toInteger(), 3);
    EXPECT_EQ(repeated->root().value(u"a").toInteger(), 5);
    EXPECT_EQ(repeated->root().value(u"é").toInteger(), 4);
    // Repeated members keep their own positions: a stands at 1 and at 4, and the last one is
    // returned even with a hint of 0.
    EXPECT_EQ(repeated->root().indexOf(u"a", 0), 4);
    EXPECT_EQ(repeated->root().keyAt(2), QStringLiteral("b"));
}

TEST(JsonDocument, KeysAndTextsStartingWithAByteOrderMarkBehaveAsInQt)
{
    // QJsonValue::toString drops one mark at the start of a text held as UTF-8; a key written with
    // the mark is found only by a name that has it, and is listed under that name.
    const auto parsed = Document::parse(
        "{\"\xEF\xBB\xBFid\":1,\"start\":2,\"t\":\"\xEF\xBB\xBF\xEF\xBB\xBFx\"}");
    ASSERT_TRUE(parsed);
    const QJsonObject qt =
        QJsonDocument::fromJson("{\"\xEF\xBB\xBFid\":1,\"start\":2,\"t\":\"\xEF\xBB\xBF\xEF\xBB\xBFx\"}")
            .object();
    const Value root = parsed->root();
    const QString marked = QString(QChar(0xFEFF)) + QStringLiteral("id");
    EXPECT_EQ(root.value(u"id").isUndefined(), qt.value(QStringLiteral("id")).isUndefined());
    // Both sides would be -1 if neither found the key, so the next line also fixes the value.
    EXPECT_EQ(root.value(marked).toInteger(-1), qt.value(marked).toInteger(-1));
    EXPECT_EQ(root.value(marked).toInteger(-1), 1);
    EXPECT_EQ(root.keyAt(0), marked);
    EXPECT_EQ(root.value(u"t").toString(), qt.value(QStringLiteral("t")).toString());
    // Two marks are written and one is dropped, which leaves a mark and the x.
    EXPECT_EQ(root.value(u"t").toString().size(), 2);
}

TEST(JsonDocument, ErrorsSayWhatAndWhere)
{
    json::ParseError error;
    EXPECT_FALSE(Document::parse("{\"a\": [1, 2,, 3]}", &error));
    EXPECT_EQ(error.problem, QStringLiteral("illegal value"));
    // Offsets count bytes from 0: byte 12 is the second comma, standing where a value should
    // begin. In the next text, byte 6 is the first digit of 1e999.
    EXPECT_EQ(error.offset, 12);

    EXPECT_FALSE(Document::parse("{\"a\": 1e999}", &error));
    EXPECT_EQ(error.problem, QStringLiteral("illegal number"));
    EXPECT_EQ(error.offset, 6);

    EXPECT_FALSE(Document::parse(nested(1025, "[", "]"), &error));
    EXPECT_EQ(error.problem, QStringLiteral("too deeply nested document"));
}

TEST(JsonDocument, HoldsAValueOfQtsKind)
{
    const QJsonValue values[] = {QJsonValue(), QJsonValue(true), QJsonValue(-3), QJsonValue(0.25),
                                 QJsonValue(QStringLiteral("a\"b\\c\u00e9")),
                                 QJsonArray{1, QStringLiteral("x")},
                                 QJsonObject{{QStringLiteral("k"), QJsonArray{}}}};
    for (const QJsonValue& value : values) {
        // Carries each Qt value into the parser's own kind of value and back, including a string
        // whose quote and backslash need escaping in JSON.
        const test::QtValue held(value);
        EXPECT_EQ(test::toQJsonValue(held.value()), value);
    }
}

// Each element of an array knows its bytes in the text: from its first byte to its last, without
// the space and commas around it, whatever it holds.
TEST(JsonDocument, ElementsKnowTheirBytesInTheText)
{
    // The bracket and the escaped quote inside a string must not end its element. Element texts
    // are returned as written, with escapes and byte order marks left in.
    const auto parsed = Document::parse(
        " [ 1 ,\"a\\\"b]\" ,\n\t{\"k\": [2, {}]} ,[],-0.5e3,null , \"\xEF\xBB\xBF\" ,[[\"x\"]]\r\n]");
    ASSERT_TRUE(parsed);
    const char* const expected[] = {"1", "\"a\\\"b]\"", "{\"k\": [2, {}]}", "[]", "-0.5e3", "null",
                                    "\"\xEF\xBB\xBF\"", "[[\"x\"]]"};
    const Value root = parsed->root();
    ASSERT_EQ(root.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < root.size(); ++i)
        EXPECT_EQ(root.elementText(i).toByteArray().toStdString(), expected[i]) << i;
    EXPECT_EQ(root.at(2).value(u"k").elementText(1), QByteArrayView("{}"));
    EXPECT_TRUE(root.elementText(-1).isEmpty());
    EXPECT_TRUE(root.elementText(root.size()).isEmpty());
    // Element 2 is an object, and an object has no element texts.
    EXPECT_TRUE(root.at(2).elementText(0).isEmpty());

    // Every element of every array of a universe file, parsed on its own, is the element.
    const QByteArray text = fixture();
    const auto universe = Document::parse(text);
    ASSERT_TRUE(universe);
    int elements = 0;
    // std::function gives the lambda a name to call itself by, reached through the capture by
    // reference. A failed assertion inside ends only the current call.
    std::function<void(const Value&)> walk = [&](const Value& value) {
        if (value.isObject())
            for (qsizetype i = 0; i < value.size(); ++i)
                walk(value.valueAt(i));
        if (!value.isArray())
            return;
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QByteArrayView element = value.elementText(i);
            // The view must point into the buffer of text itself, not into a copy.
            ASSERT_GE(element.data(), text.constData());
            ASSERT_LE(element.data() + element.size(), text.constData() + text.size());
            // In brackets the element becomes the only member of an array, so scalars can be
            // parsed on their own as well.
            const auto alone = Document::parse("[" + element.toByteArray() + "]");
            ASSERT_TRUE(alone) << element.toByteArray().toStdString();
            EXPECT_EQ(test::toQJsonValue(alone->root().at(0)), test::toQJsonValue(value.at(i)));
            EXPECT_EQ(element.trimmed(), element);
            ++elements;
            walk(value.at(i));
        }
    };
    walk(universe->root());
    // Keeps the test from passing on a walk that met hardly any arrays and so checked next to
    // nothing.
    EXPECT_GT(elements, 50);
}
