// The texts of hexes kept from one save to the next: a text kept for a record that a write changed,
// moved or removed would put stale data in the file, so every write is followed by a save that
// must write what a save with no kept texts writes.
#include "model/record_texts.h"
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/json_text.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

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
    for (const bool saveBetween : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (saveBetween ? ", saved between" : ""));
            test::TempHome home;
            ZozuvuzezUniverse universe(home.folder());
            // Rows 1 and 3 share an identifier.
            HexData twin = hexNamed("Twin", 3);
            twin.id = fixedId(1);
            universe.setData({hexNamed("A", 0), hexNamed("B", 1), hexNamed("C", 2), twin, hexNamed("E", 4),
                              hexNamed("F", 5)});
            ASSERT_TRUE(universe.save());
            ASSERT_TRUE(universe.save());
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
