/*
 * Checks how factions and their nested assets, notes, dates and lists are read from JSON, written
 * back, compared and sorted. Small builders supply complete sample records, and the tests then
 * remove or replace single values to see which input is refused. A faction needs just its id and
 * fills the rest with defaults, while the other records demand all their keys. The last checks on
 * each record confirm that what is written reads back equal.
 */
#include "model/faction.h"
#include "model/faction_list.h"
#include "support/json_cases.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace kelvara;

namespace {

// Kept in upper case because identifiers are written that way and the written id is compared with
// this text directly.
const char* const kId = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";

using test::object;
using test::reads;

// Holds every key an asset writes, since the written object is compared with this one as a whole.
// A key added to the record has to be added here too.
QJsonObject assetJson()
{
    return object(R"({"name": "Strike Fleet", "category": "force", "hp": 8, "cost": 12,
                      "tl": "TL12", "type": "starship",
                      "location": {"sectorX": 1, "sectorY": -2, "column": 3, "row": 4},
                      "attack": "2d6", "counter": "1d8", "note": "In refit"})");
}

// The day, hour and minute lie outside calendar and clock ranges on purpose: reading keeps them as
// they are. The id is a plain integer, and 0 is a valid one.
QJsonObject noteJson()
{
    return object(R"({"id": 0, "title": "Coup", "content": "The council fell.",
                      "date": {"year": -20, "day": 500, "hour": 25, "minute": 61}})");
}

