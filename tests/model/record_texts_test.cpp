// The texts of hexes kept from one save to the next: a text kept for a record that a write changed,
// moved or removed would put stale data in the file, so every write is followed by a save that
// must write what a save with no kept texts writes.
#include "model/json/uuid_text.h"
#include "model/record_texts.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/json_text.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

#include <functional>
#include <limits>
#include <memory>
#include <set>

using namespace kelvara;

namespace {

using test::fileBytes;

QUuid fixedId(int n)
{
    return QUuid(uint(0xB0000000 + n), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, uchar(n));
}

HexData hexNamed(const QString& name, int n)
{
    HexData hex;
    hex.id = fixedId(n);
    hex.coordinates = {0, 0, 1 + n % 32, 1 + n / 32 % 40};
    hex.notes = QStringLiteral("Notes of %1").arg(name);
    hex.starSystem.id = fixedId(1000 + n);
    hex.starSystem.name = name;
    Star star;
    star.id = fixedId(2000 + n);
    star.mass = 0.5 + n;
    WorldData world;
    world.id = fixedId(3000 + n);
    world.name = name + QStringLiteral(" Prime");
    world.mainWorld = true;
    star.worlds.push_back(world);
    hex.starSystem.stars.push_back(star);
    return hex;
}

// What a save writes with no text kept: every record written afresh.
QByteArray freshText(const ZozuvuzezUniverse& universe)
{
    return test::textOf([&universe](json::TextWriter& writer) { universe.writeJson(writer); },
                        json::Indentation::tab)
        .value_or(QByteArray());
}

// A hex of texts and numbers at the edges of their forms: every escape, text beyond ASCII of two,
// three and four bytes, surrogates without their partners, doubles at the edges of their forms and
// integers at the edges of 64 bits.
HexData awkwardHex(int n)
{
    HexData hex = hexNamed(QStringLiteral("Awkward"), n);
    hex.coordinates = {-32, std::numeric_limits<qint64>::max(), 32, 40};
    hex.notes = QStringLiteral("\"quoted\" back\\slash /slash \t\n\r\b\f") + QChar(0x01) + QChar(0x1F)
        + QChar(0x7F) + QChar(0x80) + QStringLiteral(" é — “Rich” …") + QString::fromUcs4(U"\U0001F680", 1)
        + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00) + QChar(0xDBFF);
    hex.starSystem.name = QString(QChar(0xDFFF)) + QStringLiteral("lone ") + QChar(0xD83D);
    hex.starSystem.totalNumberOfWorlds = qint64(1) << 53;
    hex.starSystem.planetoidBelts = std::numeric_limits<qint64>::min();
    const double masses[] = {4.9e-324, std::numeric_limits<double>::max(), -0.0, 9007199254740994.0,
                             1e21, 1e-7, 0.1, 123456789.125, 1e15, 1e16, -2.5e-5, 0.7989987478206786};
    for (int i = 0; i < int(std::size(masses)); ++i) {
        Star star;
        star.id = fixedId(4000 + 20 * n + i);
        star.mass = masses[i];
        hex.starSystem.stars.push_back(star);
    }
    WorldData& world = hex.starSystem.stars.front().worlds.front();
    world.dayLength = std::numeric_limits<qint64>::max();
    world.yearLength = std::numeric_limits<qint64>::min();
    world.uwp.density = 0.1;
    return hex;
}

QByteArray textOf(char fill, qsizetype size)
{
    return QByteArray(size, fill);
}

} // namespace

