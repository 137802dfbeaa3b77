/*
 * Follows a universe document from JSON text to an object and back to a file. read() yields either
 * a universe or an error text, readHeader() takes just the id and name, and save() writes to a
 * path made from the folder and the id. Tests that save use a temporary home of their own, while
 * the others use a folder path they never write to. Where a save has to fail, the tests compare
 * file bytes from before and after, since a failure must leave earlier work as it was.
 */
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QSignalSpy>

#include <limits>

using namespace kelvara;

namespace {

// For documents that are only read or changed in memory; a test that calls save() needs a TempHome
// folder instead.
const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

ZozuvuzezUniverse::ReadResult readText(const QByteArray& text)
{
    return ZozuvuzezUniverse::read(text, kNowhere);
}

using test::fileBytes;

// Every top-level key of a written file, in the order the text lists them.
QStringList writtenTopLevelKeys(const QByteArray& bytes)
{
    // Works on the text because QJsonObject sorts its keys and would hide the written order. It
    // relies on tab indentation: a top-level key has one tab before its quote, a nested one has
    // more. In a line starting with \t"name": the closing quote is at index 6, so mid(2, 4) gives
    // name.
    QStringList keys;
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith("\t\"") && line.contains("\":"))
            keys.append(QString::fromUtf8(line.mid(2, line.indexOf("\":") - 2)));
    return keys;
}

} // namespace

TEST(UniverseDocument, NewDocumentDefaults)
{
    ZozuvuzezUniverse universe(kNowhere);
    EXPECT_FALSE(universe.id().isNull());
    EXPECT_EQ(universe.name(), "Untitled Universe");
    EXPECT_TRUE(universe.data().empty());
    EXPECT_TRUE(universe.hiddenLabelCategories().isEmpty());
    // Each new document draws an id of its own; since the id names the file, equal ids would make
    // two documents save over each other.
    EXPECT_NE(ZozuvuzezUniverse(kNowhere).id(), universe.id());
}

TEST(UniverseDocument, ReadingAppliesDefaultsForAbsentAndNullKeys)
{
    // A null key must act just like an absent one, including for the id, which is then generated.
    for (const char* text : {"{}",
                             R"({"id": null, "name": null, "data": null, "factions": null,
                                 "factionLists": null, "rutters": null, "nebulae": null,
                                 "regions": null, "starmapLabels": null,
                                 "hiddenLabelCategories": null})"}) {
        const auto result = readText(text);
        ASSERT_TRUE(result.universe) << text << result.error.toStdString();
        EXPECT_FALSE(result.universe->id().isNull());
        EXPECT_EQ(result.universe->name(), "Untitled Universe");
        EXPECT_TRUE(result.universe->data().empty());
        EXPECT_TRUE(result.universe->factions().empty());
        EXPECT_TRUE(result.universe->starmapLabels().empty());
    }
    // An empty name is a value that was given, so the default does not replace it.
    EXPECT_EQ(readText(R"({"name": ""})").universe->name(), "");
}

