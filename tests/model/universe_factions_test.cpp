/*
 * Checks how ZozuvuzezUniverse::read turns JSON into factions, rutters and other records, and how
 * it settles the owner of each rutter. Bytes come from a fixture file or from JSON built in the
 * test, go through read, and the universe that results is inspected, or saved and read back. A
 * rutter's owner ends up in factionID whichever layout named it, and faction() then looks that id
 * up in the list. The last test covers input that must give an error and no universe.
 */
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kelvara;

namespace {

// For universes that are inspected and not saved. The test that saves passes a TempHome folder to
// read instead.
const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

// Malformed text gives a null QUuid and no failure, so a mistyped id shows up later as a mismatch.
QUuid uuid(const char16_t* text)
{
    return QUuid::fromString(QStringView(text));
}

// ASSERT_TRUE needs a function returning void, so a file that can't be opened is recorded as a
// failure and the test goes on with empty bytes.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(KELVARA_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Gives null after recording the failure, so callers assert the pointer before using it.
std::unique_ptr<ZozuvuzezUniverse> read(const QByteArray& bytes)
{
    auto result = ZozuvuzezUniverse::read(bytes, kNowhere);
    EXPECT_TRUE(result.universe) << result.error.toStdString();
    // The move must be written out: a member of a local isn't moved implicitly on return, and a
    // unique_ptr can't be copied.
    return std::move(result.universe);
}

QJsonObject factionNamed(const char16_t* id, const QString& name)
{
    return QJsonObject{{"id", QString::fromUtf16(id)}, {"name", name}};
}

// A rutter owned through "factionID", or through an embedded faction when factionID is null.
QJsonObject rutter(const char16_t* id, const char16_t* factionID, const QJsonObject& embedded = {})
{
    // More than an id is needed here: a rutter with nothing else fails the read in
    // OneBadRecordFailsTheFile.
    QJsonObject rutter{
        {"id", QString::fromUtf16(id)},
        {"start", QJsonObject{{"column", 1}, {"row", 1}}},
        {"end", QJsonObject{{"column", 2}, {"row", 2}}},
        {"mainTradeRoute", false},
        {"age", "recent"},
    };
    // A null factionID leaves the key out altogether instead of writing an empty or null value.
    if (factionID)
        rutter.insert("factionID", QString::fromUtf16(factionID));
    if (!embedded.isEmpty())
        rutter.insert("faction", embedded);
    return rutter;
}

// Every member name at every depth of a JSON value.
void collectKeys(const QJsonValue& value, QSet<QString>& keys)
{
    // Numbers, strings, booleans and nulls match neither branch and end the recursion. {"a":
    // [{"b": 1}]} gives a and b.
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectKeys(element, keys);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.insert(it.key());
            collectKeys(it.value(), keys);
        }
    }
}

// Records are compared, not folders or paths, since the two universes may be bound to different
// places. EXPECT lets one run report each list that differs.
void expectSameRecords(const ZozuvuzezUniverse& a, const ZozuvuzezUniverse& b)
{
    EXPECT_EQ(a.id(), b.id());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.factions(), b.factions());
    EXPECT_EQ(a.factionLists(), b.factionLists());
    EXPECT_EQ(a.rutters(), b.rutters());
    EXPECT_EQ(a.nebulae(), b.nebulae());
    EXPECT_EQ(a.starmapLabels(), b.starmapLabels());
    EXPECT_EQ(a.hiddenLabelCategories(), b.hiddenLabelCategories());
}

const char16_t* const kImperium = u"A0000001-0001-4001-8001-000000000001";
const char16_t* const kZhodani = u"A0000002-0002-4002-8002-000000000002";
const char16_t* const kTraders = u"A0000003-0003-4003-8003-000000000003";

} // namespace

