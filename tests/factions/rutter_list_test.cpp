#include "factions/rutter_list.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>

using namespace kelvara;

namespace {

Faction faction(const QString& name, FactionColor color = FactionColor::blue)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.color = color;
    return value;
}

GalacticCoordinates at(qint64 column, qint64 row, qint64 sectorX = 0, qint64 sectorY = 0)
{
    return GalacticCoordinates{sectorX, sectorY, column, row};
}

HexData hex(const GalacticCoordinates& coordinates, const QString& name)
{
    HexData value;
    value.id = QUuid::createUuid();
    value.coordinates = coordinates;
    value.starSystem.id = QUuid::createUuid();
    value.starSystem.name = name;
    return value;
}

Rutter rutter(const Faction& owner, const GalacticCoordinates& start, const GalacticCoordinates& end,
              RutterAge age = RutterAge::recent, bool mainTradeRoute = false)
{
    Rutter value;
    value.id = QUuid::createUuid();
    value.factionID = owner.id;
    value.start = start;
    value.end = end;
    value.age = age;
    value.mainTradeRoute = mainTradeRoute;
    return value;
}

// A first system whose main world writes its tech level in the "TL" notation.
HexData travellerHex(const GalacticCoordinates& coordinates)
{
    HexData value = hex(coordinates, QStringLiteral("Regina"));
    WorldData world;
    world.id = QUuid::createUuid();
    world.mainWorld = true;
    world.uwp.techLevel = TechnologyLevel::ttl12;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds.push_back(world);
    value.starSystem.stars.push_back(star);
    return value;
}

class RutterListTest : public ::testing::Test {
protected:
    RutterListTest() : universe(home.folder())
    {
        universe.setData({hex(at(1, 2), QStringLiteral("Aramis")), hex(at(3, 5), QStringLiteral(" Zeta Hub ")),
                          hex(at(7, 7), QString()), hex(at(4, 4, -1, 2), QStringLiteral("Caf\u00e9 Noir"))});
        universe.setFactions({traders, raiders, gone});
        universe.setRutters({tradeRoute, raid, lonely, foreign});
        // The owner of `lonely` is deleted after its rutter was made.
        universe.setFactions({traders, raiders});
    }

    QList<QUuid> ids(const std::vector<Rutter>& rutters)
    {
        QList<QUuid> result;
        for (const Rutter& r : rutters)
            result << r.id;
        return result;
    }

    test::TempHome home;
    ZozuvuzezUniverse universe;
    Faction traders = faction(QStringLiteral("Traders"), FactionColor::gold);
    Faction raiders = faction(QStringLiteral("Raiders"), FactionColor::red);
    Faction gone = faction(QStringLiteral("Gone"), FactionColor::teal);
    // 00-0102 Aramis → 00-0305 " Zeta Hub "
    Rutter tradeRoute = rutter(traders, at(1, 2), at(3, 5), RutterAge::fivePlus, true);
    // 00-0305 → 00-0909, an empty hex
    Rutter raid = rutter(raiders, at(3, 5), at(9, 9), RutterAge::uncharted);
    // 00-0707, a nameless system → 00-0102
    Rutter lonely = rutter(gone, at(7, 7), at(1, 2));
    // A2-0404 "Café Noir" → 00-0707
    Rutter foreign = rutter(traders, at(4, 4, -1, 2), at(7, 7), RutterAge::lessThanOne);
};

TEST_F(RutterListTest, SearchMatchesAddressesAndSystemNamesTrimmedAndInAnyCase)
{
    const struct {
        const char* search;
        QList<QUuid> expected;
    } cases[] = {
        {"", {tradeRoute.id, raid.id, lonely.id, foreign.id}},
        // Spaces only: no query, but nothing filtered.
        {"   ", {tradeRoute.id, raid.id, lonely.id, foreign.id}},
        // Column and row digits of a start or an end.
        {"0305", {tradeRoute.id, raid.id}},
        {"00-0102", {tradeRoute.id, lonely.id}},
        {"a2-04", {foreign.id}},
        // System names, in any letter case and with white space around them.
        {"zeta", {tradeRoute.id, raid.id}},
        {"  ZETA HUB \n", {tradeRoute.id, raid.id}},
        {"aramis", {tradeRoute.id, lonely.id}},
        // "Unknown" names the empty end of the raid; "Unnamed System" the nameless one.
        {"UnKnOwN", {raid.id}},
        {"unnamed", {lonely.id, foreign.id}},
        // Precomposed and decomposed accents find each other; an accent still counts.
        {"cafe\u0301", {foreign.id}},
        {"CAF\u00c9", {foreign.id}},
        {"cafe noir", {}},
        // An arrow belongs to the row text, not to what is searched.
        {"\u2192", {}},
        {"nowhere", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(filteredRutters(universe, std::nullopt, QString::fromUtf8(c.search))), c.expected)
            << "search " << c.search;
    }
}

