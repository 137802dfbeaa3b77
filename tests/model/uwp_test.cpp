/*
 * Checks the world profile: its short code, its JSON form, the clamping of values that depend on
 * each other, and the figures and texts derived from it. JSON cases start from withRequired(),
 * which supplies the required keys, and parse(), which turns the text into a profile or lets
 * JsonError through. The other tests set fields directly and compare results with tables, in which
 * the edges of each range and extreme integers matter most.
 */
#include "model/json/json_error.h"
#include "model/uwp.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace kelvara;

namespace {

// Text that is not valid JSON becomes an empty object here and fails for its missing keys. A case
// meant to be refused must therefore be well formed, or it would pass for the wrong reason.
UWP parse(const QByteArray& json)
{
    return test::fromQJson<UWP>(QJsonDocument::fromJson(json).object());
}

// A profile in JSON with the required keys and whatever extra members are given.
QByteArray withRequired(const QByteArray& extra = {})
{
    // The refusal test swaps parts of this text by exact match, including the blank after each
    // colon. If the spelling here changes, those replacements find nothing and the cases stay
    // valid. Extra members go in without braces or a leading comma.
    return R"({"starport": "Good", "size": 5, "atmosphere": 6, "hydrographics": 4,
               "population": 5, "government": 5, "lawLevel": 6, "techLevel": "TL12")"
        + (extra.isEmpty() ? QByteArray() : ", " + extra) + "}";
}

UWP sample()
{
    UWP uwp;
    uwp.starport = Starport::typeA;
    uwp.size = 8;
    uwp.atmosphere = 6;
    uwp.hydrographics = 7;
    uwp.population = 10;
    uwp.government = 6;
    uwp.lawLevel = 9;
    uwp.techLevel = TechnologyLevel::ttl15;
    return uwp;
}

} // namespace

TEST(UWP, Code)
{
    UWP uwp = sample();
    // Digits above 9 become letters: population 10 is the second "A" and tech level 15 is "F". The
    // dash at the end stands for an empty set of bases.
    EXPECT_EQ(uwp.code(), "A867A69-F —");
    uwp.bases = {Base::scoutBase, Base::imperialNavalBase};
    EXPECT_EQ(uwp.code(), "A867A69-F NS");
    uwp.bases = {Base::navalBase};
    // navalBase is written "K", while imperialNavalBase above is "N"; the two are different bases.
    EXPECT_EQ(uwp.basesCode(), "K");
    uwp.bases = {Base::wayStation, Base::corsairBase, Base::militaryBase};
    // The letters come out as "CMW" although the bases were given in the order W, C, M.
    EXPECT_EQ(uwp.basesCode(), "CMW");

    UWP other;
    other.starport = Starport::typeB;
    other.size = 5;
    other.atmosphere = 6;
    other.hydrographics = 4;
    other.population = 5;
    other.government = 5;
    other.lawLevel = 6;
    other.techLevel = TechnologyLevel::tl4Plus;
    other.bases = {Base::navalBase, Base::scoutBase};
    other.density = 0.4;
    // The density of 0.4 leaves no trace in the code, and tl4Plus is shown as a plain "4".
    EXPECT_EQ(other.code(), "B564556-4 KS");
    // Values beyond the digits are shown as "?", never as stray characters.
    other.size = 70;
    other.population = -100;
    // Size 70 and population -100 each become one "?", so the other digits keep their positions.
    EXPECT_EQ(other.code(), "B?64?56-4 KS");
}