// Each write of the hexes, after saves that kept the text of every hex, and again without a save
// in between: the next save writes the universe as it now is.
TEST(KeptTexts, EveryWriteOfTheHexesIsInTheNextSave)
{
    struct Case {
        const char* what;
        std::function<void(ZozuvuzezUniverse&)> write;
    };
    const std::vector<Case> cases{
        {"upsert of a known identifier", [](auto& u) { u.upsert(hexNamed("Changed", 2)); }},
        {"upsert of a new identifier", [](auto& u) { u.upsert(hexNamed("New", 50)); }},
        {"replaceAt of the first", [](auto& u) { u.replaceAt(0, hexNamed("First", 60)); }},
        {"replaceAt of the last", [](auto& u) { u.replaceAt(5, hexNamed("Last", 5)); }},
        {"append", [](auto& u) { u.append(hexNamed("Appended", 61)); }},
        {"appendAll", [](auto& u) { u.appendAll(std::vector{hexNamed("X", 62), hexNamed("Y", 63)}); }},
        {"remove of an identifier two hexes share", [](auto& u) { u.template remove<HexData>(fixedId(1)); }},
        {"removeAt of rows in any order, repeated and outside",
         [](auto& u) { u.template removeAt<HexData>({4, 0, 0, 9, -1}); }},
        {"replaceAndAppend of rows in any order and outside",
         [](auto& u) {
             u.replaceAndAppend(std::vector<std::pair<size_t, HexData>>{{3, hexNamed("Three", 70)},
                                                                       {1, hexNamed("One", 71)},
                                                                       {99, hexNamed("Nowhere", 72)}},
                                std::vector{hexNamed("Added", 73)});
         }},
        {"replaceAndAppend of a row and the same row again, nothing appended",
         [](auto& u) {
             u.replaceAndAppend(std::vector<std::pair<size_t, HexData>>{{2, hexNamed("Early", 74)},
                                                                       {2, hexNamed("Late", 75)}},
                                std::vector<HexData>{});
         }},
        {"removeAndAppend of rows in any order, and others appended",
         [](auto& u) { u.removeAndAppend(QList<int>{5, 1, 9}, std::vector{hexNamed("In", 76), hexNamed("Also", 77)}); }},
        {"removeAndAppend of rows alone",
         [](auto& u) { u.removeAndAppend(QList<int>{2}, std::vector<HexData>{}); }},
        {"setData", [](auto& u) { u.setData({hexNamed("Only", 80), hexNamed("Other", 81)}); }},
        {"a removal, then a replacement and an append behind it",
         [](auto& u) {
             u.template removeAt<HexData>({1});
             u.replaceAt(3, hexNamed("Moved", 90));
             u.append(hexNamed("Behind", 91));
             u.template removeAt<HexData>({0});
         }},
    };
    // The texts kept by the saves of the document, or found in the file it was opened from.
    for (const bool opened : {false, true})
    for (const bool saveBetween : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (saveBetween ? ", saved between" : "")
                         + (opened ? ", opened from its file" : ""));
            test::TempHome home;
            auto made = std::make_unique<ZozuvuzezUniverse>(home.folder());
            // Rows 1 and 3 share an identifier.
            HexData twin = hexNamed("Twin", 3);
            twin.id = fixedId(1);
            made->setData({hexNamed("A", 0), hexNamed("B", 1), hexNamed("C", 2), twin, hexNamed("E", 4),
                           hexNamed("F", 5)});
            ASSERT_TRUE(made->save());
            if (opened) {
                made = ZozuvuzezUniverse::read(fileBytes(made->filePath()), home.folder()).universe;
                ASSERT_TRUE(made);
                for (size_t row = 0; row < made->data().size(); ++row)
                    ASSERT_FALSE(made->hexTexts().text(row).isEmpty()) << row;
            } else {
                ASSERT_TRUE(made->save());
            }
            ZozuvuzezUniverse& universe = *made;
            EXPECT_TRUE(fileBytes(universe.filePath()) == freshText(universe));

            c.write(universe);
            if (saveBetween) {
                ASSERT_TRUE(universe.save());
                EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), freshText(universe).toStdString());
                // A second write after the texts of the first were kept.
                universe.replaceAt(0, hexNamed("Again", 99));
            }
            ASSERT_TRUE(universe.save());
            EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), freshText(universe).toStdString());
        }
    }
}

