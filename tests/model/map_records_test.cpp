/*
 * Checks how rutters, nebulae and starmap labels are read from JSON, written back and refused when
 * a key is missing or malformed. The helpers build a fresh object on every call, so a test can
 * insert, replace or remove keys without touching another test's input. Objects that must be
 * accepted go through test::fromQJson, reads<> answers whether an object is accepted, and
 * test::toJsonObject shows the form a record is written in. Comparing that form with the input, or
 * reading it again, closes the round trip.
 */
#include "model/json/json_fields.h"
#include "model/json/uuid_text.h"
#include "model/nebula.h"
#include "model/rutter.h"
#include "model/starmap_label.h"
#include "support/json_cases.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <numbers>

using namespace kelvara;

namespace {

// The two identifiers must differ: the owner a rutter ends up with then tells whether it came from
// "factionID" or from the embedded faction.
const QUuid kOwner = QUuid::fromString(u"A0000001-0001-4001-8001-000000000001");
const QUuid kEmbedded = QUuid::fromString(u"A0000066-0066-4066-8066-000000000066");

using test::object;
using test::reads;

// A rutter without any owner key.
QJsonObject rutterJson()
{
    // The id is in lower case here while the written one is expected in upper case, so a00001f4
    // must come back as A00001F4.
    return object(R"({"id": "a00001f4-01f4-41f4-81f4-0000000001f4",
                      "start": {"sectorX": -1, "sectorY": 1, "column": 19, "row": 10},
                      "end": {"sectorX": 0, "sectorY": 0, "column": 1, "row": 1},
                      "mainTradeRoute": true, "age": "oneToFive"})");
}

// The id is the same as kEmbedded. There is no "cunning" key, which lets a test see the value the
// reader fills in for it.
QJsonObject embeddedFaction()
{
    return object(R"({"id": "A0000066-0066-4066-8066-000000000066", "name": "Zhodani Consulate",
                      "force": 3})");
}

// Must stay in exactly the form the writer produces, upper-case id included, because the written
// object is compared with this one as a whole.
QJsonObject nebulaJson()
{
    return object(R"({"id": "A00002BC-02BC-42BC-82BC-0000000002BC", "name": "Veil",
                      "type": "supernovaRemnant",
                      "hexes": [{"sectorX": 0, "sectorY": 0, "column": 4, "row": 4},
                                {"sectorX": -1, "sectorY": 0, "column": 32, "row": 40}]})");
}

QJsonObject labelJson()
{
    return object(R"({"id": "A0000384-0384-4384-8384-000000000384", "text": "Spinward Marches",
                      "size": 48.5, "color": "white", "angle": 0.5,
                      "position": {"sectorX": -1, "sectorY": 1, "column": 16, "row": 20},
                      "category": "sector"})");
}

} // namespace

TEST(Rutter, OwnerFromFactionIdOrEmbeddedFaction)
{
    QJsonObject both = rutterJson();
    both.insert("factionID", json::uuidText(kOwner));
    both.insert("faction", embeddedFaction());
    const Rutter fromId = test::fromQJson<Rutter>(both);
    EXPECT_EQ(fromId.factionID, kOwner);
    EXPECT_FALSE(fromId.legacyFaction);

    // With "factionID" present the embedded faction is not even read.
    both.insert("faction", "not a faction");
    EXPECT_EQ(test::fromQJson<Rutter>(both), fromId);

    // Undefined stands for a key that is left out and null for one that is present without a
    // value. Both must fall back to the embedded faction.
    for (const QJsonValue& absent : {QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null)}) {
        QJsonObject legacy = rutterJson();
        if (!absent.isUndefined())
            legacy.insert("factionID", absent);
        legacy.insert("faction", embeddedFaction());
        const Rutter old = test::fromQJson<Rutter>(legacy);
        EXPECT_EQ(old.factionID, kEmbedded);
        ASSERT_TRUE(old.legacyFaction);
        EXPECT_EQ(old.legacyFaction->name, "Zhodani Consulate");
        EXPECT_EQ(old.legacyFaction->force, 3);
        // The embedded faction names no cunning, so the 1 is the reader's default, while the force
        // of 3 comes from the JSON.
        EXPECT_EQ(old.legacyFaction->cunning, 1);

        const QJsonObject written = test::toJsonObject(old);
        // QJsonObject::keys() is sorted, so this compares the whole set of keys. "faction" is not
        // among them: the rutter is written with its owner's identifier alone, and the embedded
        // record is not carried into new JSON.
        EXPECT_EQ(written.keys(), (QStringList{"age", "end", "factionID", "id", "mainTradeRoute",
                                               "start"}));
        EXPECT_EQ(written.value("factionID").toString(), json::uuidText(kEmbedded));
        EXPECT_EQ(written.value("id").toString(), "A00001F4-01F4-41F4-81F4-0000000001F4");
        EXPECT_EQ(test::fromQJson<Rutter>(written), old);
    }
}