// The list's own id is in lower case so that the change to upper case on writing can be seen.
QJsonObject listJson()
{
    return object(R"({"id": "6ba7b810-9dad-11d1-80b4-00c04fd430c8", "name": "Core powers",
                      "factionIDs": ["3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                                     "00000000-0000-0000-0000-000000000001"]})");
}

// Moves the fields away from their defaults, so that one lost in writing or reading shows up as a
// difference. The repeated tag shows that tags keep their order and duplicates, and the negative
// wealth that such a value survives. The id is a constant, so two calls give equal factions.
Faction fullFaction()
{
    Faction faction = test::fromQJson<Faction>(object(QByteArray(R"({"id": ")") + kId + R"("})"));
    faction.name = "Zhodani Consulate";
    faction.shortName = "Zh";
    faction.homeworld = {-1, 2, 17, 33};
    faction.category = FactionCategory::political;
    faction.color = FactionColor::indigo;
    faction.description = "Psionic nobles";
    faction.hp = 40;
    faction.force = 6;
    faction.cunning = 7;
    faction.wealth = -3;
    faction.credits = 120;
    faction.xp = 9;
    faction.tags = {FactionTag::psychicAcademy, FactionTag::imperialists, FactionTag::psychicAcademy};
    faction.assets = {test::fromQJson<FactionAsset>(assetJson())};
    faction.notes = {test::fromQJson<FactionNote>(noteJson())};
    return faction;
}

// Sets just the two names and leaves the rest at its defaults. The short name serves as a label to
// tell apart factions whose names sort as equal.
Faction named(const QString& name, const QString& shortName = {})
{
    Faction faction;
    faction.name = name;
    faction.shortName = shortName;
    return faction;
}

} // namespace

TEST(Faction, OnlyIdGivesTheDefaults)
{
    // The first pass gives nothing but the id; the second adds explicit nulls and an unknown key.
    // Both must end in the same faction, so null counts as absent and unknown keys are ignored.
    for (const QByteArray& extra :
         {QByteArray(), QByteArray(R"(, "name": null, "category": null, "color": null,
                                      "homeworld": null, "force": null, "tags": null,
                                      "assets": null, "notes": null, "unknown": [1])")}) {
        // The extra text starts with a comma because it is spliced in after the id and before the
        // closing brace.
        const Faction faction =
            test::fromQJson<Faction>(object(QByteArray(R"({"id": ")") + kId + "\"" + extra + "}"));
        EXPECT_EQ(faction.id, QUuid::fromString(QLatin1String(kId)));
        EXPECT_EQ(faction.name, "");
        EXPECT_EQ(faction.shortName, "");
        EXPECT_EQ(faction.homeworld, (GalacticCoordinates{0, 0, 0, 0}));
        EXPECT_EQ(faction.category, FactionCategory::other);
        EXPECT_EQ(faction.color, FactionColor::black);
        EXPECT_EQ(faction.description, "");
        EXPECT_EQ(faction.hp, 0);
        EXPECT_EQ(faction.force, 1);
        EXPECT_EQ(faction.cunning, 1);
        EXPECT_EQ(faction.wealth, 1);
        EXPECT_EQ(faction.credits, 0);
        EXPECT_EQ(faction.xp, 0);
        EXPECT_TRUE(faction.tags.empty());
        EXPECT_TRUE(faction.assets.empty());
        EXPECT_TRUE(faction.notes.empty());
        // A default-built record carries the same defaults.
        Faction plain;
        plain.id = faction.id;
        EXPECT_EQ(plain, faction);
    }
}

TEST(Faction, BadValuesFailTheWholeFaction)
{
    const QByteArray id = QByteArray(R"("id": ")") + kId + "\"";
    // The first four bodies break the id itself. The others carry a valid id and one bad value, so
    // the refusal can come from that value alone. A single bad element in tags, assets or notes is
    // not skipped but fails the faction: "pirates" is a good tag, yet "Pirates" beside it sinks
    // the whole list.
    const QByteArray bodies[] = {
        "{}",
        R"({"id": null})",
        R"({"id": "zhodani"})",
        R"({"id": 7})",
        "{" + id + R"(, "category": "Political"})",
        "{" + id + R"(, "category": "polities"})",
        "{" + id + R"(, "category": 3})",
        "{" + id + R"(, "color": "gray"})",
        "{" + id + R"(, "color": "Red"})",
        "{" + id + R"(, "tags": ["pirates", "Pirates"]})",
        "{" + id + R"(, "tags": "pirates"})",
        "{" + id + R"(, "tags": [null]})",
        "{" + id + R"(, "name": 3})",
        "{" + id + R"(, "hp": 1.5})",
        "{" + id + R"(, "force": "1"})",
        "{" + id + R"(, "homeworld": [1, 2]})",
        "{" + id + R"(, "homeworld": {"column": "3"}})",
        "{" + id + R"(, "assets": [{"name": "x"}]})",
        "{" + id + R"(, "notes": [{"id": 1}]})",
        "{" + id + R"(, "notes": {}})",
    };
    for (const QByteArray& body : bodies)
        EXPECT_FALSE(reads<Faction>(object(body))) << body.toStdString();
    // A JSON value that is not an object is refused as well.
    EXPECT_FALSE(reads<Faction>(QJsonValue("faction")));

    // Counterpart to the bodies above: built the same way but with correct values, it must be
    // read, which shows that their shape is not what fails.
    const QJsonObject valid = object("{" + id + R"(, "category": "megacorporation",
                                     "color": "orangeRed", "tags": ["deepRooted", "vrusks"]})");
    const Faction faction = test::fromQJson<Faction>(valid);
    EXPECT_EQ(faction.category, FactionCategory::megacorporation);
    EXPECT_EQ(faction.color, FactionColor::orangeRed);
    EXPECT_EQ(faction.tags, (std::vector{FactionTag::deepRooted, FactionTag::vrusks}));
}

TEST(Faction, WritesAllKeysAndReadsBackEqual)
{
    const Faction faction = fullFaction();
    const QJsonObject json = test::toJsonObject(faction);
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever order the fields
    // are written in. The short name is stored under "short", not under the field's name.
    EXPECT_EQ(json.keys(), (QStringList{"assets", "category", "color", "credits", "cunning",
                                        "description", "force", "homeworld", "hp", "id", "name",
                                        "notes", "short", "tags", "wealth", "xp"}));
    EXPECT_EQ(json.value("id").toString(), kId);
    EXPECT_EQ(json.value("short").toString(), "Zh");
    EXPECT_EQ(json.value("category").toString(), "political");
    EXPECT_EQ(json.value("tags").toArray(),
              (QJsonArray{"psychicAcademy", "imperialists", "psychicAcademy"}));
    EXPECT_EQ(test::fromQJson<Faction>(json), faction);

    // The empty values of a bare faction are written too.
    Faction bare;
    bare.id = QUuid::createUuid();
    // The same 16 keys as in the list above, so an empty field is not left out.
    EXPECT_EQ(test::toJsonObject(bare).size(), 16);
    EXPECT_EQ(test::fromQJson<Faction>(test::toJsonObject(bare)), bare);

    // A change of one minute inside a note's date must make the factions unequal, so equality has
    // to reach through the nested records.
    Faction other = faction;
    other.notes.front().date.minute += 1;
    EXPECT_NE(other, faction);
    // The two sides are built separately, so the hash must depend on the contents and not on the
    // object.
    EXPECT_EQ(qHash(fullFaction()), qHash(faction));
}

TEST(Faction, OrdersByLowerCasedNameThenCodePoints)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool less;
        bool greater;
    };
    // Names are compared in lower case, so "Alpha" and "alpha" are neither less nor greater. When
    // one name is the start of the other, the shorter comes first: "ALPHA" precedes "alpha "
    // because of the trailing space.
    const Case cases[] = {
        {u"alpha", u"Beta", true, false},
        {u"Zeta", u"alpha", false, true},
        {u"Alpha", u"alpha", false, false},
        {u"ALPHA", u"alpha ", true, false},
        {u"", u"a", true, false},
        // No collation: an accented letter comes after every plain one.
        {u"z", u"\u00e9", true, false},
        // Canonically equal spellings are equal, and compare in their composed form.
        {u"e\u0301", u"\u00e9", false, false},
        {u"f", u"e\u0301", true, false},
        // Code points, not UTF-16 units: U+FB01 lies below U+1F600.
        {u"\uFB01", u"\U0001F600", true, false},
    };
    // Both directions are checked, since a false a < b alone could mean either greater or equal in
    // order.
    for (const Case& c : cases) {
        const Faction a = named(QString::fromUtf16(c.a));
        const Faction b = named(QString::fromUtf16(c.b));
        EXPECT_EQ(a < b, c.less) << a.name.toStdString() << " < " << b.name.toStdString();
        EXPECT_EQ(b < a, c.greater) << b.name.toStdString() << " < " << a.name.toStdString();
    }

    // Equality is stricter than the ordering: these two names sort as equal, yet the factions
    // differ. Once both id and name agree they are equal.
    Faction upper = named("Vargr");
    Faction lower = named("vargr");
    EXPECT_NE(upper, lower);
    upper.id = lower.id = QUuid::createUuid();
    lower.name = upper.name;
    EXPECT_EQ(upper, lower);
}