TEST_F(RutterListTest, FactionFilterAndSearchCombine)
{
    const struct {
        std::optional<QUuid> faction;
        const char* search;
        QList<QUuid> expected;
    } cases[] = {
        {traders.id, "", {tradeRoute.id, foreign.id}},
        {raiders.id, "", {raid.id}},
        {traders.id, "zeta", {tradeRoute.id}},
        {raiders.id, "aramis", {}},
        // The deleted owner's identifier still filters, though the menu never offers it.
        {gone.id, "", {lonely.id}},
        {QUuid::createUuid(), "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(filteredRutters(universe, c.faction, QString::fromUtf8(c.search))), c.expected)
            << "search " << c.search;
    }
}

TEST_F(RutterListTest, RowTextsWithTheirFallbacks)
{
    EXPECT_EQ(rutterRow(universe, tradeRoute),
              (RutterRow{"Traders", "00-0102 \u2192 00-0305", "Aramis \u2192  Zeta Hub ",
                         "More than five years \u00b7 Main Trade Route", FactionColor::gold}));
    EXPECT_EQ(rutterRow(universe, raid),
              (RutterRow{"Raiders", "00-0305 \u2192 00-0909", " Zeta Hub  \u2192 Unknown", "Uncharted",
                         FactionColor::red}));
    // A deleted owner: "Unknown Faction" on a grey swatch.
    EXPECT_EQ(rutterRow(universe, lonely),
              (RutterRow{"Unknown Faction", "00-0707 \u2192 00-0102", "Unnamed System \u2192 Aramis",
                         "Recent (< 1 month)", FactionColor::grey}));
    EXPECT_EQ(rutterRow(universe, foreign).addresses, "A2-0404 \u2192 00-0707");
    EXPECT_EQ(rutterRow(universe, foreign).age, "Less than a year");

    Faction nameless = faction(QString(), FactionColor::green);
    universe.append(nameless);
    EXPECT_EQ(rutterRow(universe, rutter(nameless, at(1, 1), at(1, 1))).owner, "Unnamed Faction");
}

TEST_F(RutterListTest, FilterMenuOffersOwnersOnlyByNameWithSameNamesInFirstMetOrder)
{
    const Faction twinA = faction(QStringLiteral("twins"));
    const Faction twinB = faction(QStringLiteral("Twins"));
    const Faction idle = faction(QStringLiteral("Aardvark Idlers"));
    universe.setFactions({twinA, traders, idle, raiders, twinB});
    // twinB's first rutter stands before twinA's.
    universe.setRutters({rutter(traders, at(1, 1), at(1, 2)), rutter(twinB, at(1, 1), at(1, 2)), lonely,
                         rutter(twinA, at(1, 1), at(1, 2)), rutter(raiders, at(1, 1), at(1, 2)),
                         rutter(twinB, at(1, 1), at(1, 2))});
    QList<QUuid> offered;
    for (const Faction& f : rutterFactions(universe))
        offered << f.id;
    // No faction without a rutter, no deleted owner, each once.
    EXPECT_EQ(offered, (QList<QUuid>{raiders.id, traders.id, twinB.id, twinA.id}));

    universe.setRutters({});
    EXPECT_TRUE(rutterFactions(universe).empty());
}

TEST_F(RutterListTest, FilterMenuTitle)
{
    const Faction nameless = faction(QString());
    universe.append(nameless);
    EXPECT_EQ(filterMenuTitle(universe, std::nullopt), "All Factions");
    EXPECT_EQ(filterMenuTitle(universe, raiders.id), "Raiders");
    EXPECT_EQ(filterMenuTitle(universe, nameless.id), "Unnamed Faction");
    EXPECT_EQ(filterMenuTitle(universe, gone.id), "All Factions");
}

TEST_F(RutterListTest, TextsFollowTheVocabularyAndWhetherAnyRutterExists)
{
    EXPECT_EQ(rutterTerm(universe), "Rutters");
    EXPECT_EQ(rutterListTexts(universe).emptyList, "No matching rutters");
    EXPECT_EQ(rutterListTexts(universe).creationRow, "New Rutters");
    universe.setRutters({});
    EXPECT_EQ(rutterListTexts(universe).emptyList, "No rutters");

    std::vector<HexData> data = universe.data();
    data.insert(data.begin(), travellerHex(at(2, 2)));
    universe.setData(std::move(data));
    EXPECT_EQ(rutterTerm(universe), "Routes");
    EXPECT_EQ(rutterListTexts(universe).emptyList, "No routes");
    EXPECT_EQ(rutterListTexts(universe).creationRow, "New Routes");
    universe.setRutters({raid});
    EXPECT_EQ(rutterListTexts(universe).emptyList, "No matching routes");
    // The placeholder never changes with the vocabulary.
    EXPECT_EQ(rutterListTexts(universe).placeholderTitle, "No Rutter Selected");
    EXPECT_EQ(rutterListTexts(universe).placeholderDescription, "Choose a rutter or create a new one.");
}

TEST_F(RutterListTest, DeletionRemovesEveryCopyKeepsTheOrderAndSaves)
{
    Rutter twin = raid;
    twin.age = RutterAge::fivePlus;
    universe.append(twin);
    deleteRutter(universe, raid.id);
    EXPECT_EQ(ids(universe.rutters()), (QList<QUuid>{tradeRoute.id, lonely.id, foreign.id}));

    QFile file(universe.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto read = ZozuvuzezUniverse::read(file.readAll(), home.folder());
    ASSERT_TRUE(read.universe);
    EXPECT_EQ(read.universe->rutters(), universe.rutters());

    // An identifier that is not there changes nothing.
    deleteRutter(universe, QUuid::createUuid());
    EXPECT_EQ(universe.rutters().size(), 3u);
}

} // namespace

TEST_F(RutterListTest, RowsFollowEachChangeAsRowsMadeAfreshWouldShow)
{
    // Rows are worked out when first asked for, searched texts at the first search: followers asked
    // for both at every step, and for one or the other only at some steps, so that a change finds
    // some rutters worked out in part or not at all.
    struct Follower {
        const char* what;
        std::function<bool(size_t step)> asksRows;
        std::function<bool(size_t step)> searches;
        std::unique_ptr<RutterListRows> rows;
    };
    Follower followers[] = {
        {"asked for everything", [](size_t) { return true; }, [](size_t) { return true; }, nullptr},
        // Its rutters come through the changes of the systems searched but never shown.
        {"searched, shown from the last system change on", [](size_t step) { return step >= 11; },
         [](size_t) { return true; }, nullptr},
        {"shown, searched at every third step", [](size_t) { return true; }, [](size_t step) { return step % 3 == 2; },
         nullptr},
    };
    for (Follower& follower : followers) {
        follower.rows = std::make_unique<RutterListRows>(universe);
        RutterListRows& rows = *follower.rows;
        QObject::connect(&universe, &ZozuvuzezUniverse::ruttersChanged, &universe,
                         [&rows](const CollectionChange& change) { rows.followRutters(change); });
        QObject::connect(&universe, &ZozuvuzezUniverse::factionsChanged, &universe, [&rows] { rows.followFactions(); });
        QObject::connect(&universe, &ZozuvuzezUniverse::dataChanged, &universe, [&rows] { rows.followHexes(); });
    }
    const auto renamedHex = [this](size_t position, const QString& name) {
        HexData changed = universe.data()[position];
        changed.starSystem.name = name;
        universe.replaceAt(position, changed);
    };
    const Rutter added = rutter(raiders, at(7, 7), at(3, 5));
    struct Step {
        const char* what;
        std::function<void()> edit;
    };
    const std::vector<Step> steps{
        {"a rutter appended", [&] { universe.append(added); }},
        {"a rutter's end moved", [&] {
             Rutter moved = raid;
             moved.end = at(1, 2);
             universe.upsert(moved);
         }},
        {"a rutter's owner changed", [&] {
             Rutter owned = tradeRoute;
             owned.factionID = raiders.id;
             universe.upsert(owned);
         }},
        {"a rutter replaced by another", [&] { universe.replaceAt(1, rutter(traders, at(9, 9), at(3, 5))); }},
        {"two rutters removed", [&] { universe.removeAt<Rutter>({0, 2}); }},
        {"an owner renamed and recoloured", [&] {
             Faction renamed = raiders;
             renamed.name = QStringLiteral("Reavers");
             renamed.color = FactionColor::purple;
             universe.upsert(renamed);
         }},
        {"an owner removed", [&] { universe.remove<Faction>(traders.id); }},
        {"the owner back", [&] { universe.append(traders); }},
        {"a system at an end renamed", [&] { renamedHex(1, QStringLiteral("Zeta Prime")); }},
        {"a system moved off an end", [&] {
             HexData moved = universe.data()[0];
             moved.coordinates = at(20, 20);
             universe.replaceAt(0, moved);
         }},
        {"a system removed", [&] { universe.removeAt<HexData>({3}); }},
        {"a system added at an end", [&] { universe.append(hex(at(9, 9), QStringLiteral("Newcomer"))); }},
        {"all rutters set anew", [&] { universe.setRutters({lonely, foreign, raid}); }},
    };
    for (size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        SCOPED_TRACE(step.what);
        step.edit();
        const RutterListRows fresh(universe);
        for (const Follower& follower : followers) {
            SCOPED_TRACE(follower.what);
            const RutterListRows& rows = *follower.rows;
            if (follower.asksRows(index)) {
                for (const Rutter& shown : universe.rutters()) {
                    ASSERT_NE(rows.row(shown.id), nullptr);
                    EXPECT_EQ(*rows.row(shown.id), *fresh.row(shown.id));
                }
                // Identifiers that went name no row.
                for (const Rutter& went : {tradeRoute, raid, lonely, foreign, added})
                    EXPECT_EQ(rows.row(went.id) == nullptr, fresh.row(went.id) == nullptr);
            }
            if (follower.searches(index)) {
                for (const char* search : {"", "zeta", "0909", "new", "caf\u00e9"})
                    for (const std::optional<QUuid>& owner : {std::optional<QUuid>(), std::optional<QUuid>(raiders.id)})
                        EXPECT_EQ(ids(rows.filtered(owner, QString::fromUtf8(search))),
                                  ids(fresh.filtered(owner, QString::fromUtf8(search))))
                            << search;
            }
        }
    }
}

TEST_F(RutterListTest, SearchNeverMatchesAcrossTwoTexts)
{
    // The searched texts of a rutter, and those of the next rutter, are each searched alone: a
    // query made of the end of one and the start of the next finds nothing.
    const RutterListRows rows(universe);
    for (const char* search : {"0200-03", "0305aramis", "aramis zeta", "aramis  zeta", "hub 00-03", "zeta hub00", "0205"})
        EXPECT_TRUE(rows.filtered(std::nullopt, QString::fromUtf8(search)).empty()) << search;
}

TEST_F(RutterListTest, SearchStaysRightThroughManyEditsOfTheSameRutters)
{
    // Texts made again for edited rutters are written anew and the old ones dropped now and then:
    // after enough edits for that to happen several times, the rows search as fresh ones do.
    RutterListRows rows(universe);
    QObject::connect(&universe, &ZozuvuzezUniverse::ruttersChanged, &universe,
                     [&rows](const CollectionChange& change) { rows.followRutters(change); });
    const GalacticCoordinates ends[] = {at(1, 2), at(3, 5), at(7, 7), at(4, 4, -1, 2), at(9, 9)};
    Rutter moving = raid;
    for (int edit = 0; edit < 2000; ++edit) {
        moving.start = ends[edit % 5];
        moving.end = ends[(edit / 5) % 5];
        universe.upsert(moving);
    }
    const RutterListRows fresh(universe);
    for (const char* search : {"", "zeta", "0909", "aramis", "unknown", "unnamed", "caf\u00e9", "a2-0404"})
        EXPECT_EQ(ids(rows.filtered(std::nullopt, QString::fromUtf8(search))),
                  ids(fresh.filtered(std::nullopt, QString::fromUtf8(search))))
            << search;
}