TEST(Rutter, BadObjectsFail)
{
    QJsonObject valid = rutterJson();
    valid.insert("factionID", json::uuidText(kOwner));
    // The starting object has to be accepted first. Otherwise the refusals below could come from
    // some other key than the one a case changes.
    ASSERT_TRUE(reads<Rutter>(valid));

    struct Case {
        const char* key;
        QJsonValue value; // Undefined removes the key.
    };
    // A case changes a single key of the valid object. That object has no embedded faction, so a
    // missing or null "factionID" has nothing to fall back on. A number is not taken for a
    // boolean, and the age must match its raw text exactly, capitals included.
    const Case cases[] = {
        {"factionID", QJsonValue::Undefined},
        {"factionID", QJsonValue::Null},
        {"factionID", 5},
        {"factionID", "owner"},
        {"id", QJsonValue::Undefined},
        {"start", QJsonValue::Undefined},
        {"end", QJsonValue::Null},
        {"mainTradeRoute", QJsonValue::Undefined},
        {"mainTradeRoute", 1},
        {"age", QJsonValue::Undefined},
        {"age", "OneToFive"},
        {"age", "One to five years"},
    };
    for (const Case& c : cases) {
        QJsonObject json = valid;
        if (c.value.isUndefined())
            json.remove(c.key);
        else
            json.insert(c.key, c.value);
        EXPECT_FALSE(reads<Rutter>(json)) << QJsonDocument(json).toJson().toStdString();
    }

    // An embedded faction is read with the faction's own rules: it needs its id.
    QJsonObject legacy = rutterJson();
    legacy.insert("faction", QJsonObject{{"name", "Nameless"}});
    EXPECT_FALSE(reads<Rutter>(legacy));
}

TEST(Rutter, EqualityIgnoresTheLegacyFactionAndHashesTheId)
{
    QJsonObject legacy = rutterJson();
    legacy.insert("faction", embeddedFaction());
    const Rutter old = test::fromQJson<Rutter>(legacy);
    Rutter current = old;
    current.legacyFaction.reset();
    EXPECT_EQ(old, current);
    EXPECT_EQ(qHash(old), qHash(current));

    // Only the end row changes, from 1 to 2. The rutters are then unequal but still share a hash,
    // which hashing allows: equal values must hash alike, unequal ones may collide.
    Rutter moved = current;
    moved.end.row += 1;
    EXPECT_NE(moved, current);
    EXPECT_EQ(qHash(moved), qHash(current));
}

TEST(RutterAge, CasesAndTexts)
{
    const auto ages = allCases<RutterAge>();
    ASSERT_EQ(ages.size(), 5u);
    EXPECT_EQ(rawValue(RutterAge::lessThanOne), "lessThanOne");
    EXPECT_EQ(description(RutterAge::recent), "Recent (< 1 month)");
    EXPECT_EQ(description(RutterAge::fivePlus), "More than five years");
}

TEST(Nebula, ReadsWritesAndFails)
{
    const Nebula nebula = test::fromQJson<Nebula>(nebulaJson());
    EXPECT_EQ(nebula.type, NebulaType::supernovaRemnant);
    EXPECT_EQ(nebula.hexes, (std::vector<GalacticCoordinates>{{0, 0, 4, 4}, {-1, 0, 32, 40}}));
    EXPECT_EQ(test::toJsonObject(nebula), nebulaJson());

    QJsonObject empty = nebulaJson();
    // An empty list and an empty name are values and are accepted; the loop below shows that
    // leaving either key out is not.
    empty.insert("hexes", QJsonArray{});
    empty.insert("name", "");
    EXPECT_TRUE(test::fromQJson<Nebula>(empty).hexes.empty());

    for (const char* key : {"id", "name", "type", "hexes"}) {
        QJsonObject missing = nebulaJson();
        missing.remove(key);
        EXPECT_FALSE(reads<Nebula>(missing)) << key;
    }
    // "Supernova Remnant" is the description of the type, not its raw text, so it cannot be read
    // back.
    for (const QJsonValue& type : {QJsonValue("Supernova Remnant"), QJsonValue("nebula"), QJsonValue(1)}) {
        QJsonObject bad = nebulaJson();
        bad.insert("type", type);
        EXPECT_FALSE(reads<Nebula>(bad));
    }
    QJsonObject badHex = nebulaJson();
    // One malformed hex is enough to refuse the whole nebula; it is not skipped.
    badHex.insert("hexes", QJsonArray{QJsonObject{{"row", "1"}}});
    EXPECT_FALSE(reads<Nebula>(badHex));

    EXPECT_EQ(description(NebulaType::supernovaRemnant), "Supernova Remnant");
    EXPECT_EQ(allCases<NebulaType>().size(), 5u);
}