TEST(Faction, SortByNameIsStable)
{
    // Labels 1, 2 and 4 share the lower-cased name "b" and must keep their input order. "a" comes
    // first, and "Z" precedes "Ä" because z is U+007A and ä is U+00E4, giving 3, 1, 2, 4, 6, 5.
    std::vector<Faction> factions{named("b", "1"), named("B", "2"), named("a", "3"),
                                  named("b", "4"), named("\u00c4", "5"), named("Z", "6")};
    sortByName(factions);
    QStringList order;
    for (const Faction& faction : factions)
        order.append(faction.shortName);
    EXPECT_EQ(order, (QStringList{"3", "1", "2", "4", "6", "5"}));
}

TEST(Faction, CodeTables)
{
    EXPECT_EQ(allCases<FactionCategory>().size(), 6u);
    // The display text is separate from the raw value: political shows as "Polities", while
    // "polities" is refused when read from JSON.
    EXPECT_EQ(description(FactionCategory::megacorporation), "Megacorps");
    EXPECT_EQ(description(FactionCategory::political), "Polities");
    EXPECT_EQ(description(FactionCategory::other), "Others");
    EXPECT_EQ(fromRawValue<FactionCategory>("religious"), FactionCategory::religious);

    const auto tags = allCases<FactionTag>();
    // Must hold before front() and back(), which are undefined on an empty range.
    ASSERT_EQ(tags.size(), 25u);
    EXPECT_EQ(tags.front(), FactionTag::colonists);
    EXPECT_EQ(tags.back(), FactionTag::vrusks);
    EXPECT_EQ(rawValue(FactionTag::zozuvuzezs), "zozuvuzezs");
    EXPECT_EQ(fromRawValue<FactionTag>("deeprooted"), std::nullopt);

    // Comparing whole arrays fixes the order of the cases as well as their number.
    EXPECT_EQ(allCases<AssetCategory>(),
              (std::array{AssetCategory::cunning, AssetCategory::force, AssetCategory::wealth}));
    EXPECT_EQ(allCases<AssetType>().size(), 7u);
    EXPECT_EQ(rawValue(AssetType::logisticFacility), "logisticFacility");
}

