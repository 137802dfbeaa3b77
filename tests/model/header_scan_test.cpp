#include "model/json/header_scan.h"
#include "model/json/json_document.h"
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cstring>

using namespace kelvara;

namespace {

// What the full parse makes of a text: the top-level "id" and "name" when both are strings.
std::optional<HeaderStrings> parsedHeaderStrings(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    if (!top.value("id").isString() || !top.value("name").isString())
        return std::nullopt;
    return HeaderStrings{top.value("id").toString(), top.value("name").toString()};
}

// The scan of a file read in blocks of every small size answers as the scan of the whole text.
void expectSameInBlocks(const QByteArray& text, const HeaderScan& whole)
{
    for (qint64 blockSize : {1, 2, 3, 5, 7, 64}) {
        QBuffer file;
        file.setData(text);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const HeaderScan inBlocks = scanHeader(file, blockSize);
        ASSERT_EQ(bool(inBlocks.strings), bool(whole.strings)) << blockSize << ": " << text.toStdString();
        EXPECT_EQ(inBlocks.malformed, whole.malformed) << blockSize << ": " << text.toStdString();
        if (whole.strings) {
            EXPECT_EQ(inBlocks.strings->id, whole.strings->id);
            EXPECT_EQ(inBlocks.strings->name, whole.strings->name);
        }
    }
}

// The scan may leave any text to the full parse, but what it does answer must be what the full
// parse reads, and a text it calls malformed must be one that no full parse reads.
void expectAgreement(const QByteArray& text)
{
    const HeaderScan scan = scanHeader(text);
    expectSameInBlocks(text, scan);
    if (scan.malformed) {
        EXPECT_FALSE(scan.strings) << text.toStdString();
        QJsonParseError error;
        QJsonDocument::fromJson(text, &error);
        EXPECT_NE(error.error, QJsonParseError::NoError)
            << "the scan called malformed what Qt reads: " << text.toStdString();
        EXPECT_FALSE(json::Document::parse(text))
            << "the scan called malformed what the parser reads: " << text.toStdString();
    }
    const auto& scanned = scan.strings;
    if (!scanned)
        return;
    const auto parsed = parsedHeaderStrings(text);
    ASSERT_TRUE(parsed) << "the scan accepted what the parse rejects: " << text.toStdString();
    EXPECT_EQ(scanned->id, parsed->id) << text.toStdString();
    EXPECT_EQ(scanned->name, parsed->name) << text.toStdString();
}

const char* const kUniverse = R"({
    "data": [
        {
            "coordinates": {"column": 1, "row": 40, "sectorX": -3, "sectorY": 0},
            "id": "0A6E2A4C-3E5B-4B0F-9C1D-2E3F4A5B6C7D",
            "notes": "Tab\there, quote \" and slash \/ \u00e9 \ud83d\ude00 — naïve",
            "starSystem": {"gasGiant": 2, "mass": 1.25e-3, "other": false, "stars": [[], {}, null, true],
                           "surveyed": null, "zero": -0.0, "big": 12345678901234567890}
        }
    ],
    "factions": [],
    "hiddenLabelCategories": ["a", "b"],
    "id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301",
    "name": "Spinward Marches — Ägir",
    "regions": [[[[{"x": [1, 2.5, -3E+2]}]]]]
}
)";

// A file of a header, then `spaces` spaces, then the closing brace, made up as it is read.
class SpacedHeaderDevice final : public QIODevice {
public:
    explicit SpacedHeaderDevice(qint64 spaces) : m_spaces(spaces) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        static const QByteArray head = R"({"id": "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "name": "x")";
        const qint64 size = head.size() + m_spaces + 1;
        const qint64 length = std::min(maxSize, size - m_position);
        for (qint64 i = 0; i < length;) {
            const qint64 at = m_position + i;
            if (at < head.size()) {
                data[i++] = head[at];
            } else if (at < head.size() + m_spaces) {
                const qint64 run = std::min(length - i, head.size() + m_spaces - at);
                std::memset(data + i, ' ', size_t(run));
                i += run;
            } else {
                data[i++] = '}';
            }
        }
        m_position += length;
        return length;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_spaces;
    qint64 m_position = 0;
};