TEST(UniverseFactions, RichFileReadsSavesAndReadsBackEqual)
{
    const auto first = read(fixture("rich_universe.json"));
    ASSERT_TRUE(first);
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(first->factions().size(), 3u);
    EXPECT_EQ(first->factions()[0].assets.size(), 2u);
    EXPECT_EQ(first->factions()[2].category, FactionCategory::megacorporation);
    EXPECT_EQ(first->factions()[2].homeworld, (GalacticCoordinates{0, 0, 5, 0}));
    EXPECT_EQ(first->factionLists().size(), 2u);
    EXPECT_EQ(first->nebulae().size(), 2u);
    ASSERT_EQ(first->starmapLabels().size(), 2u);
    EXPECT_EQ(first->starmapLabels()[1].category, "");

    // The older layout's owners are re-pointed by exact name and then forgotten.
    ASSERT_EQ(first->rutters().size(), 4u);
    // In the order of the fixture's rutters. The fourth id belongs to no faction in the file,
    // which the lookup further down confirms.
    const std::vector<QUuid> owners{uuid(kImperium), uuid(kZhodani), uuid(kTraders),
                                    uuid(u"A0000069-0069-4069-8069-000000000069")};
    for (size_t i = 0; i < owners.size(); ++i) {
        EXPECT_EQ(first->rutters()[i].factionID, owners[i]) << i;
        EXPECT_FALSE(first->rutters()[i].legacyFaction) << i;
    }
    ASSERT_TRUE(first->faction(first->rutters()[1]));
    EXPECT_EQ(first->faction(first->rutters()[1])->name, "Zhodani Consulate");
    // "imperium" is not "Imperium": the rutter keeps an owner that names no faction.
    EXPECT_EQ(first->faction(first->rutters()[3]), nullptr);

    test::TempHome home;
    // Read a second time because the first universe is bound to a folder that doesn't exist.
    auto saved = ZozuvuzezUniverse::read(fixture("rich_universe.json"), home.folder());
    ASSERT_TRUE(saved.universe);
    ASSERT_TRUE(saved.universe->save());
    const QByteArray bytes = fileBytes(saved.universe->filePath());

    // Names are matched whole, so "factions" and "factionID" don't count as "faction", which would
    // show that an embedded owner was still being written.
    QSet<QString> keys;
    collectKeys(QJsonDocument::fromJson(bytes).object(), keys);
    EXPECT_FALSE(keys.contains("faction"));
    EXPECT_TRUE(keys.contains("factionID"));
    EXPECT_TRUE(keys.contains("short"));

    const auto second = read(bytes);
    ASSERT_TRUE(second);
    expectSameRecords(*first, *second);

    // A second save writes the same text again.
    auto again = ZozuvuzezUniverse::read(bytes, home.folder());
    ASSERT_TRUE(again.universe->save());
    // Comparing bytes also catches a change of order or formatting that equal records would hide.
    EXPECT_EQ(fileBytes(again.universe->filePath()), bytes);
}