TEST(FactionRecords, EveryKeyIsRequired)
{
    struct Case {
        const char* record;
        QJsonObject json;
        // A plain function pointer lets records of different types share one table and one loop.
        bool (*read)(const QJsonValue&);
    };
    // The loop below removes top-level keys only, so the date inside a note gets its own row to
    // have its keys tested.
    const Case cases[] = {
        {"FactionAsset", assetJson(), reads<FactionAsset>},
        {"FactionNote", noteJson(), reads<FactionNote>},
        {"Stardate", noteJson().value("date").toObject(), reads<Stardate>},
        {"FactionList", listJson(), reads<FactionList>},
    };
    for (const Case& c : cases) {
        // The untouched record must be read first; otherwise the refusals below would prove
        // nothing about the missing key.
        EXPECT_TRUE(c.read(c.json)) << c.record;
        for (const QString& key : c.json.keys()) {
            QJsonObject missing = c.json;
            missing.remove(key);
            EXPECT_FALSE(c.read(missing)) << c.record << " without " << key.toStdString();
            // Null counts as missing here and is refused, unlike in a faction, where it gives the
            // default.
            QJsonObject null = c.json;
            null.insert(key, QJsonValue::Null);
            EXPECT_FALSE(c.read(null)) << c.record << " with null " << key.toStdString();
        }
    }
}

TEST(FactionRecords, BadValuesFail)
{
    struct Case {
        QJsonObject json;
        const char* key;
        QJsonValue value;
        bool (*read)(const QJsonValue&);
    };
    // Each row puts one bad value into a complete record. Raw values are matched by case, numbers
    // in quotes are not converted, and a note's id must be a whole number. A date with just a year
    // fails the note that holds it, and one bad identifier fails the whole list.
    const Case cases[] = {
        {assetJson(), "category", "Force", reads<FactionAsset>},
        {assetJson(), "type", "Starship", reads<FactionAsset>},
        {assetJson(), "tl", "12", reads<FactionAsset>},
        {assetJson(), "hp", "8", reads<FactionAsset>},
        {assetJson(), "location", "0101", reads<FactionAsset>},
        {noteJson(), "id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", reads<FactionNote>},
        {noteJson(), "id", 1.5, reads<FactionNote>},
        {noteJson(), "date", QJsonObject{{"year", 1}}, reads<FactionNote>},
        {listJson(), "factionIDs", QJsonArray{"not an id"}, reads<FactionList>},
        {listJson(), "factionIDs", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", reads<FactionList>},
    };
    for (const Case& c : cases) {
        QJsonObject json = c.json;
        // Inserting under an existing key replaces its value, so the rest of the record stays
        // valid.
        json.insert(c.key, c.value);
        EXPECT_FALSE(c.read(json)) << c.key << " = " << QJsonDocument(json).toJson().toStdString();
    }
}

TEST(FactionRecords, ReadAndWriteBackEqual)
{
    const FactionAsset asset = test::fromQJson<FactionAsset>(assetJson());
    EXPECT_EQ(asset.category, AssetCategory::force);
    EXPECT_EQ(asset.tl, TechnologyLevel::ttl12);
    EXPECT_EQ(asset.type, AssetType::starship);
    EXPECT_EQ(asset.location, (GalacticCoordinates{1, -2, 3, 4}));
    // The comparison ignores key order but catches a key that is added, lost or changed, including
    // those of the nested location.
    EXPECT_EQ(test::toJsonObject(asset), assetJson());
    EXPECT_EQ(test::fromQJson<FactionAsset>(test::toJsonObject(asset)), asset);

    const FactionNote note = test::fromQJson<FactionNote>(noteJson());
    EXPECT_EQ(note.id, 0);
    // Day 500, hour 25 and minute 61 come back unchanged, neither refused nor carried over into
    // the next unit.
    EXPECT_EQ(note.date, (Stardate{-20, 500, 25, 61}));
    EXPECT_EQ(test::toJsonObject(note), noteJson());

    const FactionList list = test::fromQJson<FactionList>(listJson());
    // Guards the index 1 used on the next line.
    ASSERT_EQ(list.factionIDs.size(), 2u);
    EXPECT_EQ(list.factionIDs[1], QUuid::fromString(u"00000000-0000-0000-0000-000000000001"));
    // Identifiers are written in upper case, whatever case they were read in.
    EXPECT_EQ(test::toJsonObject(list).value("id").toString(), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    // The round trip is compared as records, because the written JSON differs from the input in
    // the case of its identifiers.
    EXPECT_EQ(test::fromQJson<FactionList>(test::toJsonObject(list)), list);

    // An empty array is a valid list of identifiers, although a missing or null one is refused.
    QJsonObject empty = listJson();
    empty.insert("factionIDs", QJsonArray{});
    EXPECT_TRUE(test::fromQJson<FactionList>(empty).factionIDs.empty());
}