// A universe file, however it was written, opens and saves as the writer writes the universe read
// from it: only the hexes whose bytes in the file are exactly what a save writes for them are kept,
// whoever wrote the file. Texts changed in any way (by an older writer, by hand) are written afresh.
TEST(KeptTexts, AnOpenedFileSavesAsTheWriterWritesWhateverWroteIt)
{
    test::TempHome home;
    ZozuvuzezUniverse original(home.folder());
    HexData marked = hexNamed("Marked", 7);
    // The byte order mark at the start of a text is dropped on reading, as QJsonDocument drops it:
    // the text this writer wrote is not the text of the hex read from it.
    marked.notes = QString(QChar(0xFEFF)) + QStringLiteral("marked");
    original.setData({hexNamed("A", 0), hexNamed("B", 1), hexNamed("C", 2), hexNamed("D", 3), hexNamed("E", 4),
                      hexNamed("F", 5), awkwardHex(6), marked});
    Faction faction;
    faction.id = fixedId(500);
    faction.name = QStringLiteral("Guild");
    original.append(faction);
    ASSERT_TRUE(original.save());
    const QByteArray saved = fileBytes(original.filePath());
    const std::set<size_t> all{0, 1, 2, 3, 4, 5, 6, 7};

    // The text with the first `from` replaced by `to` within the hex that holds `within`.
    const auto edited = [](QByteArray text, const QByteArray& within, const QByteArray& from, const QByteArray& to) {
        const qsizetype at = text.indexOf(within);
        const qsizetype start = text.lastIndexOf("\n\t\t{", at);
        const qsizetype end = text.indexOf("\n\t\t}", at);
        EXPECT_TRUE(at >= 0 && start >= 0 && end > at) << within.toStdString();
        const qsizetype found = text.indexOf(from, start);
        EXPECT_TRUE(found >= 0 && found <= end) << from.toStdString();
        return text.replace(found, from.size(), to);
    };
    const QJsonDocument qt = QJsonDocument::fromJson(saved);
    ASSERT_FALSE(qt.isNull());

    // The text of the universe with one hex's notes changed: its hexes, under "data", go first.
    ZozuvuzezUniverse other(home.folder());
    other.setData(original.data());
    HexData changed = other.data()[2];
    changed.notes = QStringLiteral("Changed in the first list");
    other.replaceAt(2, changed);
    const QByteArray otherText = freshText(other);
    const QByteArray otherHexes = otherText.mid(2, otherText.indexOf("\t\"factionLists\"") - 2);

    struct Case {
        const char* what;
        QByteArray text;
        // The rows whose texts are written afresh at the first save.
        std::set<size_t> afresh;
    };
    const std::vector<Case> cases{
        {"as this writer saved it", saved, {7}},
        {"indented with four spaces, as an older writer wrote it", qt.toJson(QJsonDocument::Indented), all},
        {"on one line", qt.toJson(QJsonDocument::Compact), all},
        {"a note changed by hand as the writer writes it",
         edited(saved, "Notes of C", "Notes of C", "Notes of Carved by hand"), {7}},
        {"an escape where the writer writes the character",
         edited(saved, "Notes of B", "Notes of B", "Notes of \\u0042"), {1, 7}},
        {"an identifier in lower case",
         edited(saved, "Notes of D", json::uuidText(fixedId(3)).toUtf8(), json::uuidText(fixedId(3)).toLower().toUtf8()),
         {3, 7}},
        {"a number in another form", edited(saved, "Notes of E", "\"mass\": 4.5", "\"mass\": 4.50"), {4, 7}},
        {"a key the program does not know",
         edited(saved, "Notes of F", "\"notes\": ", "\"extra\": [1],\n\t\t\t\"notes\": "), {5, 7}},
        {"a key left out that reads as its default", edited(saved, "Notes of A", "\n\t\t\t\t\"surveyed\": false,", ""),
         {0, 7}},
        {"a line end of another system", edited(saved, "Notes of B", "{\n", "{\r\n"), {1, 7}},
        {"a hex with a space after it and no line end before the next",
         edited(saved, "Notes of A", "\n\t\t},\n\t\t{", "\n\t\t} ,\t{"), {7}},
        {"two lists of hexes, of which the last is read", "{\n" + otherHexes + saved.mid(2), {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.isEmpty());
        // A copy of its own, as the store hands over the bytes it read.
        auto result = ZozuvuzezUniverse::read(QByteArray(c.text.constData(), c.text.size()), home.folder());
        ASSERT_TRUE(result.universe) << result.error.toStdString();
        ZozuvuzezUniverse& universe = *result.universe;
        ASSERT_EQ(universe.data().size(), all.size());
        for (size_t row = 0; row < all.size(); ++row)
            EXPECT_EQ(universe.hexTexts().text(row).isEmpty(), c.afresh.contains(row)) << row;

        ASSERT_TRUE(universe.save());
        EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), freshText(universe).toStdString());
        universe.replaceAt(4, hexNamed("Edited", 40));
        ASSERT_TRUE(universe.save());
        EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), freshText(universe).toStdString());

        // What this program saved opens with every hex's text kept, and saves the same again.
        auto reopened = ZozuvuzezUniverse::read(fileBytes(universe.filePath()), home.folder());
        ASSERT_TRUE(reopened.universe);
        for (size_t row = 0; row < all.size(); ++row)
            EXPECT_FALSE(reopened.universe->hexTexts().text(row).isEmpty()) << row;
        const QByteArray before = fileBytes(universe.filePath());
        ASSERT_TRUE(reopened.universe->save());
        EXPECT_TRUE(fileBytes(universe.filePath()) == before);
    }
}