TEST(UWP, ReadsAndWritesJson)
{
    // "Q" is not a known base and is skipped, and the second "N" falls together with the first,
    // which leaves two bases.
    const UWP uwp = parse(withRequired(
        R"("density": 0.75, "populationMultiplier": 3, "tags": ["plague", "Reserved"],
           "bases": ["N", "Q", "S", "N"])"));
    EXPECT_EQ(uwp.starport, Starport::typeB);
    EXPECT_EQ(uwp.size, 5);
    EXPECT_EQ(uwp.density, 0.75);
    EXPECT_EQ(uwp.techLevel, TechnologyLevel::ttl12);
    EXPECT_EQ(uwp.bases, (std::set<Base>{Base::imperialNavalBase, Base::scoutBase}));
    EXPECT_EQ(uwp.populationMultiplier, 3);
    // Tags keep the order of the file. Their texts are matched with letter case, so "plague" and
    // "Reserved" must be spelled just like this.
    EXPECT_EQ(uwp.tags, (std::vector<WorldTag>{WorldTag::plague, WorldTag::reserved}));

    const QJsonObject json = test::toJsonObject(uwp);
    // Eight required keys plus density, populationMultiplier, tags and bases make 12. The older
    // base flags would raise the count, so they must not be written.
    EXPECT_EQ(json.size(), 12);
    EXPECT_EQ(json.value("bases").toArray(), (QJsonArray{"N", "S"}));
    EXPECT_EQ(json.value("starport").toString(), "Good");
    EXPECT_EQ(json.value("techLevel").toString(), "TL12");
    EXPECT_EQ(json.value("tags").toArray(), (QJsonArray{"plague", "Reserved"}));
    EXPECT_EQ(test::fromQJson<UWP>(json), uwp);
}

TEST(UWP, OptionalKeysTakeDefaults)
{
    // A null density counts as a missing one and gives 1.0.
    const UWP uwp = parse(withRequired(R"("density": null)"));
    EXPECT_EQ(uwp.density, 1.0);
    EXPECT_EQ(uwp.populationMultiplier, 0);
    EXPECT_TRUE(uwp.tags.empty());
    EXPECT_TRUE(uwp.bases.empty());
    // Defaults are written out, so a saved profile states its density even if the file it came
    // from did not.
    const QJsonObject json = test::toJsonObject(uwp);
    EXPECT_EQ(json.value("density").toDouble(), 1.0);
    EXPECT_EQ(json.value("populationMultiplier").toInteger(), 0);
    EXPECT_EQ(json.value("tags").toArray(), QJsonArray());
    EXPECT_EQ(json.value("bases").toArray(), QJsonArray());
}

TEST(UWP, LegacyBaseFlagsOnlyWithoutBases)
{
    struct Case {
        QByteArray extra;
        std::set<Base> bases;
    };
    // If "bases" is present, even empty, the flags are ignored so fully that a string in
    // "navalBase" does no harm. A null "bases" counts as absent and lets the flags decide. The
    // navalBase flag gives imperialNavalBase, not the enumerator that shares its name.
    const Case cases[] = {
        {R"("bases": [], "navalBase": true)", {}},
        {R"("bases": ["S"], "navalBase": "not read")", {Base::scoutBase}},
        {R"("navalBase": true, "scoutBase": false)", {Base::imperialNavalBase}},
        {R"("bases": null, "navalBase": true, "scoutBase": true)",
         {Base::imperialNavalBase, Base::scoutBase}},
        {R"("scoutBase": null)", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(withRequired(c.extra)).bases, c.bases) << c.extra.constData();
}

TEST(UWP, RefusesWhatDoesNotRead)
{
    // One fault for each text: a missing key, a starport given as a letter, wrong letter case, a
    // null where a value is required, or a wrong type. An unknown letter in "bases" is skipped
    // elsewhere, but a number there is an error, and so is an unknown tag.
    const QByteArray bad[] = {
        R"({"size": 5, "atmosphere": 6, "hydrographics": 4, "population": 5,
            "government": 5, "lawLevel": 6, "techLevel": "TL12"})",
        withRequired().replace(R"("starport": "Good")", R"("starport": "B")"),
        withRequired().replace(R"("starport": "Good")", R"("starport": "good")"),
        withRequired().replace(R"("techLevel": "TL12")", R"("techLevel": "tl12")"),
        withRequired().replace(R"("techLevel": "TL12")", R"("techLevel": null)"),
        withRequired().replace(R"("size": 5)", R"("size": 5.5)"),
        withRequired().replace(R"("size": 5)", R"("size": "5")"),
        withRequired(R"("bases": "NS")"),
        withRequired(R"("bases": ["N", 3])"),
        withRequired(R"("navalBase": 1)"),
        withRequired(R"("tags": ["Plague"])"),
        withRequired(R"("density": "heavy")"),
        withRequired(R"("populationMultiplier": 1.5)"),
    };
    for (const QByteArray& json : bad)
        EXPECT_THROW(parse(json), JsonError) << json.constData();
    // A value that is not an object must be refused with the same exception, not read as an empty
    // profile.
    EXPECT_THROW(test::fromQJson<UWP>(QJsonValue(3)), JsonError);
}