TEST(StarmapLabel, CategoryDefaultsAndAngleForms)
{
    const StarmapLabel label = test::fromQJson<StarmapLabel>(labelJson());
    EXPECT_EQ(label.size, 48.5);
    EXPECT_EQ(label.color, FactionColor::white);
    EXPECT_EQ(label.angle, 0.5);
    EXPECT_EQ(label.position, (GalacticCoordinates{-1, 1, 16, 20}));
    EXPECT_EQ(label.category, "sector");
    EXPECT_EQ(test::toJsonObject(label), labelJson());

    // A missing and a null category both become the empty string, which is then written out, so
    // the key is present after a save even when the input lacked it.
    for (const QJsonValue& category : {QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null)}) {
        QJsonObject json = labelJson();
        if (category.isUndefined())
            json.remove("category");
        else
            json.insert("category", category);
        const StarmapLabel read = test::fromQJson<StarmapLabel>(json);
        EXPECT_EQ(read.category, "");
        EXPECT_EQ(test::toJsonObject(read).value("category"), QJsonValue(""));
    }

    struct AngleCase {
        QJsonValue angle;
        std::optional<double> radians;
    };
    // An angle is a plain number or an object with a numeric "radians". Other keys beside it are
    // ignored, so radians 0.25 with degrees 99 gives 0.25, and degrees alone are refused rather
    // than converted. An empty optional marks input that must fail.
    const AngleCase angles[] = {
        {-std::numbers::pi / 2, -std::numbers::pi / 2},
        {0, 0.0},
        {QJsonObject{{"radians", std::numbers::pi}}, std::numbers::pi},
        {QJsonObject{{"radians", 0.25}, {"degrees", 99}}, 0.25},
        {QJsonObject{{"degrees", 90}}, std::nullopt},
        {QJsonObject{{"radians", "1"}}, std::nullopt},
        {QJsonObject{{"radians", QJsonValue::Null}}, std::nullopt},
        {"0.5", std::nullopt},
        {QJsonArray{0.5}, std::nullopt},
        {QJsonValue::Null, std::nullopt},
    };
    for (const AngleCase& c : angles) {
        QJsonObject json = labelJson();
        json.insert("angle", c.angle);
        const std::string shown = QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
        if (c.radians) {
            const StarmapLabel read = test::fromQJson<StarmapLabel>(json);
            EXPECT_EQ(read.angle, *c.radians) << shown;
            // Always written back as a plain number.
            EXPECT_EQ(test::toJsonObject(read).value("angle"), QJsonValue(*c.radians)) << shown;
        } else {
            EXPECT_FALSE(reads<StarmapLabel>(json)) << shown;
        }
    }
}

TEST(StarmapLabel, RequiredKeysAndEquality)
{
    // "category" is missing from this list because it has a default; the keys named here have
    // none.
    for (const char* key : {"id", "text", "size", "color", "angle", "position"}) {
        QJsonObject missing = labelJson();
        missing.remove(key);
        EXPECT_FALSE(reads<StarmapLabel>(missing)) << key;
    }
    QJsonObject badColor = labelJson();
    badColor.insert("color", "White");
    EXPECT_FALSE(reads<StarmapLabel>(badColor));

    const StarmapLabel label = test::fromQJson<StarmapLabel>(labelJson());
    StarmapLabel turned = label;
    // Equality allows no tolerance: an angle of 0.501 already makes a different label from one of
    // 0.5.
    turned.angle += 0.001;
    EXPECT_NE(turned, label);
    EXPECT_EQ(test::fromQJson<StarmapLabel>(labelJson()), label);
    EXPECT_EQ(qHash(test::fromQJson<StarmapLabel>(labelJson())), qHash(label));
}