TEST(UniverseDocument, ReadsIdInEitherCase)
{
    const auto result = readText(R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": "A"})");
    ASSERT_TRUE(result.universe);
    // Compares parsed UUIDs, so the letter case of the text plays no part.
    EXPECT_EQ(result.universe->id(), QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
}

TEST(UniverseDocument, WrongTypesFailTheWholeFile)
{
    // Unlike null, a wrong type is not replaced by a default, even when it sits inside an array as
    // in [1]. The last rows cover roots that are not objects, empty and cut-off text, and bytes
    // that are not UTF-8.
    const char* texts[] = {
        R"({"id": 5})",
        R"({"id": "not-a-uuid"})",
        R"({"name": 3})",
        R"({"name": ["x"]})",
        R"({"data": {}})",
        R"({"factions": {}})",
        R"({"factionLists": "x"})",
        R"({"rutters": 1})",
        R"({"nebulae": true})",
        R"({"regions": {}})",
        R"({"starmapLabels": "x"})",
        R"({"hiddenLabelCategories": "x"})",
        R"({"hiddenLabelCategories": [1]})",
        R"({"data": [1]})",
        R"([])",
        R"("universe")",
        R"(null)",
        "",
        "{\"name\": \"trunc",
        "\xff\xfe{}",
    };
    for (const char* text : texts) {
        const auto result = readText(text);
        EXPECT_FALSE(result.universe) << text;
        EXPECT_FALSE(result.error.isEmpty()) << text;
    }
}

TEST(UniverseDocument, HiddenCategoriesAreASet)
{
    const auto result = readText(R"({"hiddenLabelCategories": ["trade", "war", "trade"]})");
    ASSERT_TRUE(result.universe);
    EXPECT_EQ(result.universe->hiddenLabelCategories(), (QSet<QString>{"trade", "war"}));
}

TEST(UniverseDocument, HeaderNeedsIdAndName)
{
    // The factions value here would make read() fail, but the header ignores keys other than its
    // two.
    const auto header = ZozuvuzezUniverse::readHeader(
        R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": "Spinward", "factions": {}})");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "Spinward");
    EXPECT_EQ(header->id, QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));

    // Here a missing id or name is a refusal, where read() would fill in a default.
    for (const char* text : {"{}", R"({"name": "x"})",
                             R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301"})",
                             R"({"id": "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "name": 1})",
                             R"({"id": 1, "name": "x"})", "[]", "garbage"})
        EXPECT_FALSE(ZozuvuzezUniverse::readHeader(text)) << text;
}

TEST(UniverseDocument, SaveWritesAllTenKeysSortedAndDropsUnknownKeys)
{
    test::TempHome home;
    auto result = ZozuvuzezUniverse::read(
        R"({"name": "Known", "mystery": {"b": 1, "a": 2}, "hiddenLabelCategories": ["b", "a"]})",
        home.folder());
    ASSERT_TRUE(result.universe);
    ZozuvuzezUniverse& universe = *result.universe;
    ASSERT_TRUE(universe.save());

    // Spelled out by hand, so that filePath() is checked against the expected name: the id in
    // capitals, without braces.
    const QString path = QDir(home.documents()).filePath(
        QStringLiteral("Universes/") + universe.id().toString(QUuid::WithoutBraces).toUpper()
        + QStringLiteral(".json"));
    EXPECT_EQ(universe.filePath(), path);
    const QByteArray bytes = fileBytes(path);
    EXPECT_EQ(writtenTopLevelKeys(bytes),
              (QStringList{"data", "factionLists", "factions", "hiddenLabelCategories", "id",
                           "name", "nebulae", "regions", "rutters", "starmapLabels"}));
    EXPECT_FALSE(bytes.contains("mystery"));
    EXPECT_TRUE(bytes.contains(universe.id().toString(QUuid::WithoutBraces).toUpper().toUtf8()));

    // The input had no id, so an equal id after rereading shows that the generated one was written
    // to the file.
    const auto reread = ZozuvuzezUniverse::read(bytes, home.folder());
    ASSERT_TRUE(reread.universe);
    EXPECT_EQ(reread.universe->id(), universe.id());
    EXPECT_EQ(reread.universe->name(), "Known");
    EXPECT_EQ(reread.universe->hiddenLabelCategories(), (QSet<QString>{"a", "b"}));
}

TEST(UniverseDocument, SaveRecreatesARemovedFolder)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    ASSERT_TRUE(universe.save());
    // The first save made the folder, so the second has to make it again rather than rely on it
    // still being there.
    ASSERT_TRUE(QDir(home.folder().universesPath()).removeRecursively());
    EXPECT_TRUE(universe.save());
    EXPECT_TRUE(QFile::exists(universe.filePath()));
}