// A file that gives its first bytes, then fails to read.
class FailingDevice final : public QIODevice {
public:
    explicit FailingDevice(QByteArray head) : m_head(std::move(head)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_given == m_head.size())
            return -1;
        const qint64 length = std::min(maxSize, m_head.size() - m_given);
        std::memcpy(data, m_head.constData() + m_given, size_t(length));
        m_given += length;
        return length;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_given = 0;
};

} // namespace

TEST(HeaderScan, ReadsTheHeaderOfAWellFormedFileWithoutTheFullParse)
{
    const auto scanned = scanHeaderStrings(kUniverse);
    ASSERT_TRUE(scanned);
    EXPECT_EQ(scanned->id, "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    EXPECT_EQ(scanned->name, u"Spinward Marches \u2014 \u00c4gir");
    expectAgreement(kUniverse);

    // The last of repeated keys counts, as in the full parse.
    const QByteArray repeated = R"({"name": "First", "id": "x", "name": "Second"})";
    ASSERT_TRUE(scanHeaderStrings(repeated));
    EXPECT_EQ(scanHeaderStrings(repeated)->name, "Second");
    expectAgreement(repeated);
}

TEST(HeaderScan, LeavesDoubtfulTextsToTheFullParse)
{
    const char* const texts[] = {
        "", "   ", "[]", "garbage", R"("id")", "{}",
        R"({"id": "a"})",
        R"({"id": "a", "name": "b",})",
        R"({"id": "a", "name": "b"} x)",
        R"({"id": "a", "name": "b", "x": [1,]})",
        R"({"id": "a", "name": "b", "x": [1 2]})",
        R"({"id": "a", "name": "b", "x": {"k" 1}})",
        R"({"id": "a", "name": "b", "x": {"k": 1,}})",
        R"({"id": "a", "name": "b", "x": 01})",
        R"({"id": "a", "name": "b", "x": 1.})",
        R"({"id": "a", "name": "b", "x": -})",
        R"({"id": "a", "name": "b", "x": 1e400})",
        R"({"id": "a", "name": "b", "x": 1e-400})",
        R"({"id": "a", "name": "b", "x": +1})",
        R"({"id": "a", "name": "b", "x": nul})",
        R"({"id": "a", "name": "b", "x": "\x"})",
        R"({"id": "a", "name": "b", "x": "\u12"})",
        R"({"id": "a", "name": "b", "x": "unterminated})",
        R"({"id": 1, "name": "b"})",
        R"({"id": null, "name": "b"})",
        R"({"id": "a", "name": ["b"]})",
        R"({"id": "a", "name": "b", "id": 5})",
        R"({"i\u0064": "a", "name": "b"})",
        R"({"id": "a", "name": "\u0062"})",
        "{\"id\": \"a\", \"name\": \"b\tc\"}",
        "\xEF\xBB\xBF{\"id\": \"a\", \"name\": \"b\"}",
        "{\"id\": \"a\", \"name\": \"\xC0\xAF\"}",
        "{\"id\": \"a\", \"name\": \"\xED\xA0\x80\"}",
        "{\"id\": \"a\", \"name\": \"\xF4\x90\x80\x80\"}",
        "{\"id\": \"a\", \"name\": \"\xEF\xBF\xBF\"}",
        "{\"id\": \"a\", \"name\": \"\xE2\x82\"}",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(scanHeaderStrings(text)) << text;
        expectAgreement(text);
    }

    // Nesting within the scan's depth is scanned; deeper nesting goes to the full parse.
    for (int depth : {200, 255, 256, 400, 2000}) {
        const QByteArray text = "{\"id\": \"a\", \"name\": \"b\", \"deep\": " + QByteArray(depth, '[')
            + QByteArray(depth, ']') + "}";
        expectAgreement(text);
        EXPECT_EQ(bool(scanHeaderStrings(text)), depth < 256) << depth;
    }
}