TEST(UniverseFactions, RutterRepairByExactName)
{
    // No faction in this file has this id, so a rutter naming it can be re-pointed only through
    // the embedded name.
    const char16_t* const kLost = u"B0000000-0000-4000-8000-00000000000F";
    // A second faction called "Imperium", listed last, so that a repair taking the last match
    // would give this id and fail.
    const char16_t* const kTwin = u"A0000004-0004-4004-8004-000000000004";
    struct Case {
        const char* what;
        QJsonObject rutter;
        QUuid owner;
    };
    // Each owner is the factionID expected after reading. The id is tried before the name:
    // kTraders with the name "Imperium" stays kTraders, while kLost with the same name becomes
    // kImperium.
    const Case cases[] = {
        {"a known factionID stays", rutter(u"C0000000-0000-4000-8000-000000000001", kZhodani),
         uuid(kZhodani)},
        {"an embedded faction of a known id stays",
         rutter(u"C0000000-0000-4000-8000-000000000002", nullptr,
                factionNamed(kTraders, "Imperium")),
         uuid(kTraders)},
        {"the first faction of the name wins",
         rutter(u"C0000000-0000-4000-8000-000000000003", nullptr, factionNamed(kLost, "Imperium")),
         uuid(kImperium)},
        {"letter case counts",
         rutter(u"C0000000-0000-4000-8000-000000000004", nullptr, factionNamed(kLost, "IMPERIUM")),
         uuid(kLost)},
        {"spaces count",
         rutter(u"C0000000-0000-4000-8000-000000000005", nullptr, factionNamed(kLost, "Imperium ")),
         uuid(kLost)},
        {"an unknown factionID without an embedded faction stays",
         rutter(u"C0000000-0000-4000-8000-000000000006", kLost), uuid(kLost)},
    };

    QJsonArray rutters;
    // Rutters keep the order of the cases, so one index serves both below.
    for (const Case& c : cases)
        rutters.append(c.rutter);
    const QJsonObject file{
        {"factions", QJsonArray{factionNamed(kImperium, "Imperium"),
                                factionNamed(kZhodani, "Zhodani Consulate"),
                                factionNamed(kTraders, "Free Traders"),
                                factionNamed(kTwin, "Imperium")}},
        {"rutters", rutters},
    };
    const auto universe = read(QJsonDocument(file).toJson());
    ASSERT_TRUE(universe);
    ASSERT_EQ(universe->rutters().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(universe->rutters()[i].factionID, cases[i].owner) << cases[i].what;
        EXPECT_FALSE(universe->rutters()[i].legacyFaction) << cases[i].what;
    }
    // The repair neither adds nor renames factions.
    EXPECT_EQ(universe->factions().size(), 4u);
    // Index 5 is the last case, whose kLost id stays although it names no faction.
    EXPECT_EQ(universe->faction(universe->rutters()[5]), nullptr);
}

TEST(UniverseFactions, OwnerIsTheFirstFactionWithTheId)
{
    // Another faction comes first, so a lookup that ignored the id and took the front of the list
    // would fail too.
    const QJsonObject file{
        {"factions", QJsonArray{factionNamed(kZhodani, "Zhodani Consulate"),
                                factionNamed(kImperium, "First"),
                                factionNamed(kImperium, "Second")}},
        {"rutters", QJsonArray{rutter(u"C0000000-0000-4000-8000-000000000001", kImperium)}},
    };
    const auto universe = read(QJsonDocument(file).toJson());
    ASSERT_TRUE(universe);
    const Faction* owner = universe->faction(universe->rutters().front());
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->name, "First");
}

TEST(UniverseFactions, OneBadRecordFailsTheFile)
{
    // Each text holds a single record, so nothing else in it can cause the failure. The rutter,
    // for one, has an id but no start, end or age.
    const QByteArray texts[] = {
        R"({"factions": [{"name": "No id"}]})",
        R"({"factions": [{"id": "A0000001-0001-4001-8001-000000000001", "category": "Race"}]})",
        R"({"factionLists": [{"id": "A0000001-0001-4001-8001-000000000001", "name": "x"}]})",
        R"({"rutters": [{"id": "A0000001-0001-4001-8001-000000000001"}]})",
        R"({"nebulae": [{"id": "A0000001-0001-4001-8001-000000000001", "name": "",
                         "type": "Dark", "hexes": []}]})",
        R"({"starmapLabels": [{"id": "A0000001-0001-4001-8001-000000000001", "text": "x",
                               "size": 12, "color": "red", "position": {}}]})",
    };
    for (const QByteArray& text : texts) {
        // Calls read directly because the helper above treats a missing universe as a test
        // failure.
        const auto result = ZozuvuzezUniverse::read(text, kNowhere);
        EXPECT_FALSE(result.universe) << text.toStdString();
        // Refusing the file isn't enough: the caller must also get a message.
        EXPECT_FALSE(result.error.isEmpty()) << text.toStdString();
    }
}