TEST(UniverseDocument, FailedSaveIsReportedAndKeepsTheOldFile)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    universe.setName("Before");
    ASSERT_TRUE(universe.save());
    const QByteArray before = fileBytes(universe.filePath());

    // A folder standing where the file should go makes the write fail.
    ZozuvuzezUniverse blocked(home.folder());
    ASSERT_TRUE(QDir().mkpath(blocked.filePath()));
    // A spy records only what is emitted after it is built, so both must exist before save() runs.
    QSignalSpy failed(&blocked, &ZozuvuzezUniverse::saveFailed);
    QSignalSpy succeeded(&blocked, &ZozuvuzezUniverse::saveSucceeded);
    EXPECT_FALSE(blocked.save());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), blocked.filePath());
    EXPECT_FALSE(failed.at(0).at(1).toString().isEmpty());
    EXPECT_EQ(succeeded.size(), 0);

    EXPECT_EQ(fileBytes(universe.filePath()), before);
}

namespace {

// A map label of the given font size, whether the label is still kept as its JSON object or is a
// typed record.
template <typename Label>
Label labelOfSize(double size)
{
    Label label{};
    // The test must stay inside a template: only there is the branch that does not fit Label
    // dropped without being compiled, so naming a field it lacks is no error.
    if constexpr (requires { label.json; })
        label.json = QJsonObject{{"size", size}};
    else
        label.size = size;
    return label;
}

} // namespace

TEST(UniverseDocument, NonFiniteNumberFailsTheSaveAndKeepsTheOldFile)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    universe.setName("Before");
    ASSERT_TRUE(universe.save());
    const QByteArray before = fileBytes(universe.filePath());

    // JSON has no notation for these three values, so the save has to fail as a whole rather than
    // write something else in their place.
    for (double bad : {std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        universe.setName("After");
        // The valid label comes first, so checking only the first element would not be enough.
        universe.setStarmapLabels({labelOfSize<StarmapLabel>(12), labelOfSize<StarmapLabel>(bad)});
        // Built anew in each round, so the expected count stays 1.
        QSignalSpy failed(&universe, &ZozuvuzezUniverse::saveFailed);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(universe.save()) << bad;
        const std::string printed = testing::internal::GetCapturedStdout();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test; the reason after the colon is left open.
        EXPECT_EQ(printed.rfind("Failed to save ZozuvuzezUniverse to "
                                    + universe.filePath().toStdString() + ": ",
                                0),
                  0u)
            << printed;
        EXPECT_EQ(failed.size(), 1);
        EXPECT_EQ(fileBytes(universe.filePath()), before) << bad;
    }

    // Once the value is finite again the save goes through.
    universe.setStarmapLabels({labelOfSize<StarmapLabel>(12)});
    EXPECT_TRUE(universe.save());
    // The same object recovers after three failures, and the bytes now differ because the name
    // "After" and the label reach the file.
    EXPECT_NE(fileBytes(universe.filePath()), before);
}

TEST(UniverseDocument, SettersNotifyOnlyOnChange)
{
    ZozuvuzezUniverse universe(kNowhere);
    QSignalSpy name(&universe, &ZozuvuzezUniverse::nameChanged);
    QSignalSpy data(&universe, &ZozuvuzezUniverse::dataChanged);
    QSignalSpy hidden(&universe, &ZozuvuzezUniverse::hiddenLabelCategoriesChanged);

    // Setting the value already held, here the default name, must stay silent; listeners may count
    // on a signal meaning a real change.
    universe.setName("Untitled Universe");
    EXPECT_EQ(name.size(), 0);
    universe.setName("Other");
    EXPECT_EQ(name.size(), 1);

    universe.setData({});
    EXPECT_EQ(data.size(), 0);

    universe.setHiddenLabelCategories({"a"});
    universe.setHiddenLabelCategories({"a"});
    EXPECT_EQ(hidden.size(), 1);
}

TEST(UniverseDocument, CorruptFilesNeverCrash)
{
    // Truncations of a valid file at every length are either refused or read; none crashes.
    const QByteArray valid = QJsonDocument(QJsonObject{
        {"id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301"}, {"name", "N"},
        {"hiddenLabelCategories", QJsonArray{"x"}}}).toJson().trimmed();
    for (qsizetype n = 0; n < valid.size(); ++n)
        EXPECT_FALSE(readText(valid.left(n)).universe) << n;
    EXPECT_TRUE(readText(valid).universe);
}