// Thousands of damaged copies of a file: whatever the scan accepts, the full parse reads alike.
TEST(HeaderScan, AgreesWithTheFullParseOnDamagedFiles)
{
    const QByteArray original(kUniverse);
    static const char alphabet[] = "{}[]:,\" \\\n0123456789.eE+-tfnulx\x80\xC3\xA9\xEF\xBF";
    QRandomGenerator random(20261212);
    int scanned = 0;
    for (int round = 0; round < 10000; ++round) {
        QByteArray text = original;
        for (int edits = 1 + int(random.bounded(3)); edits > 0; --edits) {
            const auto at = qsizetype(random.bounded(int(text.size())));
            const char c = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
            switch (random.bounded(4)) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, c); break;
            case 2: text.remove(at, 1); break;
            default: text.truncate(at); break;
            }
            if (text.isEmpty())
                break;
        }
        if (scanHeaderStrings(text))
            ++scanned;
        expectAgreement(text);
        if (HasFailure())
            return;
    }
    // Most edits that keep the text valid land in strings or whitespace; enough remain scanned.
    EXPECT_GT(scanned, 500);
}

TEST(HeaderScan, TakesTextsAsLargeAsTheReaderTakes)
{
    // Beyond a gigabyte but within the reader's limit the scan still answers; beyond that limit
    // the full parse refuses the text, and so does the scan.
    const qint64 blockSize = 8 << 20;
    SpacedHeaderDevice large((qint64(5) << 28) - 100);
    const auto header = scanHeaderStrings(large, blockSize);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, QStringLiteral("x"));
    SpacedHeaderDevice tooLarge(json::Document::maxTextSize);
    EXPECT_FALSE(scanHeaderStrings(tooLarge, blockSize));
}

TEST(HeaderScan, HeaderReadingGivesTheSameAnswerEitherWay)
{
    const auto header = ZozuvuzezUniverse::readHeader(kUniverse);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->id, QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    EXPECT_EQ(header->name, u"Spinward Marches \u2014 \u00c4gir");

    // An id that is no UUID fails the header on the quick path as on the full one.
    EXPECT_FALSE(ZozuvuzezUniverse::readHeader(R"({"id": "not a uuid", "name": "x"})"));
    // A fault deep in the records still fails the header.
    EXPECT_FALSE(ZozuvuzezUniverse::readHeader(
        R"({"data": [{"a": [1, 2}], "id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": "x"})"));

    // The quick path reads the identifier and the name as the full parse does, which a key with an
    // escape sends every text to.
    const struct {
        QByteArray id;
        QByteArray name;
    } texts[] = {
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "x"},
        {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", "x"},
        {"00000000-0000-0000-0000-000000000000", "x"},
        {"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}", "x"},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C330", "x"},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "\xEF\xBB\xBF\xEF\xBB\xBFtwo marks"},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "\xEF\xBB\xBFone mark"},
    };
    for (const auto& [id, name] : texts) {
        const QByteArray members = "\"id\": \"" + id + "\", \"name\": \"" + name + "\"";
        const QByteArray quick = "{" + members + "}";
        ASSERT_TRUE(scanHeaderStrings(quick)) << quick.toStdString();
        const QByteArray full = "{\"\\u0078\": 1, " + members + "}";
        ASSERT_FALSE(scanHeaderStrings(full)) << full.toStdString();
        const auto quickHeader = ZozuvuzezUniverse::readHeader(quick);
        const auto fullHeader = ZozuvuzezUniverse::readHeader(full);
        ASSERT_EQ(bool(quickHeader), bool(fullHeader)) << quick.toStdString();
        if (quickHeader) {
            EXPECT_EQ(quickHeader->id, fullHeader->id) << quick.toStdString();
            EXPECT_EQ(quickHeader->name, fullHeader->name) << quick.toStdString();
        }
    }

    // From a file: scanned, left to the full parse (an escaped name), and failed by it.
    const struct {
        const char* text;
        std::optional<QString> name;
    } files[] = {
        {kUniverse, QStringLiteral(u"Spinward Marches \u2014 \u00c4gir")},
        {R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": "\u0041bc"})", QStringLiteral(u"Abc")},
        {R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": "x"} ])", std::nullopt},
    };
    for (const auto& [text, name] : files) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(text);
        file.flush();
        file.seek(0);
        const auto fromFile = ZozuvuzezUniverse::readHeader(static_cast<QFile&>(file));
        ASSERT_EQ(bool(fromFile), bool(name)) << text;
        if (name) {
            EXPECT_EQ(fromFile->name, *name);
        }
    }
}