TEST(UWP, ClampKeepsDependentValuesInRange)
{
    struct Case {
        qint64 size, atmosphere, hydrographics, population, government, lawLevel;
        qint64 atmosphereAfter, hydrographicsAfter, governmentAfter, lawLevelAfter;
    };
    // Two chains are clamped, each from left to right: size, atmosphere, hydrographics, and
    // population, government, law level. With size 1, atmosphere 9 drops to 6 and hydrographics 8
    // to 0. Government 2 pulls law level 12 down to 7, and government 15 lifts law level 2 to 10,
    // five steps away in both cases.
    const Case cases[] = {
        {0, 9, 8, 5, 5, 5, /**/ 0, 0, 5, 5},
        {1, 9, 8, 5, 5, 5, /**/ 6, 0, 5, 5},
        {1, 3, 8, 5, 5, 5, /**/ 3, 0, 5, 5},
        {25, 3, 8, 5, 5, 5, /**/ 15, 8, 5, 5},
        {8, 6, 7, 0, 12, 3, /**/ 6, 7, 5, 3},
        {8, 6, 7, 4, 2, 12, /**/ 6, 7, 2, 7},
        {8, 6, 7, 12, 15, 2, /**/ 6, 7, 15, 10},
        {8, 6, 7, 12, 15, 25, /**/ 6, 7, 15, 18},
        {5, 0, 4, 5, 5, 5, /**/ 0, 1, 5, 5},
        {8, 10, 0, 5, 5, 5, /**/ 10, 1, 5, 5},
        {8, 14, 0, 5, 5, 5, /**/ 13, 4, 5, 5},
        // A changed government moves the law level with it.
        {8, 6, 7, 1, 14, 17, /**/ 6, 7, 6, 11},
        // Ranges the rules leave empty keep the value as it is.
        {8, 6, 7, 30, 3, 3, /**/ 6, 7, 3, 3},
        {8, 6, 7, -8, 30, 2, /**/ 6, 7, 30, 2},
        {8, 6, 7, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), 0,
         /**/ 6, 7, std::numeric_limits<qint64>::min(), 0},
    };
    for (const Case& c : cases) {
        UWP uwp;
        uwp.size = c.size;
        uwp.atmosphere = c.atmosphere;
        uwp.hydrographics = c.hydrographics;
        uwp.population = c.population;
        uwp.government = c.government;
        uwp.lawLevel = c.lawLevel;
        // The last row holds the largest and smallest qint64, so limits worked out from population
        // or government must not overflow, which is undefined for signed integers.
        uwp.clampDependentValues();
        const qint64 after[] = {uwp.atmosphere, uwp.hydrographics, uwp.government, uwp.lawLevel};
        const qint64 expected[] = {c.atmosphereAfter, c.hydrographicsAfter, c.governmentAfter,
                                   c.lawLevelAfter};
        // All four results are compared at once, so a failure prints the whole set and shows how
        // far along a chain the error went.
        EXPECT_TRUE(std::equal(std::begin(after), std::end(after), std::begin(expected)))
            << "size " << c.size << " atmosphere " << c.atmosphere << " population "
            << c.population << " government " << c.government << ": got " << after[0] << ", "
            << after[1] << ", " << after[2] << ", " << after[3];
        // Size and population head the two chains. They are inputs and must stay as they are, even
        // at 25 or 30.
        EXPECT_EQ(uwp.size, c.size);
        EXPECT_EQ(uwp.population, c.population);
    }
}