// An older file (worlds that embed their factions, lower-case identifiers, keys in another order)
// in this writer's layout, and as it was: the worlds repaired on reading are written as they now
// are.
TEST(KeptTexts, AnOlderFileSavesAsItWasRead)
{
    const QByteArray older = fileBytes(QStringLiteral(KELVARA_TEST_DATA_DIR "/rich_universe.json"));
    ASSERT_FALSE(older.isEmpty());
    const QByteArray relaid = test::withTabs(QJsonDocument::fromJson(older).toJson(QJsonDocument::Indented));
    for (const QByteArray& text : {older, relaid}) {
        test::TempHome home;
        auto result = ZozuvuzezUniverse::read(QByteArray(text.constData(), text.size()), home.folder());
        ASSERT_TRUE(result.universe) << result.error.toStdString();
        ZozuvuzezUniverse& universe = *result.universe;
        ASSERT_TRUE(universe.save());
        EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), freshText(universe).toStdString());
    }
}

// The store hands the bytes it read to the document: a universe it opens saves its hexes first
// from the file's own text.
TEST(KeptTexts, TheStoreOpensAUniverseWithTheTextsOfItsFile)
{
    test::TempHome home;
    {
        ZozuvuzezUniverse universe(home.folder());
        universe.setData({hexNamed("A", 0), hexNamed("B", 1), awkwardHex(2)});
        ASSERT_TRUE(universe.save());
    }
    UniverseManager store(home.folder(), home.settings());
    ZozuvuzezUniverse& universe = *store.current();
    ASSERT_EQ(universe.data().size(), 3u);
    for (size_t row = 0; row < 3; ++row)
        EXPECT_FALSE(universe.hexTexts().text(row).isEmpty()) << row;
    // No chunk of their own: the texts lie in the file's text.
    EXPECT_LT(universe.hexTexts().heldBytes(), RecordTexts::chunkSize);
    const QByteArray before = fileBytes(universe.filePath());
    ASSERT_TRUE(universe.save());
    EXPECT_TRUE(fileBytes(universe.filePath()) == before);
}

// Texts follow the rows they belong to through insertions, replacements, removals and resets.
TEST(KeptTexts, FollowRowsThroughEveryChange)
{
    RecordTexts texts(qint64(64) << 20);
    for (int row = 0; row < 5; ++row)
        texts.keep(size_t(row), 5, textOf(char('a' + row), 10 + row));
    EXPECT_EQ(texts.bytes(), 10 + 11 + 12 + 13 + 14);

    texts.follow(CollectionChange::inserted(5, 2), 7);
    EXPECT_TRUE(texts.text(5).isEmpty());
    EXPECT_TRUE(texts.text(6).isEmpty());
    texts.keep(6, 7, "g");

    texts.follow(CollectionChange::removed({1, 3}), 5);
    EXPECT_EQ(texts.text(0), textOf('a', 10));
    EXPECT_EQ(texts.text(1), textOf('c', 12));
    EXPECT_EQ(texts.text(2), textOf('e', 14));
    EXPECT_TRUE(texts.text(3).isEmpty());
    EXPECT_EQ(texts.text(4), "g");

    texts.follow(CollectionChange::replaced(1), 5);
    EXPECT_TRUE(texts.text(1).isEmpty());
    EXPECT_EQ(texts.bytes(), 10 + 14 + 1);

    // Rows replaced, then one appended, as an import writes them.
    texts.follow(CollectionChange{CollectionChange::Kind::replaced, {0, 4}}, 5);
    texts.follow(CollectionChange::inserted(5, 1), 6);
    EXPECT_TRUE(texts.text(0).isEmpty());
    EXPECT_EQ(texts.text(2), textOf('e', 14));
    EXPECT_TRUE(texts.text(4).isEmpty());
    EXPECT_TRUE(texts.text(5).isEmpty());

    // A change the texts did not follow (a collection of another size) leaves none.
    texts.follow(CollectionChange::replaced(0), 9);
    EXPECT_TRUE(texts.text(2).isEmpty());
    EXPECT_EQ(texts.bytes(), 0);

    texts.keep(0, 2, "x");
    texts.follow(CollectionChange::reset(), 2);
    EXPECT_TRUE(texts.text(0).isEmpty());
    EXPECT_EQ(texts.heldBytes(), 0);
}