// A text that breaks the rules of JSON where even the lenient full parse refuses it is malformed,
// and read no further; a text the scan merely cannot vouch for, accepted by the full parse or not,
// is left to it.
TEST(HeaderScan, TellsMalformedTextsFromDoubtfulOnes)
{
    const QByteArray header = R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": "Zero")";
    const QByteArray malformed[] = {
        "", "   ", "garbage", R"("id")", "x{}",
        R"({"id": "a", "name": "b",})",
        R"({"id": "a", "name": "b"} x)",
        R"({"id": "a", "name": "b"}})",
        R"({"id": "a" "name": "b"})",
        R"({"id": "a", "name": "b", "x": [1,]})",
        R"({"id": "a", "name": "b", "x": [1 2]})",
        R"({"id": "a", "name": "b", "x": [,1]})",
        R"({"id": "a", "name": "b", "x": {"k" 1}})",
        R"({"id": "a", "name": "b", "x": {"k": 1,}})",
        R"({"id": "a", "name": "b", "x": {k: 1}})",
        R"({"id": "a", "name": "b", "x": 01})",
        R"({"id": "a", "name": "b", "x": 1.5.2})",
        R"({"id": "a", "name": "b", "x": -})",
        R"({"id": "a", "name": "b", "x": +1})",
        R"({"id": "a", "name": "b", "x": e5})",
        R"({"id": "a", "name": "b", "x": NaN})",
        R"({"id": "a", "name": "b", "x": nul})",
        R"({"id": "a", "name": "b", "x": True})",
        R"({"id": "a", "name": "b", "x": "\u12"})",
        R"({"id": "a", "name": "b", "x": "\u12G4"})",
        R"({"id": "a", "name": "b", "x": "unterminated})",
        "{\"id\": \"a\", \"name\": \"\xC0\xAF\"}",
        "{\"id\": \"a\", \"name\": \"\xED\xA0\x80\"}",
        "{\"id\": \"a\", \"name\": \"\xF4\x90\x80\x80\"}",
        "{\"id\": \"a\", \"name\": \"\xE2\x82\"}",
        "{\"id\": \"a\", \"name\": \"b\", \"x\": \"\\",
        // The file of the report: a header, then nothing but zero bytes.
        header + QByteArray(64, '\0'),
        header + R"(, "data": [)" + QByteArray(64, '\0'),
        header + R"(, "data": [{"a": )" + QByteArray(1, '\0') + "}]}",
        // Past what the scan cannot vouch for, a fault is still found.
        R"({"name": "Caf\u00e9", "id": "a", "data": [)" + QByteArray(8, '\0'),
        R"({"na\u006De": "b", "id": 5, "data": [)" + QByteArray(8, '\0'),
        R"({"id": null, "name": ["b"], "data": [1,]})",
    };
    for (const QByteArray& text : malformed) {
        EXPECT_TRUE(scanHeader(text).malformed) << text.toStdString();
        expectAgreement(text);
    }

    const QByteArray doubtful[] = {
        "[]", "{}", "[1, 2]",
        R"({"id": "a"})",
        R"({"id": "a", "name": "b", "x": 1.})",
        R"({"id": "a", "name": "b", "x": .5})",
        R"({"id": "a", "name": "b", "x": -.5})",
        R"({"id": "a", "name": "b", "x": 1e400})",
        R"({"id": "a", "name": "b", "x": 1e-400})",
        R"({"id": "a", "name": "b", "x": 12345678901234567890123456789})",
        R"({"id": "a", "name": "b", "x": "\x"})",
        R"({"id": "a", "name": "b", "x": "\'"})",
        R"({"id": 1, "name": "b"})",
        R"({"i\u0064": "a", "name": "b"})",
        R"({"id": "a", "name": "\u0062"})",
        "{\"id\": \"a\", \"name\": \"b\tc\"}",
        "{\"id\": \"a\", \"name\": \"b" + QByteArray(1, '\0') + "c\"}",
        "{\"id\": \"a\", \"name\": \"b\\" + QByteArray(1, '\0') + "c\"}",
        "\xEF\xBB\xBF{\"id\": \"a\", \"name\": \"b\"}",
        "{\"id\": \"a\", \"name\": \"\xEF\xBF\xBF\"}",
        "{\"id\": \"a\", \"name\": \"b\", \"deep\": " + QByteArray(400, '[') + QByteArray(400, ']') + "}",
        // Deeper than the scan goes, a fault beyond is for the full parse to find.
        "{\"id\": \"a\", \"name\": \"b\", \"deep\": " + QByteArray(400, '[') + QByteArray(8, '\0'),
    };
    for (const QByteArray& text : doubtful) {
        EXPECT_FALSE(scanHeader(text).malformed) << text.toStdString();
        expectAgreement(text);
    }
    // A read error is no fault of the text, though the text read before it breaks off.
    FailingDevice failing(header + ", ");
    const HeaderScan failed = scanHeader(failing, 8);
    EXPECT_FALSE(failed.strings);
    EXPECT_FALSE(failed.malformed);
}