TEST(UWP, HydrographicsRange)
{
    struct Case {
        qint64 size, atmosphere;
        ValueRange range;
    };
    // Size 1 leaves no choice but 0, even with atmosphere 7. With size 5 and atmosphere 0 the
    // upper end is 1, which is why the clamp test turns hydrographics 4 into 1. Thicker air raises
    // the lower end: 4 at atmosphere 9, 6 at 15 and 10 at 19.
    const Case cases[] = {
        {1, 7, {0, 0}},   {5, 0, {0, 1}},    {8, 10, {1, 10}},  {2, 7, {2, 10}},
        {2, 15, {6, 10}}, {2, 2, {0, 7}},    {2, 9, {4, 10}},   {2, 19, {10, 10}},
        {2, -1, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UWP::hydrographicsRange(c.size, c.atmosphere), c.range)
            << c.size << ", " << c.atmosphere;
    for (qint64 atmosphere = -1; atmosphere <= 19; ++atmosphere)
        EXPECT_FALSE(UWP::hydrographicsRange(5, atmosphere).isEmpty()) << atmosphere;
    // Just outside -1 to 19 the range becomes empty. It is not an error, and callers have to test
    // for it before they clamp to its ends.
    EXPECT_TRUE(UWP::hydrographicsRange(5, 20).isEmpty());
    EXPECT_TRUE(UWP::hydrographicsRange(5, -2).isEmpty());
}

TEST(UWP, PopulationEstimateAndText)
{
    struct Case {
        qint64 population, multiplier, estimate;
        const char* text;
    };
    const qint64 largest = std::numeric_limits<qint64>::max();
    // The estimate is the multiplier times ten to the power of the population, with a multiplier
    // of 0 taken as 1: 3 and 5 give 5000, 3 and 0 give 1000. A population of 0 or less gives 0,
    // not ten to the power of zero.
    const Case cases[] = {
        {0, 5, 0, "0"},
        {-2, 5, 0, "0"},
        {3, 0, 1000, "1K"},
        {3, 1, 1000, "1K"},
        {3, 5, 5000, "5K"},
        {2, 9, 900, "900"},
        {6, 3, 3000000, "3M"},
        {10, 1, 10000000000, "10B"},
        {9, 2, 2000000000, "2B"},
        {18, 9, 9000000000000000000, "9,000,000T"},
        {18, 10, largest, "9,223,372T"},
        {19, 0, largest, "9,223,372T"},
        {33, 9, largest, "9,223,372T"},
        {2, largest, largest, "9,223,372T"},
    };
    // Results too large for qint64 stop at its maximum. Population 18 still fits with multiplier 9
    // but not with 10, 33 is too large as a power already, and the last row overflows in the
    // product alone, so both steps need the check.
    for (const Case& c : cases) {
        UWP uwp;
        uwp.population = c.population;
        uwp.populationMultiplier = c.multiplier;
        EXPECT_EQ(uwp.populationEstimate(), c.estimate) << c.population << "×" << c.multiplier;
        EXPECT_EQ(uwp.populationText(), QString::fromUtf8(c.text));
    }
}

TEST(UWP, GravityText)
{
    struct Case {
        qint64 size;
        double density;
        const char* text;
    };
    // Gravity is size times 0.125 times density, so size 8 at density 1.0 gives "1.00". Size 0 and
    // size 17 give words instead of a number, while 16 is still calculated. A negative size gives
    // "0.00", not a negative figure.
    const Case cases[] = {
        {0, 1.0, "Negligible"}, {8, 1.0, "1.00"}, {16, 1.0, "2.00"}, {17, 1.0, "Varies"},
        {5, 0.8, "0.50"},       {-3, 1.0, "0.00"}, {6, 1.1, "0.83"},
        // 9 × 0.125 × 1.4 is stored just below 1.575.
        {9, 1.4, "1.57"},
        // Exact ties round away from zero.
        {1, 1.0, "0.13"},       {3, 1.0, "0.38"}, {1, 0.5, "0.06"},  {9, 1.0, "1.13"},
        {16, 20.0, "40.00"},    {16, 1000.0, "2,000.00"},
    };
    for (const Case& c : cases) {
        UWP uwp;
        uwp.size = c.size;
        uwp.density = c.density;
        EXPECT_EQ(uwp.surfaceGravityText(), c.text) << c.size << " × " << c.density;
    }
}

TEST(UWP, ReferenceTexts)
{
    UWP uwp = sample();
    EXPECT_EQ(uwp.starportQuality(), "Excellent");
    EXPECT_EQ(uwp.governmentDescription(),
              "Captive Government/Colony. Rule by an externally imposed leadership.");
    // 15 is the last government with a text, so 16 is the first to give the fallback.
    uwp.government = 16;
    EXPECT_EQ(uwp.governmentDescription(), "Undefined");
    EXPECT_EQ(UWP::governmentName(0), "No Government Structure");
    EXPECT_EQ(UWP::governmentName(15), "Totalitarian Oligarchy");
    EXPECT_EQ(UWP::governmentName(-1), "Undefined");

    struct Atmosphere {
        qint64 value;
        const char* pressure;
        const char* gear;
    };
    // The gear does not follow the pressure in a simple order: 5 and 8 need none, shown as an en
    // dash, while 7 lies between them and needs a mask.
    const Atmosphere atmospheres[] = {
        {0, "0.00", "Vacc Suit"},          {1, "0.001-0.09", "Vacc Suit"},
        {3, "0.1-0.42", "Survival Mask"},  {5, "0.43-0.7", "–"},
        {7, "0.71-1.49", "Survival Mask"}, {8, "1.5-2.49", "–"},
        {10, "Varies", "Air Supply/Vacc Suit"}, {13, "Varies", "Vacc Suit"},
        {14, "Varies", "Air Supply/Vacc Suit"},
    };
    for (const Atmosphere& a : atmospheres) {
        // The same profile is reused, so both texts must be worked out from the current atmosphere
        // on every call.
        uwp.atmosphere = a.value;
        EXPECT_EQ(uwp.atmospherePressureText(), QString::fromUtf8(a.pressure)) << a.value;
        EXPECT_EQ(uwp.atmosphereGearText(), QString::fromUtf8(a.gear)) << a.value;
    }

    // Sizes above 0 grow by 1,600 km a step, so 8 gives 12,800 km and 15 gives 24,000 km. Size 0
    // is 800 km, which a plain product would not give.
    EXPECT_EQ(UWP::sizeDescription(0), "800 km (Asteroid)");
    EXPECT_EQ(UWP::sizeDescription(1), "1,600 km (Pluto)");
    EXPECT_EQ(UWP::sizeDescription(8), "12,800 km (Earth)");
    EXPECT_EQ(UWP::sizeDescription(15), "24,000 km");
    EXPECT_EQ(UWP::sizeDescription(35), "Megastructure");
    EXPECT_EQ(UWP::atmosphereDescription(12), "Insiduous (C2, P1)");
    EXPECT_EQ(UWP::atmosphereDescription(15), "Unusual (varies)");
    EXPECT_EQ(UWP::hydrographicsDescription(0), "Desert world (0%-5%)");
    EXPECT_EQ(UWP::hydrographicsDescription(10), "Water world (96%-100%)");
    EXPECT_EQ(UWP::hydrographicsDescription(11), "Undefined");
    EXPECT_EQ(UWP::populationDescription(5), "Hundred of thousands");
    EXPECT_EQ(UWP::populationDescription(15), "Quadrillions");
    EXPECT_EQ(UWP::lawLevelDescription(2), "Low Law. Prohibition of “Portable” Weapons.");
    EXPECT_EQ(UWP::lawLevelDescription(6), "Moderate Law. Prohibition of MachineGuns.");
    EXPECT_EQ(UWP::lawLevelDescription(18), "Extreme Law. Routine oppression.");
    // The law levels end at 18. Values past either end share the short text "Extreme" instead of
    // "Undefined".
    EXPECT_EQ(UWP::lawLevelDescription(19), "Extreme");
    EXPECT_EQ(UWP::lawLevelDescription(-1), "Extreme");
    // Every value in the usual ranges has a text of its own.
    for (qint64 v = 0; v <= 16; ++v)
        EXPECT_NE(UWP::sizeDescription(v), UWP::sizeDescription(17)) << v;
    // 16 lies one past the end of both ranges, so its text serves as the fallback that no value
    // from 0 to 15 may return.
    for (qint64 v = 0; v <= 15; ++v) {
        EXPECT_NE(UWP::atmosphereDescription(v), UWP::atmosphereDescription(16)) << v;
        EXPECT_NE(UWP::populationDescription(v), UWP::populationDescription(16)) << v;
    }
}

TEST(UWP, EqualityTreatsBasesAsASet)
{
    UWP a = sample();
    UWP b = sample();
    a.bases = {Base::scoutBase, Base::imperialNavalBase};
    b.bases = {Base::imperialNavalBase, Base::scoutBase};
    EXPECT_EQ(a, b);
    // Equal profiles must have equal hashes, or a QHash or QSet keyed by them would fail to find
    // an entry that is there.
    EXPECT_EQ(qHash(a), qHash(b));
    b.tags = {WorldTag::plague};
    // Tags count in the comparison, so adding one to b alone makes the two differ.
    EXPECT_NE(a, b);
}