// Holes left by texts that went are closed without moving any text out of what it was, and the
// chunks never hold more than the budget.
TEST(KeptTexts, CompactsItsHolesAndKeepsToItsBudget)
{
    const qsizetype chunk = RecordTexts::chunkSize;
    RecordTexts texts(4 * chunk);
    const size_t rows = 100;
    // Sizes that leave the ends of chunks unused.
    const auto sizeOf = [chunk](size_t row) { return chunk / 9 + qsizetype(row) * 37; };
    for (size_t row = 0; row < rows; ++row)
        texts.keep(row, rows, textOf(char('A' + row % 26), sizeOf(row)));
    // Four chunks of eight texts each: the rest did not fit the budget.
    EXPECT_EQ(texts.heldBytes(), 4 * chunk);
    EXPECT_FALSE(texts.hasRoom());
    for (size_t row = 32; row < rows; ++row)
        EXPECT_TRUE(texts.text(row).isEmpty()) << row;

    // Every other text goes, then the rest are packed.
    for (size_t row = 0; row < 32; row += 2)
        texts.follow(CollectionChange::replaced(int(row)), rows);
    texts.compact();
    EXPECT_EQ(texts.heldBytes(), 2 * chunk);
    EXPECT_TRUE(texts.hasRoom());
    for (size_t row = 0; row < 32; ++row) {
        if (row % 2 == 0)
            EXPECT_TRUE(texts.text(row).isEmpty()) << row;
        else
            EXPECT_EQ(texts.text(row), textOf(char('A' + row % 26), sizeOf(row))) << row;
    }

    // A text longer than a chunk is not kept.
    texts.keep(40, rows, textOf('z', chunk + 1));
    EXPECT_TRUE(texts.text(40).isEmpty());
}