// The saved files of the fixtures, damaged byte by byte in every way the scan tells apart: a text
// called malformed is one the full parse refuses, and a scanned header is what it reads.
TEST(HeaderScan, CallsNoReadableFixtureMalformed)
{
    static const char replacements[] = {'\0', '\x01', '\t', ' ', '"', '\\', ',', ':', '[', ']', '{', '}',
                                        '-', '+', '.', '0', '5', 'e', 'n', 'u', 'x', '/', '\x7f',
                                        '\x80', '\xC3', '\xEF', '\xFF'};
    int malformedTexts = 0;
    for (const char* name : {"rich_universe.json", "saved_universe.json"}) {
        const QByteArray original =
            test::fileBytes(QStringLiteral(KELVARA_TEST_DATA_DIR "/") + QLatin1String(name));
        ASSERT_FALSE(original.isEmpty()) << name;
        ASSERT_FALSE(scanHeader(original).malformed) << name;
        ASSERT_TRUE(ZozuvuzezUniverse::readHeader(original)) << name;
        QRandomGenerator random(20261213);
        for (int round = 0; round < 1500; ++round) {
            const auto at = qsizetype(random.bounded(int(original.size())));
            const char c = replacements[random.bounded(int(sizeof(replacements)))];
            QByteArray text = original;
            switch (round % 4) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, c); break;
            case 2: text.remove(at, 1); break;
            default: text.truncate(at); break;
            }
            // Checked whole and a block at a time, as the scan of a file reads it.
            const HeaderScan whole = scanHeader(text);
            QBuffer file(&text);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const HeaderScan inBlocks = scanHeader(file, 4096);
            ASSERT_EQ(inBlocks.malformed, whole.malformed) << name << " " << round;
            if (whole.malformed) {
                ++malformedTexts;
                ASSERT_FALSE(json::Document::parse(text)) << name << " " << round;
                QJsonParseError error;
                QJsonDocument::fromJson(text, &error);
                ASSERT_NE(error.error, QJsonParseError::NoError) << name << " " << round;
            } else if (whole.strings) {
                const auto parsed = parsedHeaderStrings(text);
                ASSERT_TRUE(parsed) << name << " " << round;
                EXPECT_EQ(whole.strings->name, parsed->name);
            }
        }
    }
    // Structure characters are a good part of these files, and many damaged copies are malformed
    // (fewer in the saved file, whose scan a noncharacter in its first record ends early).
    EXPECT_GT(malformedTexts, 800);
}