// Texts adopted from a text read lie where they were read, with no chunk of their own; they follow
// the rows as copied texts do, and holes among them are closed within the text, which then gives
// back what it no longer needs.
TEST(KeptTexts, AdoptedTextsStayInTheTextTheyWereReadFrom)
{
    // Five texts, with bytes before, between and after them.
    QByteArray read("[\n\t");
    std::vector<qsizetype> starts;
    for (int row = 0; row < 5; ++row) {
        if (row > 0)
            read += ",\n\t";
        starts.push_back(read.size());
        read += textOf(char('a' + row), 100 + row);
    }
    read += "\n]\n" + textOf(' ', 1000);
    const auto views = [&starts](const QByteArray& text) {
        std::vector<QByteArrayView> texts;
        for (size_t row = 0; row < starts.size(); ++row)
            texts.emplace_back(text.constData() + starts[row], 100 + qsizetype(row));
        return texts;
    };
    const qint64 lastEnd = starts.back() + 104;

    {
        // A text someone else holds too is never written to: nothing is kept from it.
        const QByteArray shared = read;
        RecordTexts texts(qint64(64) << 20);
        texts.adopt(shared, views(shared));
        EXPECT_EQ(texts.bytes(), 0);
        EXPECT_EQ(texts.heldBytes(), 0);
    }
    {
        // Only texts within the budget are kept.
        RecordTexts texts(starts[3] + 102);
        QByteArray own(read.constData(), read.size());
        const std::vector<QByteArrayView> parts = views(own);
        texts.adopt(std::move(own), parts);
        EXPECT_EQ(texts.bytes(), 100 + 101 + 102);
        EXPECT_EQ(texts.heldBytes(), starts[2] + 102);
        EXPECT_TRUE(texts.text(3).isEmpty());
        EXPECT_FALSE(texts.hasRoom());
    }
    {
        // Parts outside the text, overlapping another, or out of order are passed over.
        RecordTexts texts(qint64(64) << 20);
        QByteArray own(read.constData(), read.size());
        std::vector<QByteArrayView> parts = views(own);
        const QByteArray elsewhere = textOf('z', 50);
        parts[1] = elsewhere;
        parts[3] = QByteArrayView(parts[2].data() + 10, 20);
        parts[4] = QByteArrayView(own.constData() + starts[0], 5);
        texts.adopt(std::move(own), parts);
        EXPECT_EQ(texts.text(0), textOf('a', 100));
        EXPECT_TRUE(texts.text(1).isEmpty());
        EXPECT_EQ(texts.text(2), textOf('c', 102));
        EXPECT_TRUE(texts.text(3).isEmpty());
        EXPECT_TRUE(texts.text(4).isEmpty());
    }

    RecordTexts texts(qint64(64) << 20);
    QByteArray own(read.constData(), read.size());
    const std::vector<QByteArrayView> parts = views(own);
    texts.adopt(std::move(own), parts);
    for (size_t row = 0; row < 5; ++row)
        EXPECT_EQ(texts.text(row), textOf(char('a' + row), 100 + qsizetype(row))) << row;
    // The text after the last kept one is given back; no chunk was made.
    EXPECT_EQ(texts.heldBytes(), lastEnd);
    EXPECT_EQ(texts.bytes(), 100 + 101 + 102 + 103 + 104);

    // Writes of the rows, and a text kept anew beside the adopted ones.
    texts.follow(CollectionChange::removed({0}), 4);
    texts.follow(CollectionChange::inserted(1, 1), 5);
    texts.keep(1, 5, "new");
    texts.follow(CollectionChange::replaced(3), 5);
    EXPECT_EQ(texts.text(0), textOf('b', 101));
    EXPECT_EQ(texts.text(1), "new");
    EXPECT_EQ(texts.text(2), textOf('c', 102));
    EXPECT_TRUE(texts.text(3).isEmpty());
    EXPECT_EQ(texts.text(4), textOf('e', 104));
    EXPECT_EQ(texts.heldBytes(), lastEnd + RecordTexts::chunkSize);

    // Holes make up more than a quarter: the texts close up at the start of the adopted text,
    // which keeps only what they need.
    texts.compact();
    EXPECT_EQ(texts.text(0), textOf('b', 101));
    EXPECT_EQ(texts.text(1), "new");
    EXPECT_EQ(texts.text(2), textOf('c', 102));
    EXPECT_TRUE(texts.text(3).isEmpty());
    EXPECT_EQ(texts.text(4), textOf('e', 104));
    EXPECT_EQ(texts.heldBytes(), 101 + 3 + 102 + 104);
    EXPECT_EQ(texts.bytes(), 101 + 3 + 102 + 104);
    texts.keep(3, 5, "later");
    EXPECT_EQ(texts.text(3), "later");
    EXPECT_EQ(texts.text(4), textOf('e', 104));

    // When every adopted text went, the text goes too.
    texts.follow(CollectionChange{CollectionChange::Kind::replaced, {0, 1, 2, 3, 4}}, 5);
    texts.compact();
    EXPECT_EQ(texts.heldBytes(), 0);
}

// A hex whose text failed (a number that is not finite) leaves no text behind: every save of it
// fails alike until the hex is mended.
TEST(KeptTexts, AHexThatCannotBeWrittenFailsEverySave)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    universe.setData({hexNamed("A", 0), hexNamed("B", 1), hexNamed("C", 2)});
    ASSERT_TRUE(universe.save());
    const QByteArray before = fileBytes(universe.filePath());

    HexData broken = hexNamed("B", 1);
    broken.starSystem.stars.front().mass = std::numeric_limits<double>::infinity();
    universe.replaceAt(1, broken);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(universe.save()) << attempt;
        EXPECT_TRUE(fileBytes(universe.filePath()) == before) << attempt;
    }
    universe.replaceAt(1, hexNamed("B mended", 1));
    ASSERT_TRUE(universe.save());
    EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), freshText(universe).toStdString());
}
